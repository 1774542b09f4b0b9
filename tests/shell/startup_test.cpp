// Start-up as a whole: the context thread, the failure reports and exit
// statuses, and the run loop's ends.
#include <gtest/gtest.h>
#include <pthread.h>

#include <sstream>
#include <thread>

#include "fake_platform.h"
#include "shell/context_thread.h"
#include "shell/run_shell.h"

namespace corvane {
namespace {

using testing::FakeApplication;

// The default context builder, which succeeds. Tests of context failures replace
// parts.build_context instead.
Result<AppContext> test_context() { return build_context("studio.test"); }

// Start-up with a fake application that the test can reach.
struct Startup {
  // Set when create_application runs, so tests can prove that start-up stopped before the
  // application was made.
  bool application_created = false;
  // Collects everything run_shell reports, so tests can compare the exact text.
  std::ostringstream report;
  StartupParts parts;
  // Copied into the fake when it is created, so it must be set before run().
  std::function<void(FakeApplication&)> while_running;

  Startup() {
    parts.build_context = test_context;
    // The lambda captures this, so a Startup must not be moved or copied after construction, or
    // the lambda would still point at the old object.
    parts.create_application = [this]() -> Result<std::unique_ptr<platform::Application>> {
      application_created = true;
      auto fake = std::make_unique<FakeApplication>();
      fake->while_running = while_running;
      return std::unique_ptr<platform::Application>(std::move(fake));
    };
  }
  // Returns run_shell's exit status, which is 0 or 101 in these tests.
  int run() { return run_shell(parts, report); }
};

TEST(ContextThread, IsNamedAndHasAnEightMebibyteStack) {
  std::string name;
  size_t stack = 0;
  std::thread::id thread;
  std::ostringstream report;
  // The callback runs on the thread that build_context_on_thread starts, and records that thread's
  // name, stack size and id for the checks below.
  auto outcome = build_context_on_thread(
      [&]() -> Result<AppContext> {
        char buffer[64] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
        thread = std::this_thread::get_id();
        return test_context();
      },
      report);
  ASSERT_TRUE(std::holds_alternative<AppContext>(outcome));
  // Linux keeps the first 15 bytes of the name.
  EXPECT_EQ(name, std::string(kContextThreadName.substr(0, 15)));
  // Only a lower bound is checked: 8 MiB is 8 * 1024 * 1024 = 8388608 bytes.
  EXPECT_GE(stack, size_t{8} * 1024 * 1024);
  // Proves the callback ran on a separate thread, not on the caller's.
  EXPECT_NE(thread, std::this_thread::get_id());
  // A successful build reports nothing.
  EXPECT_EQ(report.str(), "");
}

TEST(ContextThread, NamesWithTheLongestAcceptedPrefix) {
  std::string set;
  // Each name is set on a fresh thread, so the test thread keeps its own name. The call returns
  // the name it actually applied.
  std::thread([&] { set = set_current_thread_name("short"); }).join();
  EXPECT_EQ(set, "short");
  std::thread([&] { set = set_current_thread_name(kContextThreadName); }).join();
  // The long constant is cut to its first 15 bytes, the same prefix the previous test reads back.
  EXPECT_EQ(set, "generated pello");
}

TEST(Startup, ContextFailureReportsTwiceAndExits101WithoutAssembling) {
  Startup s;
  s.parts.build_context = []() -> Result<AppContext> { return make_error("version does not parse"); };
  // A failed context gives exit status 101 and two report lines: the thread's failure with the
  // error text, then the panic line.
  EXPECT_EQ(s.run(), 101);
  EXPECT_EQ(s.report.str(),
            "thread 'generated pellor context creation' failed: version does not parse\n"
            "the generated Pellor `Context` panicked during creation\n");
  EXPECT_FALSE(s.application_created);
}

TEST(Startup, ContextThreadThatThrowsIsAFailureToo) {
  Startup s;
  // An exception from the builder counts as a failure just like an error result. Only the tail of
  // the report is checked: the exception text followed by the panic line.
  s.parts.build_context = []() -> Result<AppContext> { throw std::runtime_error("boom"); };
  EXPECT_EQ(s.run(), 101);
  EXPECT_NE(s.report.str().find("boom\nthe generated Pellor `Context` panicked during creation\n"), std::string::npos);
}

TEST(Startup, ThreadThatCannotStartExits101) {
  Startup s;
  s.parts.context_stack_bytes = size_t{1} << 62;  // no system gives a thread this much
  EXPECT_EQ(s.run(), 101);
  // rfind from position 0 is a prefix test. It returns 0 only when the report starts with the
  // thread-creation message.
  EXPECT_EQ(s.report.str().rfind("unable to create thread with 8MiB stack: ", 0), 0u) << s.report.str();
  EXPECT_FALSE(s.application_created);
}

TEST(Startup, NativeApplicationFailureExits101) {
  Startup s;
  s.parts.create_application = []() -> Result<std::unique_ptr<platform::Application>> {
    return make_error("cannot open display");
  };
  EXPECT_EQ(s.run(), 101);
  EXPECT_EQ(s.report.str(), "error while running pellor application: cannot open display\n");
}

TEST(Startup, MainWindowFailureEndsSetupWith101) {
  Startup s;
  bool hook_ran = false;
  s.parts.setup_hook = [&](Shell&) {
    hook_ran = true;
    return Status{};
  };
  s.parts.create_application = [&]() -> Result<std::unique_ptr<platform::Application>> {
    auto fake = std::make_unique<FakeApplication>();
    // The fake refuses to create windows, so building the configured windows fails before the
    // setup hook, and hook_ran stays false.
    fake->fail_window_creation = "Couldn't create `GtkWindow`";
    return std::unique_ptr<platform::Application>(std::move(fake));
  };
  EXPECT_EQ(s.run(), 101);
  EXPECT_EQ(s.report.str(), "Failed to setup app: Couldn't create `GtkWindow`\n");
  EXPECT_FALSE(hook_ran);
}

TEST(Startup, SetupHookFailureEndsSetupWith101) {
  Startup s;
  s.parts.setup_hook = [](Shell& shell) {
    // The hook runs after the configured windows exist.
    EXPECT_TRUE(shell.windows().has_window("main"));
    return Status(make_error("boom"));
  };
  EXPECT_EQ(s.run(), 101);
  EXPECT_EQ(s.report.str(), "Failed to setup app: error encountered during setup hook: boom\n");
}

TEST(Startup, AFailureInsideTheLoopIsReportedAfterItAndExits101) {
  Startup s;
  // A throw from the hook, unlike a returned error, is reported as a run failure rather than a
  // setup failure.
  s.parts.setup_hook = [](Shell&) -> Status { throw std::runtime_error("hook exploded"); };
  EXPECT_EQ(s.run(), 101);
  EXPECT_EQ(s.report.str(), "error while running pellor application: hook exploded\n");
}

TEST(Startup, ClosingTheOnlyWindowExitsZero) {
  Startup s;
  // Asks the first window to close. That ends the loop, so run returns 0 with an empty report.
  s.while_running = [](FakeApplication& app) { app.windows.at(0)->observer->on_close_requested(); };
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.report.str(), "");
}

TEST(Startup, QuittingExitsZero) {
  Startup s;
  // A quit request from the application itself also ends the loop with status 0 and no report.
  s.while_running = [](FakeApplication& app) { app.observer->on_quit_requested(); };
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.report.str(), "");
}

}  // namespace
}  // namespace corvane
