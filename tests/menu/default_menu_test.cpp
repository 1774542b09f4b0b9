/*
 * Checks the menu bar that build_default_menu makes from the shipped product configuration. It
 * covers six submenus with their items in order, display text, enablement and accelerator text,
 * plus the About details and how the reported application name enters the app-menu texts. It also
 * checks that each node gets a distinct non-empty id. Every test builds through a MenuFactory
 * whose thread check always passes and a ProductInfo made from make_shell_config. The last test
 * covers find_submenu_by_id, which looks only at the direct children of the container it is given.
 */
#include "shell/menu/default_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/product_info.h"
#include "config/shell_config.h"
#include "menu_options.h"

namespace corvane {
namespace {

// The thread check always answers true, so creation never fails for thread reasons in these tests.
MenuFactory main_thread_factory() {
  return MenuFactory([] { return true; });
}

// Uses EXPECT rather than ASSERT because ASSERT cannot return from a function that returns a
// value. On a failed step the test is marked failed, but the function still goes on to dereference
// the result.
ProductInfo shipped_product() {
  auto config = make_shell_config();
  EXPECT_TRUE(config.ok()) << config.error_message();
  auto product = make_product_info(*config);
  EXPECT_TRUE(product.ok()) << product.error_message();
  return *product;
}

// One expected entry of a submenu. The kind is compared with predefined_kind_of, the text with
// display_text (mnemonic markers removed), and the accelerator with to_string of the item's
// accelerator.
struct ExpectedItem {
  std::optional<PredefinedKind> kind;  // nullopt: not a predefined item
  std::string text;
  std::string accelerator;  // canonical text; empty: none
};

// The id is given only for submenus with a well-known id. The others are left unchecked, since
// their ids are generated.
struct ExpectedSubmenu {
  std::string title;
  std::optional<std::string> id;
  std::vector<ExpectedItem> items;
};

using K = PredefinedKind;

// The bar in display order. The app-menu title and its About, Hide and Quit texts use the same
// name the tests pass as the application name. Window and Help carry fixed ids, and Help is
// expected to have no items.
std::vector<ExpectedSubmenu> expected_default_bar() {
  return {
      {"corvane-studio",
       std::nullopt,
       {{K::About, "About corvane-studio", ""},
        {K::Separator, "", ""},
        {K::Services, "Services", ""},
        {K::Separator, "", ""},
        {K::Hide, "Hide corvane-studio", "CmdOrCtrl+H"},
        {K::HideOthers, "Hide Others", "CmdOrCtrl+Alt+H"},
        {K::Separator, "", ""},
        {K::Quit, "Quit corvane-studio", "CmdOrCtrl+Q"}}},
      {"File", std::nullopt, {{K::CloseWindow, "Close Window", "CmdOrCtrl+W"}}},
      {"Edit",
       std::nullopt,
       {{K::Undo, "Undo", "CmdOrCtrl+Z"},
        {K::Redo, "Redo", "CmdOrCtrl+Shift+Z"},
        {K::Separator, "", ""},
        {K::Cut, "Cut", "CmdOrCtrl+X"},
        {K::Copy, "Copy", "CmdOrCtrl+C"},
        {K::Paste, "Paste", "CmdOrCtrl+V"},
        {K::SelectAll, "Select All", "CmdOrCtrl+A"}}},
      {"View", std::nullopt, {{K::Fullscreen, "Toggle Full Screen", "CmdOrCtrl+Control+F"}}},
      {"Window",
       "__pellor_window_menu__",
       {{K::Minimize, "Minimize", "CmdOrCtrl+M"},
        {K::Maximize, "Zoom", ""},
        {K::Separator, "", ""},
        {K::CloseWindow, "Close Window", "CmdOrCtrl+W"}}},
      {"Help", "__pellor_help_menu__", {}},
  };
}

TEST(DefaultMenu, HasTheSixMenusWithTheirItemsInOrder) {
  auto bar = build_default_menu(main_thread_factory(), shipped_product(), "corvane-studio");
  ASSERT_TRUE(bar.ok()) << bar.error_message();
  const auto expected = expected_default_bar();
  // ASSERT on the sizes keeps the indexed access below in range.
  ASSERT_EQ((*bar)->items().size(), expected.size());
  for (size_t m = 0; m < expected.size(); ++m) {
    SCOPED_TRACE(expected[m].title);
    const auto& node = (*bar)->items()[m];
    ASSERT_EQ(node->kind(), MenuKind::Submenu);
    // The downcast is reached only after the kind check has confirmed a Submenu.
    const auto& submenu = static_cast<const Submenu&>(*node);
    EXPECT_EQ(submenu.display_text(), expected[m].title);
    EXPECT_TRUE(submenu.enabled());
    if (expected[m].id) {
      EXPECT_EQ(submenu.id(), *expected[m].id);
    }
    ASSERT_EQ(submenu.items().size(), expected[m].items.size());
    for (size_t i = 0; i < expected[m].items.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      const MenuItem& item = *submenu.items()[i];
      const ExpectedItem& want = expected[m].items[i];
      EXPECT_EQ(predefined_kind_of(item), want.kind);
      EXPECT_EQ(item.display_text(), want.text);
      EXPECT_TRUE(item.enabled());
      // Every entry in the table has a predefined kind, so the downcast holds for each item
      // compared. An absent accelerator compares as empty text.
      const auto accelerator = static_cast<const PredefinedItem&>(item).accelerator();
      EXPECT_EQ(accelerator ? accelerator->to_string() : "", want.accelerator);
    }
  }
}

TEST(DefaultMenu, AboutCarriesOnlyTheProductNameAndVersion) {
  auto bar = build_default_menu(main_thread_factory(), shipped_product(), "corvane-studio");
  ASSERT_TRUE(bar.ok());
  // Child 0 of the bar is the app menu, and child 0 of that is About, as in the table.
  const auto app_menu = std::static_pointer_cast<Submenu>((*bar)->items()[0]);
  const auto& about = static_cast<const PredefinedItem&>(*app_menu->items()[0]);
  ASSERT_EQ(about.predefined_kind(), K::About);
  AboutDetails want;
  want.name = "corvane-studio";
  // The record is compared as a whole against one with only the name and the shipped
  // configuration's version set.
  want.version = "1.0.9";
  EXPECT_EQ(about.about(), want);
  // No other item carries details.
  for (const auto& item : app_menu->items())
    if (item.get() != &about) {
      // Every other app-menu item must report no About details.
      EXPECT_FALSE(static_cast<const PredefinedItem&>(*item).about());
    }
}

TEST(DefaultMenu, AboutTakesCopyrightAndPublisherFromPackaging) {
  BundleSettings packaging;
  packaging.copyright = "(c) Corvane";
  packaging.publisher = "Corvane Ltd";
  const AboutDetails about = default_about_details(shipped_product(), packaging);
  EXPECT_EQ(about.copyright, "(c) Corvane");
  EXPECT_EQ(about.authors, std::vector<std::string>{"Corvane Ltd"});
  EXPECT_EQ(about.name, "corvane-studio");
  EXPECT_FALSE(about.website);
}

TEST(DefaultMenu, ApplicationNameFollowsAboutHideAndQuitTrimmed) {
  struct Case {
    std::string app_name;
    std::vector<std::string> texts;  // about, hide, quit
  };
  // With an empty name the joined text "About " is trimmed to "About". With " Studio " the joined
  // text "About  Studio " loses only its trailing space.
  const Case cases[] = {
      {"Studio", {"About Studio", "Hide Studio", "Quit Studio"}},
      {"", {"About", "Hide", "Quit"}},
      // Only the joined text is trimmed, not the name inside it.
      {" Studio ", {"About  Studio", "Hide  Studio", "Quit  Studio"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("app name \"" + c.app_name + "\"");
    auto bar = build_default_menu(main_thread_factory(), shipped_product(), c.app_name);
    ASSERT_TRUE(bar.ok());
    const auto& app_menu = static_cast<const Submenu&>(*(*bar)->items()[0]);
    // The title stays the product name whatever the reported name.
    EXPECT_EQ(app_menu.text(), "corvane-studio");
    EXPECT_EQ(app_menu.items()[0]->text(), c.texts[0]);
    // Indexes 0, 4 and 7 are About, Hide and Quit in the app-menu layout.
    EXPECT_EQ(app_menu.items()[4]->text(), c.texts[1]);
    EXPECT_EQ(app_menu.items()[7]->text(), c.texts[2]);
  }
}

TEST(DefaultMenu, LeavesOutShowAllAndBringAllToFront) {
  auto bar = build_default_menu(main_thread_factory(), shipped_product(), "corvane-studio");
  ASSERT_TRUE(bar.ok());
  // ShowAll and BringAllToFront are valid kinds, but no submenu of the default bar may contain
  // them.
  for (const auto& menu : (*bar)->items())
    for (const auto& item : static_cast<const Submenu&>(*menu).items()) {
      EXPECT_NE(predefined_kind_of(*item), K::ShowAll);
      EXPECT_NE(predefined_kind_of(*item), K::BringAllToFront);
    }
}

TEST(DefaultMenu, EveryNodeHasItsOwnId) {
  auto first = build_default_menu(main_thread_factory(), shipped_product(), "corvane-studio");
  auto second = build_default_menu(main_thread_factory(), shipped_product(), "corvane-studio");
  ASSERT_TRUE(first.ok() && second.ok());
  // Gathers the ids of both bars, their submenus and every item. After sorting, adjacent_find
  // spots any duplicate within one bar or across the two.
  std::vector<std::string> ids;
  for (const auto& bar : {*first, *second}) {
    ids.push_back(bar->id());
    // The Window and Help ids are fixed constants, so they are not added, while their items'
    // generated ids are.
    for (const auto& menu : bar->items()) {
      // The two bars share only the well-known submenu ids.
      if (menu->id() != kWindowMenuId && menu->id() != kHelpMenuId) ids.push_back(menu->id());
      for (const auto& item : static_cast<const Submenu&>(*menu).items()) ids.push_back(item->id());
    }
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "duplicate id";
  // Generated ids must also be non-empty.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), ""), 0);
}

TEST(FindSubmenuById, FindsOnlyDirectChildSubmenus) {
  auto bar = build_default_menu(main_thread_factory(), shipped_product(), "corvane-studio");
  ASSERT_TRUE(bar.ok());
  auto window = find_submenu_by_id(**bar, kWindowMenuId);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->text(), "Window");
  auto help = find_submenu_by_id(**bar, kHelpMenuId);
  ASSERT_TRUE(help);
  EXPECT_EQ(help->text(), "Help");
  EXPECT_TRUE(help->items().empty());

  // An item that is not a submenu, an id nobody has, and a submenu one
  // level down are all misses.
  const std::string item_id = window->items()[0]->id();
  EXPECT_FALSE(find_submenu_by_id(**bar, item_id));
  EXPECT_FALSE(find_submenu_by_id(**bar, "no such id"));
  auto nested = main_thread_factory().new_submenu(test::submenu_options("Nested", "nested"));
  ASSERT_TRUE(nested.ok());
  // After the append, "nested" sits two levels below the bar. The bar search misses it, while a
  // search from Help returns the very same pointer.
  ASSERT_TRUE(help->append(*nested).ok());
  EXPECT_FALSE(find_submenu_by_id(**bar, "nested"));
  EXPECT_EQ(find_submenu_by_id(*help, "nested"), *nested);
}

}  // namespace
}  // namespace corvane
