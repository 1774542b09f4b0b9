#pragma once
// A keyboard shortcut of a menu item, independent of any window system.
// Texts look like "CmdOrCtrl+Shift+Z": modifiers first, one key last,
// joined by "+", names compared without regard to case.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/result.h"

namespace corvane {

enum class Modifier : uint8_t {
  Shift = 1 << 0,
  Control = 1 << 1,
  Alt = 1 << 2,  // Option on macOS
  // Command on macOS, the Super ("Windows") key elsewhere.
  Super = 1 << 3,
  // The platform's primary modifier: Command on macOS, Control elsewhere.
  // The predefined items' Command shortcuts use it.
  CommandOrControl = 1 << 4,
};

struct Accelerator {
  uint8_t modifiers = 0;  // Modifier bits
  // Canonical key name: "A".."Z", "0".."9", "F1".."F24", one of "Space",
  // "Tab", "Backspace", "Delete", "Insert", "Enter", "Escape", "Up", "Down",
  // "Left", "Right", "Home", "End", "PageUp", "PageDown", "Plus", or one of
  // the punctuation keys - = , . / ; ' [ ] \ `.
  std::string key;

  bool has(Modifier m) const { return (modifiers & static_cast<uint8_t>(m)) != 0; }

  // Accepted modifier names: Shift; Control, Ctrl; Alt, Option; Super, Cmd,
  // Command, Meta; CmdOrCtrl, CommandOrControl, CmdOrControl, CommandOrCtrl.
  // Key aliases: Return (Enter), Esc (Escape), ArrowUp/Down/Left/Right.
  static Result<Accelerator> parse(std::string_view text);
  // Canonical text, modifiers in a fixed order: "CmdOrCtrl+Shift+Z".
  std::string to_string() const;

  friend bool operator==(const Accelerator&, const Accelerator&) = default;
};

// Shorthand for building accelerators in code.
inline Accelerator make_accelerator(std::initializer_list<Modifier> modifiers, std::string key) {
  Accelerator a;
  for (Modifier m : modifiers) a.modifiers |= static_cast<uint8_t>(m);
  a.key = std::move(key);
  return a;
}

}  // namespace corvane
