#pragma once
// The predefined menu items' actions for one GTK window and its web view:
// editing commands go to the web view's focused content, window commands to
// the window, About opens the GTK About dialog. Closing and quitting are the
// shell's business and come in as callbacks.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "shell/menu/standard_menu_actions.h"

namespace corvane::gtk {

class GtkMenuActions : public StandardMenuActions {
 public:
  struct Callbacks {
    // Through the close-request rule (a listening page may keep the window).
    std::function<void()> close_window;
    // Ends the process at once with status 0, no close request.
    std::function<void()> quit;
    // Items built by pages; none in the default menu.
    std::function<void(const MenuItem&)> page_item;
  };

  // `window` and `web_view` must outlive this object.
  GtkMenuActions(GtkWindow* window, WebKitWebView* web_view, Callbacks callbacks);

 protected:
  void run_editing_command(std::string_view command) override;
  void minimize_window() override;
  void toggle_maximized() override;
  void toggle_fullscreen() override;
  void close_window() override;
  void quit() override;
  void show_about(const AboutDetails* about) override;
  void on_page_item(const MenuItem& item) override;

 private:
  GtkWindow* window_;
  WebKitWebView* web_view_;
  Callbacks callbacks_;
};

}  // namespace corvane::gtk
