/*
 * Turns a menu accelerator into a GDK keyval and modifier mask. keyval_of maps the key name,
 * linux_shortcut adds the modifier bits, and valid keeps only what gtk_accelerator_valid accepts;
 * linux_shortcut_of chooses which accelerator, if any, an item gets.
 */
#include "platform/gtk/menu/linux_shortcut.h"

#include <array>
#include <string_view>
#include <utility>

#include "shell/menu/standard_menu_actions.h"

namespace corvane::gtk {
namespace {

std::optional<guint> keyval_of(const std::string& key) {
  // For one character, an uppercase letter becomes its lowercase keyval ('S' gives GDK_KEY_s), a
  // digit becomes its own keyval, and a listed punctuation mark becomes its named key. Anything
  // else, a lowercase letter or '+' included, gives nullopt.
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'A' && c <= 'Z') return GDK_KEY_a + static_cast<guint>(c - 'A');
    if (c >= '0' && c <= '9') return GDK_KEY_0 + static_cast<guint>(c - '0');
    static constexpr std::array<std::pair<char, guint>, 11> kPunctuation{{
        {'-', GDK_KEY_minus},
        {'=', GDK_KEY_equal},
        {',', GDK_KEY_comma},
        {'.', GDK_KEY_period},
        {'/', GDK_KEY_slash},
        {';', GDK_KEY_semicolon},
        {'\'', GDK_KEY_apostrophe},
        {'[', GDK_KEY_bracketleft},
        {']', GDK_KEY_bracketright},
        {'\\', GDK_KEY_backslash},
        {'`', GDK_KEY_grave},
    }};
    for (const auto& [ch, keyval] : kPunctuation)
      if (ch == c) return keyval;
    return std::nullopt;
  }
  // Matches F followed by one or two digits. Function keyvals are consecutive, so "F5" gives
  // GDK_KEY_F1 + 4.
  if (key[0] == 'F' && key.size() <= 3 && key.find_first_not_of("0123456789", 1) == std::string::npos)
    return GDK_KEY_F1 + static_cast<guint>(std::stoi(key.substr(1)) - 1);
  static constexpr std::array<std::pair<std::string_view, guint>, 15> kNamed{{
      {"Space", GDK_KEY_space},
      {"Tab", GDK_KEY_Tab},
      {"Backspace", GDK_KEY_BackSpace},
      {"Delete", GDK_KEY_Delete},
      {"Insert", GDK_KEY_Insert},
      {"Enter", GDK_KEY_Return},
      {"Escape", GDK_KEY_Escape},
      {"Up", GDK_KEY_Up},
      {"Down", GDK_KEY_Down},
      {"Left", GDK_KEY_Left},
      {"Right", GDK_KEY_Right},
      {"Home", GDK_KEY_Home},
      {"End", GDK_KEY_End},
      {"PageUp", GDK_KEY_Page_Up},
      {"PageDown", GDK_KEY_Page_Down},
  }};
  for (const auto& [name, keyval] : kNamed)
    if (name == key) return keyval;
  // The plus key goes by name, since a bare '+' is not accepted above.
  if (key == "Plus") return GDK_KEY_plus;
  return std::nullopt;
}

std::optional<LinuxShortcut> valid(guint keyval, guint modifiers) {
  const auto mods = static_cast<GdkModifierType>(modifiers);
  if (!gtk_accelerator_valid(keyval, mods)) return std::nullopt;
  return LinuxShortcut{keyval, mods};
}

}  // namespace

std::optional<LinuxShortcut> linux_shortcut(const Accelerator& accelerator) {
  const std::optional<guint> keyval = keyval_of(accelerator.key);
  if (!keyval) return std::nullopt;
  guint mods = 0;
  // Command-or-Control and Control both land on the one Control bit, so an accelerator with both
  // gives plain Control.
  if (accelerator.has(Modifier::CommandOrControl) || accelerator.has(Modifier::Control)) mods |= GDK_CONTROL_MASK;
  if (accelerator.has(Modifier::Alt)) mods |= GDK_MOD1_MASK;
  if (accelerator.has(Modifier::Shift)) mods |= GDK_SHIFT_MASK;
  if (accelerator.has(Modifier::Super)) mods |= GDK_SUPER_MASK;
  return valid(*keyval, mods);
}

std::optional<LinuxShortcut> linux_shortcut_of(const MenuItem& item) {
  switch (item.kind()) {
    case MenuKind::MenuItem:
    case MenuKind::Check:
    case MenuKind::Icon: {
      // Plain, check and icon items keep their accelerator on the PlainItem base.
      const auto& accelerator = static_cast<const PlainItem&>(item).accelerator();
      return accelerator ? linux_shortcut(*accelerator) : std::nullopt;
    }
    case MenuKind::Predefined: {
      const auto& predefined = static_cast<const PredefinedItem&>(item);
      const PredefinedKind kind = predefined.predefined_kind();
      // Checked before the macOS-only rule: full screen always gets F11 with no modifier, whatever
      // accelerator the item carries.
      if (kind == PredefinedKind::Fullscreen) return valid(GDK_KEY_F11, 0);
      if (!acts_outside_macos(kind)) return std::nullopt;
      const auto accelerator = predefined.accelerator();
      return accelerator ? linux_shortcut(*accelerator) : std::nullopt;
    }
    default:
      // Any other kind, submenus among them, gets no key.
      return std::nullopt;
  }
}

}  // namespace corvane::gtk
