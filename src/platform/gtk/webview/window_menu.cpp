/*
 * Builds the menu bar for one window, connecting the app menu's items to that window's actions and
 * sending Close Window and Quit to the window's observer. Requires `observer` to outlive this
 * object.
 */
#include "platform/gtk/webview/window_menu.h"

namespace corvane::gtk {

// actions_ is declared before bar_, so it is built first and is ready for bar_ to use. The
// callbacks keep `observer` by reference, and no per-page item handler is set.
WindowMenu::WindowMenu(AppMenu& app_menu, GtkWindow* window, WebKitWebView* view,
                       platform::WindowObserver& observer, std::function<void(GtkWidget*)> place)
    : actions_(window, view,
               GtkMenuActions::Callbacks{
                   .close_window = [&observer] { observer.on_close_requested(); },
                   .quit = [&observer] { observer.on_quit_chosen(); },
                   .page_item = nullptr,
               }),
      bar_(app_menu, window, actions_, std::move(place)) {}

}  // namespace corvane::gtk
