/*
 * Tests strip_mnemonic, which drops single ampersand markers and turns a doubled ampersand into
 * one. It also shows that items keep the stored text while display_text gives the stripped form.
 */
#include "shell/menu/menu_text.h"

#include <gtest/gtest.h>

#include "menu_options.h"
#include "shell/menu/menu_factory.h"

namespace corvane {
namespace {

TEST(StripMnemonic, RemovesMarkersAndKeepsDoubledAmpersands) {
  struct Case {
    const char* stored;
    const char* shown;
  } const cases[] = {
      {"C&lose Window", "Close Window"},
      {"&File", "File"},
      {"Save && Quit", "Save & Quit"},
      {"&&&Edit", "&Edit"},
      {"Trailing&", "Trailing"},
      {"&", ""},
      {"&&", "&"},
      {"", ""},
      {"No marker", "No marker"},
      {"Caf\xC3\xA9 &Cr\xC3\xA8me", "Caf\xC3\xA9 Cr\xC3\xA8me"},
  };
  // Traced cases: "&&&Edit" gives one literal ampersand from the first pair, then drops the third
  // as a marker before E. A trailing or lone marker vanishes, and multi-byte UTF-8 around a marker
  // passes through unchanged.
  for (const Case& c : cases) EXPECT_EQ(strip_mnemonic(c.stored), c.shown) << c.stored;
}

TEST(StripMnemonic, ItemsKeepTheStoredTextAndShowTheStrippedOne) {
  MenuFactory factory([] { return true; });
  auto item = factory.new_item(test::item_options("C&lose Window"));
  ASSERT_TRUE(item.ok());
  EXPECT_EQ((*item)->text(), "C&lose Window");
  EXPECT_EQ((*item)->display_text(), "Close Window");
  (*item)->set_text("&Reopen");
  // set_text stores the new marked text, and display_text strips it again.
  EXPECT_EQ((*item)->display_text(), "Reopen");
}

}  // namespace
}  // namespace corvane
