// The shell's answers to its web views, through the fake platform: what the
// window and web view are created with, and what the shell says when the
// platform asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "bridge/event_scripts.h"
#include "shell/assembled_shell_test.h"
#include "shell/fake_platform.h"
#include "shell/shell.h"

namespace corvane {
namespace {

using testing::FakeApplication;
using testing::FakeWindowRecord;
using Kind = platform::DragDropEvent::Kind;

// Runs the assembled shell on the fake platform and reads back the main window record the platform
// kept: its creation options, its observer and the scripts run in its page.
class ShellWebViewAnswers : public testing::AssembledShellTest {
 protected:
  // The configured main window, as the launch opens it.
  void open_main() {
    // Opening the configured windows creates the record; main_ stays null until this call, or the
    // test itself, sets it.
    ASSERT_TRUE(shell_->open_configured_windows());
    main_ = app_.windows.at(0).get();
  }

  uint32_t listen(std::string_view event, ListenerTarget target) {
    // Registers on behalf of the "main" label and fails the test if the registry refuses; the
    // returned id is what a delivery script names.
    auto id = shell_->listeners().listen("main", event, target, 77);
    EXPECT_TRUE(id);
    return *id;
  }

  // Lets posted work run; answers the scripts the main page got meanwhile.
  std::vector<std::string> scripts_after(size_t start) {
    // The predicate never holds, so the loop runs for the whole 30 ms and work posted from
    // callbacks gets its turn.
    app_.run_until([] { return false; }, std::chrono::milliseconds(30));
    // Only scripts added since `start` are returned, so start must not exceed the current count.
    return {main_->scripts.begin() + static_cast<long>(start), main_->scripts.end()};
  }

  platform::WindowObserver& observer() { return *main_->observer; }

  FakeWindowRecord* main_ = nullptr;
};

TEST_F(ShellWebViewAnswers, TheMainWindowShowsTheAppMenuAndItsWebViewGivesDragsToTheShell) {
  open_main();
  EXPECT_EQ(main_->window.app_menu, &shell_->app_menu());
  EXPECT_TRUE(main_->webview.drag_drop_handling);
}

TEST_F(ShellWebViewAnswers, EveryNavigationIsAllowed) {
  open_main();
  for (const char* url : {"https://studio.test/?v=3", "https://elsewhere.example/x", "http://127.0.0.1:8080/",
                          "file:///etc/hosts", "data:text/html,hi", "about:blank", "not a url"})
    EXPECT_TRUE(observer().on_navigation_requested(url)) << url;
}

TEST_F(ShellWebViewAnswers, CameraAndMicrophoneOnlyForTheStudiosOwnContent) {
  open_main();
  struct Case {
    const char* origin;
    bool allowed;
  };
  // Only the https origin on exactly studio.test at the default port, and the local pellor
  // content, pass. A different scheme, port or subdomain is refused, as are empty and unparsable
  // origins.
  for (const Case& c : {Case{"https://studio.test/?v=3", true}, Case{"https://studio.test/deep/page#x", true},
                        Case{"pellor://localhost/index.html", true}, Case{"http://studio.test/", false},
                        Case{"https://studio.test:8443/", false}, Case{"https://sub.studio.test/", false},
                        Case{"https://elsewhere.example/", false}, Case{"http://127.0.0.1:8080/", false},
                        Case{"", false}, Case{"not a url", false}})
    EXPECT_EQ(observer().allows_media_capture(c.origin), c.allowed) << c.origin;
}

TEST_F(ShellWebViewAnswers, DragsReachTheListenersOfTheWindowsLabelFromTheLoop) {
  open_main();
  const uint32_t enter = listen("pellor://drag-enter", ListenerTarget::labelled(ListenerTarget::Kind::Window, "main"));
  // Aimed at another label: its id is never selected.
  listen("pellor://drag-enter", ListenerTarget::labelled(ListenerTarget::Kind::Window, "other"));
  // A WebviewWindow target with the same label also matches, so this listener receives the drop.
  const uint32_t drop_listener =
      listen("pellor://drag-drop", ListenerTarget::labelled(ListenerTarget::Kind::WebviewWindow, "main"));
  // Scripts run during setup are skipped by starting the count after them.
  size_t start = scripts_after(0).size();

  observer().on_drag_drop({Kind::Enter, {"/home/user/a.txt"}, 10, 20.5});
  // Nothing is delivered from inside the platform's callback.
  EXPECT_EQ(main_->scripts.size(), start);
  auto delivered = scripts_after(start);
  ASSERT_EQ(delivered.size(), 1u);
  // Exactly one script carries the enter, and it names only the main-window listener's id.
  EXPECT_EQ(delivered[0], delivery_script("pellor://drag-enter",
                                          R"({"paths":["/home/user/a.txt"],"position":{"x":10.0,"y":20.5}})", {enter}));

  start = main_->scripts.size();
  observer().on_drag_drop({Kind::Drop, {"/x"}, 1, 2});
  delivered = scripts_after(start);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], delivery_script("pellor://drag-drop", R"({"paths":["/x"],"position":{"x":1.0,"y":2.0}})",
                                          {drop_listener}));
}

TEST_F(ShellWebViewAnswers, ADragWithANonUtf8PathIsNotDelivered) {
  open_main();
  listen("pellor://drag-enter", ListenerTarget::labelled(ListenerTarget::Kind::AnyLabel, "main"));
  listen("pellor://drag-over", ListenerTarget::labelled(ListenerTarget::Kind::AnyLabel, "main"));
  size_t start = scripts_after(0).size();
  // The enter is dropped for its non-UTF-8 path, but the over that follows is still delivered, so
  // one failed event does not block later ones.
  observer().on_drag_drop({Kind::Enter, {"/tmp/caf\xe9"}, 1, 1});
  observer().on_drag_drop({Kind::Over, {}, 2, 2});
  auto delivered = scripts_after(start);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_NE(delivered[0].find("pellor://drag-over"), std::string::npos);
}

TEST_F(ShellWebViewAnswers, QuittingFromTheMenuEndsWithZeroAndAsksNoWindow) {
  size_t start = 0;
  // The hook runs while shell_->run is in progress, so listeners are registered and quit is chosen
  // from inside the running loop.
  app_.while_running = [&](FakeApplication&) {
    main_ = app_.windows.at(0).get();
    listen("pellor://close-requested", ListenerTarget::any());
    listen("pellor://destroyed", ListenerTarget::any());
    start = scripts_after(0).size();
    main_->observer->on_quit_chosen();
  };
  EXPECT_EQ(shell_->run(&setup_hook), 0);
  EXPECT_EQ(app_.quit_calls, 1);
  ASSERT_NE(main_, nullptr);
  EXPECT_FALSE(main_->destroy_called);
  for (size_t i = start; i < main_->scripts.size(); ++i)
    EXPECT_EQ(main_->scripts[i].find("pellor://"), std::string::npos) << main_->scripts[i];
}

}  // namespace
}  // namespace corvane
