/*
 * Tests AppMenu, which holds the installed menu bar and remembers its window and help submenus.
 * Start-up builds the default bar through a MenuFactory and installs it; the factory's callback
 * reports whether the caller is on the main thread, and a false answer fails with nothing
 * installed. install returns the bar it replaced and tells each current subscriber. A bar without
 * the special submenus keeps the earlier window and help menus.
 */
#include "shell/menu/app_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "menu_options.h"
#include "shell/menu/default_menu.h"

namespace corvane {
namespace {

class AppMenuTest : public ::testing::Test {
 protected:
  AppMenuTest() { product_.name = "corvane-studio"; }

  std::shared_ptr<MenuBar> default_bar() {
    auto bar = build_default_menu(factory_, product_, "corvane-studio");
    EXPECT_TRUE(bar.ok());
    return *bar;
  }

  // This factory's main-thread check always passes.
  MenuFactory factory_{[] { return true; }};
  ProductInfo product_;
  AppMenu app_menu_;
};

TEST_F(AppMenuTest, StartUpInstallsTheDefaultBarWithItsWindowAndHelpMenus) {
  ASSERT_TRUE(build_and_install_app_menu(app_menu_, factory_, product_, "corvane-studio").ok());
  ASSERT_TRUE(app_menu_.bar());
  EXPECT_EQ(app_menu_.bar()->items().size(), 6u);
  // The default bar has six items, and the last two are the window and help menus.
  EXPECT_EQ(app_menu_.windows_menu(), app_menu_.bar()->items()[4]);
  EXPECT_EQ(app_menu_.help_menu(), app_menu_.bar()->items()[5]);
}

TEST_F(AppMenuTest, StartUpFailsOffTheMainThread) {
  const MenuFactory off_main([] { return false; });
  Status status = build_and_install_app_menu(app_menu_, off_main, product_, "corvane-studio");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error_message(), "can only create menu item on the main thread");
  EXPECT_FALSE(app_menu_.bar());
}

TEST_F(AppMenuTest, InstallAnswersTheReplacedBarAndTellsListeners) {
  auto first = default_bar();
  auto second = default_bar();
  std::vector<std::shared_ptr<MenuBar>> told;
  const auto id = app_menu_.subscribe([&](const std::shared_ptr<MenuBar>& bar) { told.push_back(bar); });

  // install answers null the first time and the previous bar after that.
  EXPECT_EQ(app_menu_.install(first), nullptr);
  EXPECT_EQ(app_menu_.install(second), first);
  // After unsubscribing, the third install goes unreported, so only first and second were told.
  app_menu_.unsubscribe(id);
  EXPECT_EQ(app_menu_.install(first), second);
  EXPECT_EQ(told, (std::vector<std::shared_ptr<MenuBar>>{first, second}));
}

TEST_F(AppMenuTest, ABarWithoutTheSpecialSubmenusKeepsTheEarlierRoles) {
  app_menu_.install(default_bar());
  const auto windows = app_menu_.windows_menu();
  const auto help = app_menu_.help_menu();

  // "__pellor_help_menu__" names a plain item here: not a submenu, skipped.
  auto bare = factory_.new_menu_bar();
  auto not_a_submenu = factory_.new_item(test::item_options("Help", std::string(kHelpMenuId)));
  ASSERT_TRUE(bare.ok() && not_a_submenu.ok());
  ASSERT_TRUE((*bare)->append(*not_a_submenu).ok());
  app_menu_.install(*bare);
  EXPECT_EQ(app_menu_.bar(), *bare);
  EXPECT_EQ(app_menu_.windows_menu(), windows);
  EXPECT_EQ(app_menu_.help_menu(), help);
}

}  // namespace
}  // namespace corvane
