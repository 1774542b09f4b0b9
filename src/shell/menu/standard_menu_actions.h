#pragma once
// Runs the predefined items' actions through a window layer's primitives.
// The window layer derives from this and supplies the primitives; items
// built by pages go to on_page_item().
#include <optional>
#include <string_view>

#include "shell/menu/menu_action_handler.h"

namespace corvane {

// The web engine's editing command of an editing kind ("Copy", "Cut",
// "Paste", "SelectAll", "Undo", "Redo"); nullopt for other kinds.
std::optional<std::string_view> editing_command_of(PredefinedKind kind);

// True for the kinds that act on a desktop without a global menu bar or a
// services menu; Hide, Hide Others, Show All, Bring All to Front and
// Services have no meaning there and separators never act.
bool acts_outside_macos(PredefinedKind kind);

class StandardMenuActions : public MenuActionHandler {
 public:
  void on_menu_action(const MenuItem& item) final;

 protected:
  // On the page content that has focus in the web view.
  virtual void run_editing_command(std::string_view command) = 0;
  // On the window the menu belongs to.
  virtual void minimize_window() = 0;
  virtual void toggle_maximized() = 0;
  virtual void toggle_fullscreen() = 0;
  // Through the close-request rule: a page listening for it may keep the
  // window open.
  virtual void close_window() = 0;
  // Ends the process at once with status 0, without a close request.
  virtual void quit() = 0;
  // The About dialog; `about` is null when the item carries no details.
  virtual void show_about(const AboutDetails* about) = 0;
  // An item that is not predefined. The default menu has none.
  virtual void on_page_item(const MenuItem& item) {}
};

}  // namespace corvane
