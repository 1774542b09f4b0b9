/*
 * Dispatches a chosen menu item to the window layer. Items that are not predefined go to
 * on_page_item, and editing kinds become a web-engine editing command. Window and application
 * kinds call the matching primitive, and the remaining kinds do nothing.
 */
#include "shell/menu/standard_menu_actions.h"

namespace corvane {

std::optional<std::string_view> editing_command_of(PredefinedKind kind) {
  switch (kind) {
    case PredefinedKind::Copy:
      return "Copy";
    case PredefinedKind::Cut:
      return "Cut";
    case PredefinedKind::Paste:
      return "Paste";
    case PredefinedKind::SelectAll:
      return "SelectAll";
    case PredefinedKind::Undo:
      return "Undo";
    case PredefinedKind::Redo:
      return "Redo";
    default:
      return std::nullopt;
  }
}

bool acts_outside_macos(PredefinedKind kind) {
  switch (kind) {
    case PredefinedKind::Separator:
    case PredefinedKind::Hide:
    case PredefinedKind::HideOthers:
    case PredefinedKind::ShowAll:
    case PredefinedKind::Services:
    case PredefinedKind::BringAllToFront:
      return false;
    default:
      return true;
  }
}

void StandardMenuActions::on_menu_action(const MenuItem& item) {
  const std::optional<PredefinedKind> kind = predefined_kind_of(item);
  if (!kind) {
    on_page_item(item);
    return;
  }
  // Editing kinds are handled before the switch, so the switch needs no cases for them and they
  // never reach its default.
  if (auto command = editing_command_of(*kind)) {
    run_editing_command(*command);
    return;
  }
  switch (*kind) {
    case PredefinedKind::Minimize:
      minimize_window();
      break;
    case PredefinedKind::Maximize:
      toggle_maximized();
      break;
    case PredefinedKind::Fullscreen:
      toggle_fullscreen();
      break;
    case PredefinedKind::CloseWindow:
      close_window();
      break;
    case PredefinedKind::Quit:
      quit();
      break;
    case PredefinedKind::About: {
      // The cast holds because predefined_kind_of only yields a kind for Predefined items; an item
      // without About details passes null rather than an empty object.
      const auto& about = static_cast<const PredefinedItem&>(item).about();
      show_about(about ? &*about : nullptr);
      break;
    }
    default:
      break;  // no meaning outside macOS (see acts_outside_macos)
  }
}

}  // namespace corvane
