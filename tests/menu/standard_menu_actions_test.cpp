/*
 * Checks the dispatch in StandardMenuActions::on_menu_action. Each predefined kind reaches one
 * primitive or none, About hands over its details pointer, and items that are not predefined go to
 * on_page_item. RecordingActions overrides every primitive to log a short string, so each test
 * compares the log with the calls expected. The routing test also checks that acts_outside_macos
 * agrees with whether a kind did anything.
 */
#include "shell/menu/standard_menu_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_options.h"
#include "shell/menu/menu_factory.h"

namespace corvane {
namespace {

// Writes down which primitive each chosen item reached.
class RecordingActions : public StandardMenuActions {
 public:
  std::vector<std::string> calls;
  // The last pointer given to show_about, or nullptr when the About item had no details.
  const AboutDetails* about_seen = nullptr;

 protected:
  // The command is logged as received. The cases expect it to read the same as the kind's name,
  // for example "Copy".
  void run_editing_command(std::string_view command) override { calls.push_back("edit " + std::string(command)); }
  void minimize_window() override { calls.push_back("minimize"); }
  void toggle_maximized() override { calls.push_back("maximize"); }
  void toggle_fullscreen() override { calls.push_back("fullscreen"); }
  void close_window() override { calls.push_back("close"); }
  void quit() override { calls.push_back("quit"); }
  void show_about(const AboutDetails* about) override {
    calls.push_back("about");
    about_seen = about;
  }
  void on_page_item(const MenuItem& item) override { calls.push_back("page " + item.id()); }
};

TEST(StandardMenuActions, RoutesEachPredefinedKind) {
  struct Case {
    PredefinedKind kind;
    const char* call;  // empty: nothing happens
  } const cases[] = {
      {PredefinedKind::Copy, "edit Copy"},
      {PredefinedKind::Cut, "edit Cut"},
      {PredefinedKind::Paste, "edit Paste"},
      {PredefinedKind::SelectAll, "edit SelectAll"},
      {PredefinedKind::Undo, "edit Undo"},
      {PredefinedKind::Redo, "edit Redo"},
      {PredefinedKind::Minimize, "minimize"},
      {PredefinedKind::Maximize, "maximize"},
      {PredefinedKind::Fullscreen, "fullscreen"},
      {PredefinedKind::CloseWindow, "close"},
      {PredefinedKind::Quit, "quit"},
      {PredefinedKind::About, "about"},
      {PredefinedKind::Separator, ""},
      {PredefinedKind::Hide, ""},
      {PredefinedKind::HideOthers, ""},
      {PredefinedKind::ShowAll, ""},
      {PredefinedKind::Services, ""},
      {PredefinedKind::BringAllToFront, ""},
  };
  const MenuFactory factory([] { return true; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(predefined_kind_name(c.kind)));
    // A fresh item and recorder per case keep one kind's calls from leaking into the next.
    auto item = factory.new_predefined_item(c.kind, predefined_text(c.kind, "app"));
    ASSERT_TRUE(item.ok());
    RecordingActions actions;
    actions.on_menu_action(**item);
    // An empty call string marks a kind that must reach no primitive.
    const bool acts = *c.call != '\0';
    EXPECT_EQ(actions.calls, acts ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    // The kinds that act here are exactly those for which acts_outside_macos is true.
    EXPECT_EQ(acts_outside_macos(c.kind), acts);
  }
}

TEST(StandardMenuActions, AboutPassesItsDetailsOrNone) {
  const MenuFactory factory([] { return true; });
  AboutDetails details;
  details.name = "corvane-studio";
  // One About item is built with details and one without any details argument.
  auto with = factory.new_predefined_item(PredefinedKind::About, "About", details);
  auto without = factory.new_predefined_item(PredefinedKind::About, "About");
  ASSERT_TRUE(with.ok() && without.ok());
  RecordingActions actions;
  actions.on_menu_action(**with);
  ASSERT_NE(actions.about_seen, nullptr);
  EXPECT_EQ(actions.about_seen->name, "corvane-studio");
  actions.on_menu_action(**without);
  // The second action overwrites about_seen with nullptr, so a missing record is passed as null
  // rather than leaving the earlier pointer.
  EXPECT_EQ(actions.about_seen, nullptr);
}

TEST(StandardMenuActions, ItemsThatAreNotPredefinedGoToThePageHook) {
  const MenuFactory factory([] { return true; });
  auto plain = factory.new_item(test::item_options("Save", "save"));
  auto check = factory.new_check_item(test::item_options("Wrap", "wrap"), false);
  ASSERT_TRUE(plain.ok() && check.ok());
  RecordingActions actions;
  actions.on_menu_action(**plain);
  actions.on_menu_action(**check);
  // The plain and the check item both reach the page hook with their ids, in the order chosen.
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"page save", "page wrap"}));
}

}  // namespace
}  // namespace corvane
