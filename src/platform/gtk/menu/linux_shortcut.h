#pragma once
// How menu shortcuts map onto Linux keys. Menus there follow the
// conventions of GTK desktops rather than macOS: Command becomes Control,
// full screen is F11, and items with nothing to do get no key.
#include <gtk/gtk.h>

#include <optional>

#include "shell/menu/menu_model.h"

namespace corvane::gtk {

struct LinuxShortcut {
  guint keyval = 0;
  GdkModifierType modifiers = static_cast<GdkModifierType>(0);
};

// CommandOrControl and Control become Control, Alt stays Alt (Mod1), Shift
// stays Shift, Super stays Super. Nullopt when GTK cannot use the result as
// an accelerator (a bare Tab, for example).
std::optional<LinuxShortcut> linux_shortcut(const Accelerator& accelerator);

// The shortcut a menu item gets on Linux: its own mapped as above, except
// that Toggle Full Screen uses F11, and the items that act only on macOS
// (Hide, Hide Others, ...) get none so that they take no key from the page.
std::optional<LinuxShortcut> linux_shortcut_of(const MenuItem& item);

}  // namespace corvane::gtk
