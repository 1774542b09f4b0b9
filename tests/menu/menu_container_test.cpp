/*
 * Exercises the container operations of submenus and the menu bar. It covers placing children by
 * append, prepend and insert, lookup by id, removal by identity or index, refusal of loops and
 * null children, and one item shared between menus. The fixture creates items and submenus through
 * a MenuFactory whose thread check always passes, using each id as the text too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_options.h"
#include "shell/menu/menu_factory.h"

namespace corvane {
namespace {

class MenuContainerTest : public ::testing::Test {
 protected:
  std::shared_ptr<PlainItem> item(const std::string& id) {
    auto made = factory_.new_item(test::item_options(id, id));
    EXPECT_TRUE(made.ok());
    return *made;
  }
  std::shared_ptr<Submenu> submenu(const std::string& id) {
    auto made = factory_.new_submenu(test::submenu_options(id, id));
    EXPECT_TRUE(made.ok());
    return *made;
  }
  // The ids of the direct children in order, used to compare whole layouts.
  static std::vector<std::string> ids(const MenuContainer& menu) {
    std::vector<std::string> out;
    for (const auto& child : menu.items()) out.push_back(child->id());
    return out;
  }

  MenuFactory factory_{[] { return true; }};
};

TEST_F(MenuContainerTest, AddsAndRemovesByPositionAndIdentity) {
  auto menu = submenu("menu");
  auto b = item("b");
  ASSERT_TRUE(menu->append(b).ok());
  ASSERT_TRUE(menu->prepend(item("a")).ok());
  // Inserting at 2 with two children is a position equal to the size, which appends. Traced: [b],
  // then [a,b], then [a,b,d], and "c" at 2 gives [a,b,c,d].
  ASSERT_TRUE(menu->insert(item("d"), 2).ok());
  ASSERT_TRUE(menu->insert(item("c"), 2).ok());
  EXPECT_EQ(ids(*menu), (std::vector<std::string>{"a", "b", "c", "d"}));

  // Position 4 would equal the size and be allowed; 5 is past it and is refused with the message
  // below.
  Status past_end = menu->insert(item("x"), 5);
  ASSERT_FALSE(past_end.ok());
  EXPECT_EQ(past_end.error_message(), "position 5 is past the end of a menu of 4 items");

  EXPECT_EQ(menu->get("c")->id(), "c");
  EXPECT_FALSE(menu->get("x"));
  // remove takes the item by reference and reports whether it was a child, so the second call
  // finds nothing.
  EXPECT_TRUE(menu->remove(*b));
  EXPECT_FALSE(menu->remove(*b));
  EXPECT_EQ(menu->remove_at(0)->id(), "a");
  // After b and a are removed only two children remain, so index 2 is out of range and yields
  // nothing.
  EXPECT_FALSE(menu->remove_at(2));
  EXPECT_EQ(ids(*menu), (std::vector<std::string>{"c", "d"}));
}

TEST_F(MenuContainerTest, RefusesLoopsAndNullItems) {
  auto outer = submenu("outer");
  auto inner = submenu("inner");
  ASSERT_TRUE(outer->append(inner).ok());
  // The same message covers self and ancestor. Inner is below outer, so adding outer to inner
  // would close a loop.
  const std::string loop = "a submenu cannot be added to itself or to a menu below it";
  EXPECT_EQ(outer->append(outer).error_message(), loop);
  EXPECT_EQ(inner->append(outer).error_message(), loop);
  EXPECT_EQ(outer->append(nullptr).error_message(), "no menu item to add");
  // A menu bar is never below anything, and a submenu may stand twice.
  auto bar = factory_.new_menu_bar();
  ASSERT_TRUE(bar.ok());
  // The bar takes outer, which already contains inner, and then inner directly, and both appends
  // succeed.
  EXPECT_TRUE((*bar)->append(outer).ok());
  EXPECT_TRUE((*bar)->append(inner).ok());
}

TEST_F(MenuContainerTest, ASharedItemShowsItsChangesInEveryMenu) {
  auto first = submenu("first");
  auto second = submenu("second");
  auto shared = item("shared");
  ASSERT_TRUE(first->append(shared).ok());
  ASSERT_TRUE(second->append(shared).ok());
  // Both menus hold the same object, so the new text (shown without its marker) and the disabled
  // state appear through each.
  shared->set_text("Ren&amed");
  shared->set_enabled(false);
  for (const auto& menu : {first, second}) {
    EXPECT_EQ(menu->items()[0]->display_text(), "Renamed");
    EXPECT_FALSE(menu->items()[0]->enabled());
  }
}

}  // namespace
}  // namespace corvane
