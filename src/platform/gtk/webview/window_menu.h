#pragma once
// The application menu bar inside one window, with its items acting on that
// window and its web view: editing items on the page's focused content,
// Minimize, Zoom and Toggle Full Screen on the window, Close Window through
// the close-request rule, Quit ending the application at once, About
// opening the GTK About dialog.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "platform/gtk/menu/gtk_menu_actions.h"
#include "platform/gtk/menu/window_menu_bar.h"
#include "platform/platform.h"
#include "shell/menu/app_menu.h"

namespace corvane::gtk {

class WindowMenu {
 public:
  // `place` puts the rendered bar into the window's menu-bar slot.
  WindowMenu(AppMenu& app_menu, GtkWindow* window, WebKitWebView* view, platform::WindowObserver& observer,
             std::function<void(GtkWidget*)> place);

 private:
  GtkMenuActions actions_;
  WindowMenuBar bar_;
};

}  // namespace corvane::gtk
