/*
 * Carries out the shared menu actions for one window: editing commands go to the web view, window
 * commands become GTK calls on the window, About opens the About dialog, and close, quit and page
 * items go to the given callbacks, where an empty callback makes the item do nothing.
 */
#include "platform/gtk/menu/gtk_menu_actions.h"

#include <string>

#include "platform/gtk/menu/about_dialog.h"

namespace corvane::gtk {
namespace {

// False when the widget has no GdkWindow yet because it is not realized, so an unrealized window
// counts as not in `state`.
bool window_state_has(GtkWindow* window, GdkWindowState state) {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  return gdk_window && (gdk_window_get_state(gdk_window) & state);
}

}  // namespace

GtkMenuActions::GtkMenuActions(GtkWindow* window, WebKitWebView* web_view, Callbacks callbacks)
    : window_(window), web_view_(web_view), callbacks_(std::move(callbacks)) {}

void GtkMenuActions::run_editing_command(std::string_view command) {
  // Copied into a std::string because the string_view need not end in a NUL.
  webkit_web_view_execute_editing_command(web_view_, std::string(command).c_str());
}

void GtkMenuActions::minimize_window() { gtk_window_iconify(window_); }

void GtkMenuActions::toggle_maximized() {
  if (gtk_window_is_maximized(window_))
    gtk_window_unmaximize(window_);
  else
    gtk_window_maximize(window_);
}

void GtkMenuActions::toggle_fullscreen() {
  if (window_state_has(window_, GDK_WINDOW_STATE_FULLSCREEN))
    gtk_window_unfullscreen(window_);
  else
    gtk_window_fullscreen(window_);
}

void GtkMenuActions::close_window() {
  if (callbacks_.close_window) callbacks_.close_window();
}

void GtkMenuActions::quit() {
  if (callbacks_.quit) callbacks_.quit();
}

void GtkMenuActions::show_about(const AboutDetails* about) {
  show_about_dialog(window_, about ? *about : AboutDetails{});
}

void GtkMenuActions::on_page_item(const MenuItem& item) {
  if (callbacks_.page_item) callbacks_.page_item(item);
}

}  // namespace corvane::gtk
