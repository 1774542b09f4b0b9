// The assembled shell on a fake platform: modules, window creation, the
// bridge wiring and the close-request flow.
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "bridge/callback_script.h"
#include "bridge/event_module.h"
#include "bridge/event_scripts.h"
#include "bridge/invoke_key.h"
#include "bridge/page_scripts.h"
#include "assembled_shell_test.h"
#include "fake_platform.h"

namespace corvane {
namespace {

using testing::FakeApplication;
using testing::FakeWindowRecord;

// Conversions between text and the byte bodies of scheme requests and responses.
Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

class ShellTest : public testing::AssembledShellTest {
 protected:
  // Opens the windows the configuration lists and returns the first record; at() throws, failing
  // the test, if no window was made.
  FakeWindowRecord& open_main() {
    auto status = shell_->open_configured_windows();
    EXPECT_TRUE(status) << status.error_message();
    return *app_.windows.at(0);
  }

  // A substring match, so a script that contains the expected text counts.
  bool saw_script(const FakeWindowRecord& window, std::string_view part) {
    return std::any_of(window.scripts.begin(), window.scripts.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
  }

  // Registers a page listener of the main web view and lets its script reach the page.
  uint32_t listen(std::string_view event, ListenerTarget target) {
    auto id = shell_->listeners().listen("main", event, target, 77);
    EXPECT_TRUE(id);
    // Runs the loop for 20 ms under a condition that never holds, so queued work, including the
    // listener's page script, is done; the false result is ignored.
    app_.run_until([] { return false; }, std::chrono::milliseconds(20));
    return *id;
  }

  // Looks the scheme up by name in the web view options; on a miss it records a failure and
  // returns an empty handler.
  platform::SchemeHandler scheme_handler(FakeWindowRecord& window, std::string_view scheme) {
    for (auto& [name, handler] : window.webview.scheme_handlers)
      if (name == scheme) return handler;
    ADD_FAILURE() << "no handler for " << scheme;
    return {};
  }

  // The first configured window's settings, used as the base for variations.
  const WindowSettings& main_settings() { return shell_->context().config.app.windows.at(0); }
};

TEST_F(ShellTest, RegistersTheModulesThatExistInOrderThenTheChannelModule) {
  // The channel module comes last, after event and app.
  EXPECT_EQ(shell_->module_names(), (std::vector<std::string>{"event", "app", "__PELLOR_CHANNEL__"}));
}

TEST_F(ShellTest, InstallsTheApplicationMenuBeforeAnyWindow) {
  // The menu is already in place after assemble, before open_configured_windows creates any
  // window.
  EXPECT_NE(shell_->app_menu().bar(), nullptr);
  EXPECT_TRUE(app_.windows.empty());
}

TEST_F(ShellTest, CreatesTheMainWindowFromItsSettings) {
  FakeWindowRecord& main = open_main();
  const auto& w = main.window;
  EXPECT_EQ(w.title, "Corvane");
  EXPECT_EQ(w.width, 800);
  EXPECT_EQ(w.height, 600);
  EXPECT_FALSE(w.x.has_value());
  EXPECT_FALSE(w.y.has_value());
  EXPECT_FALSE(w.center);
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable && w.decorations);
  EXPECT_TRUE(w.visible && w.focused);
  EXPECT_FALSE(w.maximized || w.fullscreen || w.always_on_top || w.transparent);
  ASSERT_TRUE(w.icon.has_value());
  EXPECT_EQ(w.icon->width, 32u);
  EXPECT_EQ(w.icon->height, 32u);
  EXPECT_NE(w.icon->pixels, nullptr);

  const auto& v = main.webview;
  EXPECT_EQ(v.label, "main");
  EXPECT_EQ(v.start_address, "https://studio.test/?v=3");
  EXPECT_EQ(v.user_agent, main_settings().user_agent);
  EXPECT_EQ(v.data_store_name, "com.corvane.studio");
  EXPECT_FALSE(v.incognito);
  EXPECT_FALSE(v.javascript_disabled);
  // Exactly two handlers, in this order: the app's own scheme, then ipc.
  ASSERT_EQ(v.scheme_handlers.size(), 2u);
  EXPECT_EQ(v.scheme_handlers[0].first, "pellor");
  EXPECT_EQ(v.scheme_handlers[1].first, "ipc");
  EXPECT_TRUE(v.ipc_message_handler);

  // The message-path object first, then the bridge's scripts with the
  // modules' additions, all in the main frame only.
  auto expected = build_page_scripts("main", "main", {*EventModule(shell_->listeners()).page_script()});
  ASSERT_TRUE(expected);
  ASSERT_EQ(v.scripts.size(), 1 + expected->size());
  EXPECT_EQ(v.scripts[0].text, message_path_script());
  for (size_t i = 0; i < expected->size(); ++i) EXPECT_EQ(v.scripts[i + 1].text, (*expected)[i].text);
  for (const auto& script : v.scripts) EXPECT_TRUE(script.main_frame_only);

  EXPECT_EQ(shell_->windows().window_labels(), std::vector<std::string>{"main"});
  EXPECT_EQ(shell_->window_label_of("main"), "main");
}

TEST_F(ShellTest, RefusesBadLabelsDuplicatesAndDataAddresses) {
  open_main();
  struct Case {
    std::string label;
    WindowUrl start;
    std::string error;
  };
  // Cases: a label already taken, a label containing a space, and a data: start address.
  const Case cases[] = {
      {"main", AppPathUrl{"index.html"}, "a window with label `main` already exists"},
      {"a b", AppPathUrl{"index.html"},
       "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`."},
      {"other", CustomSchemeUrl{Url::parse("data:text/html,hi").value()},
       "data URLs are not supported without the `webview-data-url` feature."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts from the valid main settings, so only the label and start address can make a case
    // fail.
    WindowSettings settings = main_settings();
    settings.label = c.label;
    settings.start_url = c.start;
    auto created = shell_->create_window(settings);
    ASSERT_FALSE(created);
    EXPECT_EQ(created.error_message(), c.error);
  }
  EXPECT_EQ(app_.windows.size(), 1u);
}

TEST_F(ShellTest, WindowsAreCreatedOnTheMainThreadOnly) {
  Result<ShellWindow*> created = make_error("not run");
  // The thread is joined before created is read; the call off the main thread fails with the macOS
  // text even on the fake platform.
  std::thread([&] { created = shell_->create_window(main_settings()); }).join();
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error_message(), "Windows can only be created on the main thread on macOS");
}

TEST_F(ShellTest, AnnouncesNewWindowsAndWebViews) {
  FakeWindowRecord& main = open_main();
  // Both listeners are registered on main before the second window exists, so the announcements of
  // that window arrive as delivery scripts in main.
  uint32_t window_id = listen("pellor://window-created", ListenerTarget::any());
  uint32_t webview_id = listen("pellor://webview-created", ListenerTarget::any());
  WindowSettings second = main_settings();
  second.label = "second";
  ASSERT_TRUE(shell_->create_window(second));
  ASSERT_TRUE(app_.run_until([&] { return main.scripts.size() >= 4; }));
  EXPECT_TRUE(saw_script(main, delivery_script("pellor://window-created", R"({"label":"second"})", {window_id})));
  EXPECT_TRUE(saw_script(main, delivery_script("pellor://webview-created", R"({"label":"second"})", {webview_id})));
}

TEST_F(ShellTest, SchemeRequestsAreAnsweredOnTheMainThread) {
  FakeWindowRecord& main = open_main();
  HttpRequest request;
  request.method = "POST";
  // The path is the percent-encoded command plugin:app|version; the callback and error ids and the
  // process invoke key travel in headers.
  request.url = "ipc://localhost/plugin%3Aapp%7Cversion";
  request.headers.add("Content-Type", "application/json");
  request.headers.add("Origin", "https://studio.test");
  request.headers.add("Pellor-Callback", "1");
  request.headers.add("Pellor-Error", "2");
  request.headers.add("Pellor-Invoke-Key", *process_invoke_key());
  request.body = bytes("{}");

  std::optional<HttpResponse> answer;
  std::thread::id answered_on;
  scheme_handler(main, "ipc")(request, platform::SchemeResponder([&](HttpResponse response) {
    answered_on = std::this_thread::get_id();
    answer = std::move(response);
  }));
  // The responder is awaited through the loop; answered_on then shows it ran on the test thread,
  // the fake's main thread.
  ASSERT_TRUE(app_.run_until([&] { return answer.has_value(); }));
  EXPECT_EQ(answered_on, std::this_thread::get_id());
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(answer->headers.get("Pellor-Response"), "ok");
  EXPECT_EQ(text(answer->body), "\"1.0.9\"");
}

TEST_F(ShellTest, PostedMessagesAreAnsweredByScriptInTheirWebView) {
  FakeWindowRecord& main = open_main();
  const std::string key = *process_invoke_key();
  // Sends the JSON form of a call, carrying the invoke key, with the page's address as its origin.
  auto post = [&](std::string_view command, uint32_t callback, uint32_t error) {
    Json message{{"cmd", command}, {"callback", callback}, {"error", error}, {"payload", Json::object()},
                 {"__PELLOR_INVOKE_KEY__", key}};
    main.webview.ipc_message_handler(message.dump(), "https://studio.test/?v=3");
  };
  post("plugin:app|name", 5, 6);
  post("plugin:window|title", 7, 8);
  // There is no window module, so error callback 8 gets the not-found text while callback 5 gets
  // the name.
  const std::string name_answer = callback_script(5, "\"corvane-studio\"");
  const std::string missing_module = callback_script(8, "\"plugin window not found\"");
  ASSERT_TRUE(app_.run_until([&] { return saw_script(main, name_answer) && saw_script(main, missing_module); }));
  // Every evaluated script, both answers included, ran on the test thread.
  for (auto thread : main.script_threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(ShellTest, AppSchemeServesTheEmptyAssetTable) {
  FakeWindowRecord& main = open_main();
  HttpRequest request;
  request.method = "GET";
  request.url = "pellor://localhost/";
  std::optional<HttpResponse> answer;
  scheme_handler(main, "pellor")(request, platform::SchemeResponder([&](HttpResponse r) { answer = std::move(r); }));
  ASSERT_TRUE(answer);
  // The asset table is empty, so the root path's index.html is not found; the answer is a 500,
  // given synchronously with no loop run.
  EXPECT_EQ(answer->status, 500);
  EXPECT_EQ(text(answer->body), "asset not found: index.html");
}

TEST_F(ShellTest, ScriptsKeepTheirCallOrderAcrossThreads) {
  FakeWindowRecord& main = open_main();
  // An unknown label gives a false result and queues nothing.
  EXPECT_FALSE(shell_->evaluate_script("nope", "1"));
  std::thread worker([&] {
    // Off the main thread each call is queued, so none has run by the time the worker joins.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(shell_->evaluate_script("main", "s" + std::to_string(i)));
  });
  worker.join();
  EXPECT_TRUE(main.scripts.empty());  // nothing runs off the loop
  // A script asked for on the main thread waits behind the queued ones...
  ASSERT_TRUE(shell_->evaluate_script("main", "m1"));
  EXPECT_TRUE(main.scripts.empty());
  ASSERT_TRUE(app_.run_until([&] { return main.scripts.size() == 51; }));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(main.scripts[i], "s" + std::to_string(i));
  EXPECT_EQ(main.scripts[50], "m1");
  // ...and runs at once when nothing is waiting.
  ASSERT_TRUE(shell_->evaluate_script("main", "m2"));
  ASSERT_EQ(main.scripts.size(), 52u);
  EXPECT_EQ(main.scripts[51], "m2");
}

TEST_F(ShellTest, WindowEventsReachListenersOfThatWindow) {
  FakeWindowRecord& main = open_main();
  const ListenerTarget mine = ListenerTarget::labelled(ListenerTarget::Kind::WebviewWindow, "main");
  uint32_t resize = listen("pellor://resize", mine);
  uint32_t moved = listen("pellor://move", mine);
  uint32_t focus = listen("pellor://focus", mine);
  uint32_t scale = listen("pellor://scale-change", mine);
  uint32_t theme = listen("pellor://theme-changed", mine);
  // Each observer call becomes a delivery to listeners aimed at this web view window; payload keys
  // appear in alphabetical order, for example height before width, and focus carries null.
  main.observer->on_resized({1024, 768});
  main.observer->on_moved({-5, 40});
  main.observer->on_focus_changed(true);
  main.observer->on_scale_changed(2.0, {1600, 1200});
  main.observer->on_theme_changed(platform::Theme::Dark);
  const std::string expected[] = {
      delivery_script("pellor://resize", R"({"height":768,"width":1024})", {resize}),
      delivery_script("pellor://move", R"({"x":-5,"y":40})", {moved}),
      delivery_script("pellor://focus", "null", {focus}),
      delivery_script("pellor://scale-change", R"({"scaleFactor":2.0,"size":{"height":1200,"width":1600}})", {scale}),
      delivery_script("pellor://theme-changed", R"("dark")", {theme}),
  };
  ASSERT_TRUE(app_.run_until([&] {
    return std::all_of(std::begin(expected), std::end(expected), [&](const auto& s) { return saw_script(main, s); });
  })) << ::testing::PrintToString(main.scripts);
}

// One close scenario: the listener to register first, if any, and whether the window should stay
// open.
struct CloseCase {
  const char* name;
  std::optional<ListenerTarget> listener;
  bool held;
};

class CloseRequestTest : public ShellTest, public ::testing::WithParamInterface<CloseCase> {};

// A Window or WebviewWindow listener labelled main keeps the window open and receives the request.
// Any other target, or none, lets the close go ahead: destroy is called, the window is removed
// and, being the last one, the app quits once.
TEST_P(CloseRequestTest, OnlyAListenerAimedAtTheWindowHoldsTheClose) {
  FakeWindowRecord& main = open_main();
  uint32_t id = 0;
  if (GetParam().listener) id = listen("pellor://close-requested", *GetParam().listener);
  main.observer->on_close_requested();
  if (GetParam().held) {
    EXPECT_FALSE(main.destroy_called);
    EXPECT_TRUE(main.alive);
    EXPECT_EQ(app_.quit_calls, 0);
    ASSERT_TRUE(app_.run_until([&] { return saw_script(main, delivery_script("pellor://close-requested", "null", {id})); }));
    EXPECT_TRUE(shell_->windows().has_window("main"));
  } else {
    // The last window is gone: the loop ends with 0.
    EXPECT_TRUE(main.destroy_called);
    EXPECT_FALSE(shell_->windows().has_window("main"));
    EXPECT_FALSE(shell_->window_label_of("main"));
    EXPECT_EQ(app_.quit_calls, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CloseRequestTest,
    ::testing::Values(
        CloseCase{"Window", ListenerTarget::labelled(ListenerTarget::Kind::Window, "main"), true},
        CloseCase{"WebviewWindow", ListenerTarget::labelled(ListenerTarget::Kind::WebviewWindow, "main"), true},
        CloseCase{"OtherWindow", ListenerTarget::labelled(ListenerTarget::Kind::Window, "other"), false},
        CloseCase{"AnyLabel", ListenerTarget::labelled(ListenerTarget::Kind::AnyLabel, "main"), false},
        CloseCase{"Any", ListenerTarget::any(), false}, CloseCase{"None", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, QuittingProducesNoWindowEventsAndReleasesTheWindows) {
  uint32_t close_id = 0, destroyed_id = 0;
  // The listeners are registered inside run before the quit request, so any close or destroyed
  // event would still reach the open window.
  app_.while_running = [&](FakeApplication& app) {
    close_id = listen("pellor://close-requested", ListenerTarget::any());
    destroyed_id = listen("pellor://destroyed", ListenerTarget::any());
    app.observer->on_quit_requested();
    // Whatever the quit emitted would reach the still-open window now.
    app.run_until([] { return false; }, std::chrono::milliseconds(50));
  };
  EXPECT_EQ(shell_->run(setup_hook), 0);
  FakeWindowRecord& main = *app_.windows.at(0);
  // Quitting releases the window, whose destructor clears alive, but destroy is never called and
  // neither event script is sent.
  EXPECT_FALSE(main.destroy_called);
  EXPECT_FALSE(main.alive);
  EXPECT_FALSE(saw_script(main, delivery_script("pellor://close-requested", "null", {close_id})));
  EXPECT_FALSE(saw_script(main, delivery_script("pellor://destroyed", "null", {destroyed_id})));
  EXPECT_EQ(app_.quit_calls, 1);
}

TEST_F(ShellTest, SetupRunsOnceAndTheHookSeesTheWindows) {
  int hook_calls = 0;
  // A second on_launch from inside run must not run setup again, and the hook already sees the
  // main window.
  app_.while_running = [&](FakeApplication& app) {
    app.observer->on_launch();  // a second launch report changes nothing
    app.observer->on_quit_requested();
  };
  EXPECT_EQ(shell_->run([&](Shell& shell) {
    ++hook_calls;
    EXPECT_EQ(shell.windows().window_labels(), std::vector<std::string>{"main"});
    return Status{};
  }),
            0);
  EXPECT_EQ(hook_calls, 1);
  // Only one window record exists, so the configured windows were opened once.
  EXPECT_EQ(app_.windows.size(), 1u);
}

}  // namespace
}  // namespace corvane
