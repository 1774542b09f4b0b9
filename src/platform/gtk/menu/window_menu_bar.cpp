/*
 * Keeps one window's menu bar in step with the AppMenu. The constructor attaches the accelerator
 * group, renders the current bar and subscribes; each newly installed bar is rendered into the
 * slot through `place`; the destructor unsubscribes before it releases the group.
 */
#include "platform/gtk/menu/window_menu_bar.h"

#include "platform/gtk/menu/gtk_menu_bar.h"

namespace corvane::gtk {

WindowMenuBar::WindowMenuBar(AppMenu& app_menu, GtkWindow* window, MenuActionHandler& handler,
                             std::function<void(GtkWidget*)> place)
    : app_menu_(app_menu),
      window_(window),
      handler_(handler),
      place_(std::move(place)),
      accel_group_(gtk_accel_group_new()) {
  // GLib sets window_ to null when the window is finalized, and show and the destructor check it.
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  gtk_window_add_accel_group(window_, accel_group_);
  show(app_menu_.bar());
  subscription_ = app_menu_.subscribe([this](const std::shared_ptr<MenuBar>& bar) { show(bar); });
}

WindowMenuBar::~WindowMenuBar() {
  app_menu_.unsubscribe(subscription_);
  if (window_) {
    gtk_window_remove_accel_group(window_, accel_group_);
    g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  }
  g_object_unref(accel_group_);
}

void WindowMenuBar::show(const std::shared_ptr<MenuBar>& bar) {
  if (!window_) return;
  // The old bar's widgets take their accelerators with them when the slot
  // destroys them.
  place_(bar ? render_menu_bar(*bar, accel_group_, handler_) : nullptr);
}

}  // namespace corvane::gtk
