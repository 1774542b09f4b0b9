/*
 * Holds the catalogue of predefined items as one constexpr table, one entry per kind. Every
 * per-kind question is answered from it: the page name, parsing a name back to a kind, the shown
 * text and the shortcut. A compile-time check keeps entry i at kind i, so lookup by kind is a
 * direct index instead of a search.
 */
#include "shell/menu/predefined_kind.h"

#include <array>

#include "shell/menu/menu_text.h"

namespace corvane {
namespace {

struct CatalogueEntry {
  PredefinedKind kind;
  std::string_view name;
  std::string_view text;  // for About, Hide and Quit: the word before the app name
  bool names_app;
  uint8_t modifiers;  // Modifier bits; 0 with an empty key: no shortcut
  std::string_view key;
};

constexpr uint8_t kCmd = static_cast<uint8_t>(Modifier::CommandOrControl);
constexpr uint8_t kShift = static_cast<uint8_t>(Modifier::Shift);
constexpr uint8_t kCtrl = static_cast<uint8_t>(Modifier::Control);
constexpr uint8_t kAlt = static_cast<uint8_t>(Modifier::Alt);

// The static_assert below checks that entry i holds the kind whose value is i, so a reordered or
// misplaced entry fails the build.
constexpr std::array<CatalogueEntry, 18> kCatalogue{{
    {PredefinedKind::Separator, "Separator", "", false, 0, ""},
    {PredefinedKind::Copy, "Copy", "Copy", false, kCmd, "C"},
    {PredefinedKind::Cut, "Cut", "Cut", false, kCmd, "X"},
    {PredefinedKind::Paste, "Paste", "Paste", false, kCmd, "V"},
    {PredefinedKind::SelectAll, "SelectAll", "Select All", false, kCmd, "A"},
    {PredefinedKind::Undo, "Undo", "Undo", false, kCmd, "Z"},
    {PredefinedKind::Redo, "Redo", "Redo", false, kShift | kCmd, "Z"},
    {PredefinedKind::Minimize, "Minimize", "Minimize", false, kCmd, "M"},
    {PredefinedKind::Maximize, "Maximize", "Zoom", false, 0, ""},
    {PredefinedKind::Fullscreen, "Fullscreen", "Toggle Full Screen", false, kCtrl | kCmd, "F"},
    {PredefinedKind::Hide, "Hide", "Hide", true, kCmd, "H"},
    {PredefinedKind::HideOthers, "HideOthers", "Hide Others", false, kAlt | kCmd, "H"},
    {PredefinedKind::ShowAll, "ShowAll", "Show All", false, 0, ""},
    {PredefinedKind::CloseWindow, "CloseWindow", "Close Window", false, kCmd, "W"},
    {PredefinedKind::Quit, "Quit", "Quit", true, kCmd, "Q"},
    {PredefinedKind::About, "About", "About", true, 0, ""},
    {PredefinedKind::Services, "Services", "Services", false, 0, ""},
    {PredefinedKind::BringAllToFront, "BringAllToFront", "Bring All to Front", false, 0, ""},
}};

constexpr bool catalogue_in_kind_order() {
  for (size_t i = 0; i < kCatalogue.size(); ++i)
    if (static_cast<size_t>(kCatalogue[i].kind) != i) return false;
  return true;
}
static_assert(catalogue_in_kind_order(), "entry() indexes the catalogue by kind");

const CatalogueEntry& entry(PredefinedKind kind) { return kCatalogue[static_cast<size_t>(kind)]; }

}  // namespace

std::string_view predefined_kind_name(PredefinedKind kind) { return entry(kind).name; }

// Case-sensitive linear search over the page names: "SelectAll" gives SelectAll, while "selectall"
// is rejected with the name quoted in the error.
Result<PredefinedKind> parse_predefined_kind(std::string_view name) {
  for (const CatalogueEntry& e : kCatalogue)
    if (e.name == name) return e.kind;
  return make_error("unknown predefined menu item \"" + std::string(name) + "\"");
}

std::string predefined_text(PredefinedKind kind, std::string_view app_name) {
  const CatalogueEntry& e = entry(kind);
  // Kinds that do not name the app ignore app_name entirely.
  if (!e.names_app) return std::string(e.text);
  const std::string joined = std::string(e.text) + " " + std::string(app_name);
  // Trimming removes the joining space when app_name is empty: "Quit " becomes "Quit". With
  // "Studio" the result is "Quit Studio"; white space around app_name is trimmed as well.
  return std::string(trim_white_space(joined));
}

std::optional<Accelerator> predefined_accelerator(PredefinedKind kind) {
  const CatalogueEntry& e = entry(kind);
  // An empty key means no shortcut whatever the modifier bits hold: Maximize (0, "") gives
  // nullopt, while Redo gives Shift|CommandOrControl with "Z".
  if (e.key.empty()) return std::nullopt;
  return Accelerator{e.modifiers, std::string(e.key)};
}

}  // namespace corvane
