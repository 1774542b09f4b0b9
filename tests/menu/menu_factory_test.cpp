/*
 * Checks MenuFactory. Every creation entry point fails off the main thread or without a thread
 * check, given ids are kept, and missing ids are generated distinct. Predefined items take their
 * kind's accelerator whatever text is given, and kind names parse back to kinds. creations()
 * reduces each entry point, including build_default_menu, to a function returning its error text,
 * so the thread tests can loop over all of them.
 */
#include "shell/menu/menu_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "config/product_info.h"
#include "menu_options.h"
#include "shell/menu/default_menu.h"

namespace corvane {
namespace {

// Every creation entry point, reduced to its error text (empty on success).
std::vector<std::pair<std::string, std::function<std::string(const MenuFactory&)>>> creations() {
  // An empty string stands for success, so one string comparison checks either outcome.
  auto text = [](const auto& result) { return result.ok() ? std::string() : result.error_message(); };
  return {
      {"menu bar", [=](const MenuFactory& f) { return text(f.new_menu_bar()); }},
      {"submenu", [=](const MenuFactory& f) { return text(f.new_submenu(test::submenu_options("S"))); }},
      {"item", [=](const MenuFactory& f) { return text(f.new_item(test::item_options("I"))); }},
      {"check item", [=](const MenuFactory& f) { return text(f.new_check_item(test::item_options("C"), true)); }},
      {"icon item",
       [=](const MenuFactory& f) { return text(f.new_icon_item(test::item_options("I"), NativeIcon{"Add"})); }},
      {"predefined item",
       [=](const MenuFactory& f) { return text(f.new_predefined_item(PredefinedKind::Copy, "Copy")); }},
      {"default menu",
       [=](const MenuFactory& f) {
         // A ProductInfo with only the name set is enough here, since the test checks only the
         // thread rule.
         ProductInfo product;
         product.name = "corvane-studio";
         return text(build_default_menu(f, product, "corvane-studio"));
       }},
  };
}

TEST(MenuFactory, CreatesOnTheMainThreadOnly) {
  const std::thread::id main_thread = std::this_thread::get_id();
  // The check compares the calling thread with the one running the test body. The same factory
  // therefore passes here and fails in the worker.
  const MenuFactory factory([main_thread] { return std::this_thread::get_id() == main_thread; });
  for (const auto& [what, create] : creations()) {
    SCOPED_TRACE(what);
    EXPECT_EQ(create(factory), "");
    std::string off_main;
    // create is a structured binding, and before C++20 a lambda cannot capture one directly, hence
    // the explicit reference init-capture.
    std::thread worker([&, &create = create] { off_main = create(factory); });
    // Joining before reading off_main makes the worker's write complete and visible.
    worker.join();
    EXPECT_EQ(off_main, "can only create menu item on the main thread");
  }
}

TEST(MenuFactory, WithoutAThreadCheckCreatesNothing) {
  // A null thread check makes every entry point fail with the same main-thread message.
  const MenuFactory factory(nullptr);
  for (const auto& [what, create] : creations())
    EXPECT_EQ(create(factory), "can only create menu item on the main thread") << what;
}

TEST(MenuFactory, KeepsGivenIdsAndGeneratesDistinctOnes) {
  const MenuFactory factory([] { return true; });
  // The check item keeps the given id, has kind Check and starts checked as passed.
  auto named = factory.new_check_item(test::item_options("Dark Mode", "dark-mode"), true);
  ASSERT_TRUE(named.ok());
  EXPECT_EQ((*named)->id(), "dark-mode");
  EXPECT_EQ((*named)->kind(), MenuKind::Check);
  EXPECT_TRUE((*named)->checked());

  auto a = factory.new_item(test::item_options("A"));
  auto b = factory.new_item(test::item_options("B"));
  auto bar = factory.new_menu_bar();
  ASSERT_TRUE(a.ok() && b.ok() && bar.ok());
  // Without an id in the options, the factory generates one that is non-empty and differs from
  // other items and from a menu bar.
  EXPECT_FALSE((*a)->id().empty());
  EXPECT_NE((*a)->id(), (*b)->id());
  EXPECT_NE((*a)->id(), (*bar)->id());
}

TEST(MenuFactory, PredefinedItemsTakeTheirKindsShortcut) {
  const MenuFactory factory([] { return true; });
  // The page may give its own text; the shortcut stays the kind's.
  auto item = factory.new_predefined_item(PredefinedKind::Redo, "Re&do Typing");
  ASSERT_TRUE(item.ok());
  // The stored text keeps its marker while the shown text drops it. The accelerator comes from the
  // Redo kind, not from the text.
  EXPECT_EQ((*item)->display_text(), "Redo Typing");
  ASSERT_TRUE((*item)->accelerator());
  EXPECT_EQ((*item)->accelerator()->to_string(), "CmdOrCtrl+Shift+Z");
}

TEST(PredefinedKind, NamesRoundTripAndUnknownNamesFail) {
  // Relies on the kinds being contiguous from 0 up to BringAllToFront. Each name must parse back
  // to the same kind.
  for (int k = 0; k <= static_cast<int>(PredefinedKind::BringAllToFront); ++k) {
    const auto kind = static_cast<PredefinedKind>(k);
    auto parsed = parse_predefined_kind(predefined_kind_name(kind));
    ASSERT_TRUE(parsed.ok()) << predefined_kind_name(kind);
    EXPECT_EQ(*parsed, kind);
  }
  // Lowercase "copy" is rejected, so names must match exactly.
  auto unknown = parse_predefined_kind("copy");
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error_message(), "unknown predefined menu item \"copy\"");
}

TEST(PredefinedKind, CatalogueItemsOutsideTheDefaultMenu) {
  // The application name passed ("x") does not appear in these texts. None of the three kinds has
  // an accelerator.
  EXPECT_EQ(predefined_text(PredefinedKind::ShowAll, "x"), "Show All");
  EXPECT_EQ(predefined_text(PredefinedKind::BringAllToFront, "x"), "Bring All to Front");
  EXPECT_FALSE(predefined_accelerator(PredefinedKind::ShowAll));
  EXPECT_FALSE(predefined_accelerator(PredefinedKind::BringAllToFront));
  EXPECT_FALSE(predefined_accelerator(PredefinedKind::Maximize));
}

}  // namespace
}  // namespace corvane
