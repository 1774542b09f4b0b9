/*
 * Tests Accelerator::parse and to_string. Parsing accepts case-insensitive modifier aliases in any
 * order, spaces around parts, key aliases and repeated modifiers. It writes a canonical form with
 * CmdOrCtrl first and the rest as Super, Control, Alt, Shift, and each canonical text must parse
 * back to an equal accelerator. Malformed texts fail with a message that quotes the input and
 * names the reason.
 */
#include "shell/menu/accelerator.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Accelerator, ParsesModifiersAndKeyIntoCanonicalForm) {
  struct Case {
    const char* text;
    const char* canonical;
  } const cases[] = {
      {"CmdOrCtrl+Shift+Z", "CmdOrCtrl+Shift+Z"},
      {"shift+commandorcontrol+z", "CmdOrCtrl+Shift+Z"},
      {"CommandOrControl+C", "CmdOrCtrl+C"},
      {"Ctrl+Cmd+F", "Super+Control+F"},
      {"Option+Command+H", "Super+Alt+H"},
      {"Meta+Alt+Control+Shift+1", "Super+Control+Alt+Shift+1"},
      {" Ctrl + q ", "Control+Q"},
      {"F11", "F11"},
      {"Alt+f24", "Alt+F24"},
      {"Ctrl+Return", "Control+Enter"},
      {"Esc", "Escape"},
      {"Shift+ArrowUp", "Shift+Up"},
      {"CmdOrCtrl+Plus", "CmdOrCtrl+Plus"},
      {"CmdOrCtrl+,", "CmdOrCtrl+,"},
      {"Ctrl+Shift+Shift+K", "Control+Shift+K"},
  };
  // Ctrl becomes Control; Cmd, Command and Meta become Super; Option becomes Alt. Key letters are
  // uppercased, and Return, Esc and ArrowUp become Enter, Escape and Up.
  for (const Case& c : cases) {
    auto parsed = Accelerator::parse(c.text);
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error_message();
    EXPECT_EQ(parsed->to_string(), c.canonical) << c.text;
    // The canonical text reads back as the same accelerator.
    auto again = Accelerator::parse(parsed->to_string());
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *parsed);
  }
}

TEST(Accelerator, RejectsMalformedTextsWithTheReason) {
  struct Case {
    const char* text;
    const char* error;
  } const cases[] = {
      {"", "invalid accelerator \"\": empty part"},
      {"Ctrl+", "invalid accelerator \"Ctrl+\": empty part"},
      {"Ctrl", "invalid accelerator \"Ctrl\": no key"},
      {"Ctrl+Shift", "invalid accelerator \"Ctrl+Shift\": no key"},
      {"A+B", "invalid accelerator \"A+B\": the key must come last"},
      {"Ctrl+A+Shift", "invalid accelerator \"Ctrl+A+Shift\": the key must come last"},
      {"Hyper+A", "invalid accelerator \"Hyper+A\": unknown key \"Hyper\""},
      {"Ctrl+F25", "invalid accelerator \"Ctrl+F25\": unknown key \"F25\""},
      {"Ctrl+F0", "invalid accelerator \"Ctrl+F0\": unknown key \"F0\""},
      {"Ctrl+\xC3\xA9", "invalid accelerator \"Ctrl+\xC3\xA9\": unknown key \"\xC3\xA9\""},
  };
  // Function keys run from F1 to F24, so F0 and F25 are unknown, as is a non-ASCII letter. Hyper
  // is neither a modifier nor a key.
  for (const Case& c : cases) {
    auto parsed = Accelerator::parse(c.text);
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.error_message(), c.error);
  }
}

}  // namespace
}  // namespace corvane
