#pragma once
// The catalogue of predefined menu items: standard actions whose text and
// shortcut are fixed by their kind.
#include <optional>
#include <string>
#include <string_view>

#include "shell/menu/accelerator.h"
#include "util/result.h"

namespace corvane {

enum class PredefinedKind {
  Separator,
  Copy,
  Cut,
  Paste,
  SelectAll,
  Undo,
  Redo,
  Minimize,
  Maximize,
  Fullscreen,
  Hide,
  HideOthers,
  ShowAll,
  CloseWindow,
  Quit,
  About,
  Services,
  BringAllToFront,
};

// The kind's name as pages write it: "Copy", "SelectAll", "BringAllToFront".
std::string_view predefined_kind_name(PredefinedKind kind);
Result<PredefinedKind> parse_predefined_kind(std::string_view name);

// The text shown for the kind. About, Hide and Quit are followed by the
// application name ("Quit corvane-studio"); without a name they read
// "About", "Hide", "Quit". A separator has no text.
std::string predefined_text(PredefinedKind kind, std::string_view app_name);

// The kind's shortcut, macOS style: Command is the primary modifier
// (CommandOrControl), so Copy is CmdOrCtrl+C and full screen
// Control+CmdOrCtrl+F. Zoom, Show All, Bring All to Front, About, Services
// and separators have none.
std::optional<Accelerator> predefined_accelerator(PredefinedKind kind);

}  // namespace corvane
