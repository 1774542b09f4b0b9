// Shows the default menu bar in a window with one menu open and saves a
// picture of the screen, for the documentation:
//   xvfb-run -a -s "-screen 0 1024x768x24" menu_bar_preview out.png [menu index]
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "config/product_info.h"
#include "config/shell_config.h"
#include "platform/gtk/menu/gtk_menu_bar.h"
#include "shell/menu/default_menu.h"

namespace {

// Ignores every menu choice, since the preview only draws the bar.
class NoActions : public corvane::MenuActionHandler {
 public:
  void on_menu_action(const corvane::MenuItem&) override {}
};

// Drains all pending GLib events again and again for about ms milliseconds, so the window is
// mapped and painted before the screen grab; the 5 ms sleep keeps the loop from spinning.
void wait_ms(int ms) {
  const gint64 until = g_get_monotonic_time() + ms * 1000;
  while (g_get_monotonic_time() < until) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(5000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "usage (with an X display): menu_bar_preview out.png [menu index]\n");
    return 2;
  }
  // Defaults to menu 2; atoi gives 0 for text that is not a number, which opens the first menu.
  const int open_menu = argc > 2 ? std::atoi(argv[2]) : 2;
  auto config = corvane::make_shell_config();
  // A failed configuration is carried into a failed product result, so one check reports either
  // error.
  auto product = config ? corvane::make_product_info(*config) : corvane::Result<corvane::ProductInfo>(config.error());
  if (!product) {
    std::fprintf(stderr, "%s\n", product.error_message().c_str());
    return 1;
  }
  auto bar = corvane::build_default_menu(corvane::MenuFactory([] { return true; }), *product, "corvane-studio");
  if (!bar) return 1;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Corvane");
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  gtk_window_move(GTK_WINDOW(window), 20, 20);
  GtkAccelGroup* accel_group = gtk_accel_group_new();
  gtk_window_add_accel_group(GTK_WINDOW(window), accel_group);
  NoActions actions;
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* menu_bar = corvane::gtk::render_menu_bar(**bar, accel_group, actions);
  gtk_box_pack_start(GTK_BOX(box), menu_bar, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), gtk_label_new("(web view)"), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_widget_show_all(window);
  wait_ms(500);

  GList* menus = gtk_container_get_children(GTK_CONTAINER(menu_bar));
  // An index past the last menu makes g_list_nth_data return null, and then no menu is opened.
  if (auto* item = static_cast<GtkWidget*>(g_list_nth_data(menus, static_cast<guint>(open_menu))))
    gtk_menu_shell_select_item(GTK_MENU_SHELL(menu_bar), item);
  g_list_free(menus);
  wait_ms(800);

  GdkWindow* root = gdk_get_default_root_window();
  // The window sits at 20,20 at 800x600, so an 840x420 grab from the screen's corner covers the
  // menu bar and the opened menu.
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, 840, 420);
  GError* error = nullptr;
  if (!shot || !gdk_pixbuf_save(shot, argv[1], "png", &error, nullptr)) {
    std::fprintf(stderr, "could not save %s: %s\n", argv[1], error ? error->message : "no picture");
    return 1;
  }
  g_object_unref(shot);
  return 0;
}
