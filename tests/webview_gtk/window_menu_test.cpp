// The application menu in a real shell window of the GTK backend: the bar
// in the window's widget tree, its items reaching the window's observer, and
// its shortcuts arriving after the page had the key.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "config/product_info.h"
#include "config/shell_config.h"
#include "platform/gtk/gtk_platform.h"
#include "platform/gtk/gtk_shell_window.h"
#include "platform/gtk/menu/gtk_menu_bar.h"
#include "shell/menu/app_menu.h"
// Last: Xlib, which it brings in, defines Status as a macro.
#include "menu_gtk/gtk_fixture.h"

namespace corvane::test {
namespace {

// Counts close requests, quits and finished page loads; every other observer call is ignored.
class RecordingObserver : public platform::WindowObserver {
 public:
  void on_close_requested() override { ++close_requests; }
  void on_destroyed() override {}
  void on_resized(platform::PhysicalSize) override {}
  void on_moved(platform::PhysicalPosition) override {}
  void on_focus_changed(bool) override {}
  void on_scale_changed(double, platform::PhysicalSize) override {}
  void on_theme_changed(platform::Theme) override {}
  void on_page_load(platform::PageLoad event, const std::string&) override {
    if (event == platform::PageLoad::Finished) ++pages_loaded;
  }
  void on_quit_chosen() override { ++quits; }

  int close_requests = 0;
  int quits = 0;
  int pages_loaded = 0;
};

// Searches the widget tree depth-first for the first menu bar. The child list is freed after each
// level, and `found` stops the loop once a bar turns up.
GtkWidget* find_menu_bar(GtkWidget* widget) {
  if (GTK_IS_MENU_BAR(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkWidget* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* it = children; it && !found; it = it->next) found = find_menu_bar(GTK_WIDGET(it->data));
  g_list_free(children);
  return found;
}

class ShellWindowMenu : public GtkWindowFixture {
 protected:
  // Order matters: the app menu is built and installed before the window, whose options point at
  // it. The window must also be mapped before its widget tree is searched.
  void SetUp() override {
    GtkWindowFixture::SetUp();
    auto config = make_shell_config();
    ASSERT_TRUE(config);
    auto product = make_product_info(*config);
    ASSERT_TRUE(product);
    // The name passed here becomes the first bar title and appears in the Quit item's label.
    ASSERT_TRUE(build_and_install_app_menu(app_menu_, factory_, *product, "corvane-studio"));
    auto app = gtk::create_gtk_platform({});
    ASSERT_TRUE(app) << app.error_message();
    app_ = std::move(app).value();

    platform::NativeWindowOptions window;
    window.title = "Corvane";
    window.app_menu = &app_menu_;
    platform::WebViewOptions webview;
    webview.label = "main";
    // The page holds an autofocused input, so typed keys go to the page first.
    webview.start_address = "data:text/html,<input autofocus>";
    webview.incognito = true;
    auto created = app_->create_window(window, std::move(webview), observer_);
    ASSERT_TRUE(created) << created.error_message();
    native_ = std::move(created).value();
    // The cast reaches the GTK window and web view behind the generic interface; a window of
    // another type fails here.
    shell_window_ = dynamic_cast<gtk::GtkShellWindow*>(native_.get());
    ASSERT_NE(shell_window_, nullptr);
    ASSERT_TRUE(pump_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(shell_window_->gtk_window())); }));
    bar_ = find_menu_bar(GTK_WIDGET(shell_window_->gtk_window()));
    ASSERT_NE(bar_, nullptr);
  }

  void TearDown() override {
    // The window goes first, and pending events run before the fixture's own teardown, so work
    // queued by its destruction is handled.
    native_.reset();
    pump_pending();
    GtkWindowFixture::TearDown();
  }

  // The menu item labelled `label` in the submenu of the bar's `menu`th entry.
  GtkMenuItem* item_of(unsigned menu, const std::string& label) {
    GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(child_at(bar_, menu)));
    GList* children = gtk_container_get_children(GTK_CONTAINER(submenu));
    GtkMenuItem* found = nullptr;
    // Labels are compared exactly, items without a label are skipped, and nullptr comes back when
    // none matches.
    for (GList* it = children; it && !found; it = it->next)
      if (const char* text = gtk_menu_item_get_label(GTK_MENU_ITEM(it->data)); text && label == text)
        found = GTK_MENU_ITEM(it->data);
    g_list_free(children);
    return found;
  }

  // Real key presses into the shell window.
  void type_into_shell(guint keyval, GdkModifierType modifiers) {
    // type_keys sends to the fixture's window_, so window_ is pointed at the shell window for the
    // call and restored afterwards.
    GtkWindow* own = window_;
    window_ = shell_window_->gtk_window();
    type_keys(keyval, modifiers);
    window_ = own;
  }

  MenuFactory factory_{[] { return true; }};
  AppMenu app_menu_;
  RecordingObserver observer_;
  std::unique_ptr<platform::Application> app_;
  std::unique_ptr<platform::NativeWindow> native_;
  gtk::GtkShellWindow* shell_window_ = nullptr;
  GtkWidget* bar_ = nullptr;
};

TEST_F(ShellWindowMenu, TheWindowShowsTheInstalledBarAboveTheWebView) {
  const auto entries = gtk::describe_menu(bar_);
  std::vector<std::string> titles;
  for (const auto& entry : entries) titles.push_back(entry.label);
  EXPECT_EQ(titles, (std::vector<std::string>{"corvane-studio", "File", "Edit", "View", "Window", "Help"}));
  // Exactly what the menu layer renders for the installed bar.
  GtkAccelGroup* group = gtk_accel_group_new();
  // A reference bar is rendered from the same menu model with its own accelerator group and
  // compared by outline. Its floating reference is sunk so the test owns it until the destroy and
  // unref below.
  GtkWidget* reference = g_object_ref_sink(gtk::render_menu_bar(*app_menu_.bar(), group, handler_));
  EXPECT_EQ(gtk::menu_outline(entries), gtk::menu_outline(gtk::describe_menu(reference)));
  gtk_widget_destroy(reference);
  g_object_unref(reference);
  g_object_unref(group);
  EXPECT_TRUE(gtk_widget_get_mapped(bar_));

  // The bar sits above the web view.
  int bar_y = -1, view_y = -1;
  // The bar's top edge sits at window y 0, and the web view starts no higher than the bar's
  // height.
  gtk_widget_translate_coordinates(bar_, GTK_WIDGET(shell_window_->gtk_window()), 0, 0, nullptr, &bar_y);
  gtk_widget_translate_coordinates(GTK_WIDGET(shell_window_->web_view()), GTK_WIDGET(shell_window_->gtk_window()), 0,
                                   0, nullptr, &view_y);
  EXPECT_EQ(bar_y, 0);
  EXPECT_GE(view_y, gtk_widget_get_allocated_height(bar_));
}

TEST_F(ShellWindowMenu, CloseWindowItemsAskToCloseAndQuitAsksToQuit) {
  // Bar indices follow the title list: 0 is the app menu, 1 is File and 4 is Window.
  GtkMenuItem* file_close = item_of(1, "Close Window");
  GtkMenuItem* window_close = item_of(4, "Close Window");
  GtkMenuItem* quit = item_of(0, "Quit corvane-studio");
  ASSERT_TRUE(file_close && window_close && quit);
  gtk_menu_item_activate(file_close);
  gtk_menu_item_activate(window_close);
  // Activation reaches the observer before gtk_menu_item_activate returns, so the counts can be
  // checked at once.
  EXPECT_EQ(observer_.close_requests, 2);
  EXPECT_EQ(observer_.quits, 0);
  gtk_menu_item_activate(quit);
  EXPECT_EQ(observer_.quits, 1);
  EXPECT_EQ(observer_.close_requests, 2);
}

TEST_F(ShellWindowMenu, AShortcutThePageLeavesReachesTheMenu) {
  // Waits up to 20 s for the page to finish loading, so the key presses reach a loaded page.
  ASSERT_TRUE(pump_until([&] { return observer_.pages_loaded > 0; }, std::chrono::seconds(20)));
  // Ctrl+W goes to the page first; the page leaves it unhandled, so it reaches the menu, and the
  // Close Window item asks the observer to close.
  type_into_shell(GDK_KEY_w, GDK_CONTROL_MASK);
  // The engine answers the page's key handling asynchronously.
  EXPECT_TRUE(pump_until([&] { return observer_.close_requests == 1; }, std::chrono::seconds(5)));
  // Ctrl+Q reaches the Quit item the same way.
  type_into_shell(GDK_KEY_q, GDK_CONTROL_MASK);
  EXPECT_TRUE(pump_until([&] { return observer_.quits == 1; }, std::chrono::seconds(5)));
}

}  // namespace
}  // namespace corvane::test
