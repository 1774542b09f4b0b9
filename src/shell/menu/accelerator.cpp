/*
 * Parses shortcut text into modifier bits and one canonical key, and prints it back in a fixed
 * form. Each part between '+' signs is either a modifier, whose bit is OR'd in, or the key, which
 * must come last. Names are matched after ASCII lowercasing, so
 * parse("shift+cmdorctrl+z").to_string() gives "CmdOrCtrl+Shift+Z".
 */
#include "shell/menu/accelerator.h"

#include <array>
#include <cctype>
#include <optional>
#include <utility>

#include "shell/menu/menu_text.h"

namespace corvane {
namespace {

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<Modifier> modifier_named(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Modifier>, 13> kNames{{
      {"shift", Modifier::Shift},
      {"control", Modifier::Control},
      {"ctrl", Modifier::Control},
      {"alt", Modifier::Alt},
      {"option", Modifier::Alt},
      {"super", Modifier::Super},
      {"cmd", Modifier::Super},
      {"command", Modifier::Super},
      {"meta", Modifier::Super},
      {"cmdorctrl", Modifier::CommandOrControl},
      {"commandorcontrol", Modifier::CommandOrControl},
      {"cmdorcontrol", Modifier::CommandOrControl},
      {"commandorctrl", Modifier::CommandOrControl},
  }};
  const std::string key = lower(name);
  for (const auto& [n, m] : kNames)
    if (n == key) return m;
  return std::nullopt;
}

// Handles one-character names first. A letter becomes uppercase, and a digit or listed punctuation
// mark is kept as it is. Any other single character is rejected without checking the alias table.
// This means "f" is the letter F, not a function key.
std::optional<std::string> key_named(std::string_view name) {
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (std::isalpha(c)) return std::string(1, static_cast<char>(std::toupper(c)));
    if (std::isdigit(c)) return std::string(name);
    if (std::string_view("-=,./;'[]\\`").find(name[0]) != std::string_view::npos) return std::string(name);
    return std::nullopt;
  }
  const std::string key = lower(name);
  // Accepts only "f1" to "f24". "f0" and "f05" fail the leading-zero check, "f100" fails the
  // length check, and "f25" fails the range check. Since the size is at least 2, `digits` is never
  // empty.
  if (key.size() >= 2 && key[0] == 'f') {
    const std::string_view digits = std::string_view(key).substr(1);
    if (digits.size() <= 2 && digits[0] != '0' && digits.find_first_not_of("0123456789") == std::string_view::npos) {
      const int n = std::stoi(std::string(digits));
      if (n >= 1 && n <= 24) return "F" + std::to_string(n);
    }
  }
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kNames{{
      {"space", "Space"},    {"tab", "Tab"},          {"backspace", "Backspace"},
      {"delete", "Delete"},  {"insert", "Insert"},    {"enter", "Enter"},
      {"return", "Enter"},   {"escape", "Escape"},    {"esc", "Escape"},
      {"up", "Up"},          {"down", "Down"},        {"left", "Left"},
      {"right", "Right"},    {"arrowup", "Up"},       {"arrowdown", "Down"},
      {"arrowleft", "Left"}, {"arrowright", "Right"}, {"home", "Home"},
      {"end", "End"},        {"pageup", "PageUp"},    {"pagedown", "PageDown"},
      {"plus", "Plus"},
  }};
  for (const auto& [n, canonical] : kNames)
    if (n == key) return std::string(canonical);
  return std::nullopt;
}

}  // namespace

Result<Accelerator> Accelerator::parse(std::string_view text) {
  auto fail = [&](std::string why) {
    return make_error("invalid accelerator \"" + std::string(text) + "\": " + std::move(why));
  };
  Accelerator accelerator;
  bool have_key = false;
  size_t start = 0;
  // Using `<=` means the text after the last '+' is parsed too. It also means an empty `text`
  // yields one empty part.
  while (start <= text.size()) {
    size_t end = text.find('+', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view token = trim_white_space(text.substr(start, end - start));
    start = end + 1;
    // Rejects "", "Ctrl+" and "Ctrl++". The '+' key can only be written as "Plus".
    if (token.empty()) return fail("empty part");
    // Any part after the key fails, whether it is a second key or a modifier such as "A+Shift".
    if (have_key) return fail("the key must come last");
    if (auto modifier = modifier_named(token)) {
      // A repeated modifier sets the same bit again, so "Shift+shift+A" equals "Shift+A".
      accelerator.modifiers |= static_cast<uint8_t>(*modifier);
    } else if (auto key = key_named(token)) {
      accelerator.key = std::move(*key);
      have_key = true;
    } else {
      return fail("unknown key \"" + std::string(token) + "\"");
    }
  }
  if (!have_key) return fail("no key");
  return accelerator;
}

// Prints the modifiers in the order CmdOrCtrl, Super, Control, Alt, Shift, whatever order they
// were parsed in. With no modifiers it returns just the key, for example "F5".
std::string Accelerator::to_string() const {
  static constexpr std::array<std::pair<Modifier, std::string_view>, 5> kOrder{{
      {Modifier::CommandOrControl, "CmdOrCtrl"},
      {Modifier::Super, "Super"},
      {Modifier::Control, "Control"},
      {Modifier::Alt, "Alt"},
      {Modifier::Shift, "Shift"},
  }};
  std::string text;
  for (const auto& [m, name] : kOrder) {
    if (has(m)) {
      text += name;
      text += '+';
    }
  }
  return text + key;
}

}  // namespace corvane
