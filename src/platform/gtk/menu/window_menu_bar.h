#pragma once
// Shows the application's menu bar in one window. On Linux the menu bar
// lives in each window: this renders the installed bar into the window's
// slot with the window's own accelerator group, and renders again whenever
// another bar is installed.
#include <gtk/gtk.h>

#include <functional>

#include "shell/menu/app_menu.h"
#include "shell/menu/menu_action_handler.h"

namespace corvane::gtk {

class WindowMenuBar {
 public:
  // `place` puts a rendered GtkMenuBar (or null: none) in the window's slot,
  // replacing the one before. `app_menu` and `handler` must outlive this
  // object; `window` may be destroyed first.
  WindowMenuBar(AppMenu& app_menu, GtkWindow* window, MenuActionHandler& handler,
                std::function<void(GtkWidget*)> place);
  ~WindowMenuBar();
  WindowMenuBar(const WindowMenuBar&) = delete;
  WindowMenuBar& operator=(const WindowMenuBar&) = delete;

  GtkAccelGroup* accel_group() const { return accel_group_; }

 private:
  void show(const std::shared_ptr<MenuBar>& bar);

  AppMenu& app_menu_;
  GtkWindow* window_;  // weak: cleared when the window goes
  MenuActionHandler& handler_;
  std::function<void(GtkWidget*)> place_;
  GtkAccelGroup* accel_group_;
  AppMenu::ListenerId subscription_;
};

}  // namespace corvane::gtk
