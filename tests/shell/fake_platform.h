/*
 * Provides the fake platform that the shell tests run on. FakeApplication implements
 * platform::Application with a task deque guarded by a mutex and a condition variable; tasks run
 * only when the test calls run, run_pending or run_until. Each FakeWindow it creates writes into a
 * FakeWindowRecord that the application's windows list also holds, so a test can read what
 * happened after the window object is gone. run calls on_launch, then the optional while_running
 * hook, then drains tasks until quit is called. run_on_main runs a task at once only on the
 * creating thread with an empty queue, keeping it behind any tasks already posted.
 */
#pragma once
// An in-memory platform: windows that record what the shell asked of them,
// and a loop the test drives. The thread that creates the application is its
// main thread.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace corvane::testing {

// What one window was created with and what happened to it. Outlives the window.
struct FakeWindowRecord {
  platform::NativeWindowOptions window;
  platform::WebViewOptions webview;
  platform::WindowObserver* observer = nullptr;  // valid while `alive`
  std::vector<std::string> scripts;               // evaluated, in order
  // The thread of each evaluate_script call, kept index for index with scripts.
  std::vector<std::thread::id> script_threads;
  // Cleared by the FakeWindow destructor.
  bool alive = true;
  // Set only by destroy, so a test can tell an explicit destroy from the window merely being
  // released.
  bool destroy_called = false;
  // Returned by every size query; nothing in the fake changes it.
  platform::PhysicalSize size{800, 600};
  // Reported as the web view's current address.
  std::string url = "https://studio.test/?v=3";
};

class FakeWindow final : public platform::NativeWindow {
 public:
  explicit FakeWindow(std::shared_ptr<FakeWindowRecord> record) : record_(std::move(record)) {}
  // Marks the record even when destroy was never called, for example when the shell simply drops
  // the window.
  ~FakeWindow() override { record_->alive = false; }

  // Every state query returns a fixed value, so tests see one focused, visible, 800x600 window at
  // the origin.
  platform::PhysicalSize inner_size() const override { return record_->size; }
  platform::PhysicalSize outer_size() const override { return record_->size; }
  platform::PhysicalPosition inner_position() const override { return {}; }
  platform::PhysicalPosition outer_position() const override { return {}; }
  double scale_factor() const override { return 1; }
  bool is_maximized() const override { return false; }
  bool is_minimized() const override { return false; }
  bool is_fullscreen() const override { return false; }
  bool is_focused() const override { return true; }
  bool is_visible() const override { return true; }
  bool is_decorated() const override { return true; }
  bool is_resizable() const override { return true; }
  bool is_maximizable() const override { return true; }
  bool is_minimizable() const override { return true; }
  bool is_closable() const override { return true; }
  bool is_enabled() const override { return true; }
  bool is_always_on_top() const override { return false; }
  std::string title() const override { return record_->window.title; }
  platform::Theme theme() const override { return platform::Theme::Light; }
  std::optional<platform::Monitor> current_monitor() const override { return std::nullopt; }
  void set_maximized(bool) override {}

  // Like a real window system: the window reports its end while it closes.
  void destroy() override {
    record_->destroy_called = true;
    // The observer is called synchronously inside destroy, so it must still be valid at this
    // point.
    record_->observer->on_destroyed();
  }

  void evaluate_script(std::string script) override {
    // Records the script and the calling thread only; nothing is executed.
    record_->scripts.push_back(std::move(script));
    record_->script_threads.push_back(std::this_thread::get_id());
  }
  std::string webview_url() const override { return record_->url; }
  platform::PhysicalPosition webview_position() const override { return {}; }
  platform::PhysicalSize webview_size() const override { return record_->size; }

 private:
  std::shared_ptr<FakeWindowRecord> record_;
};

class FakeApplication final : public platform::Application {
 public:
  using Clock = std::chrono::steady_clock;

  // Runs inside run(), right after on_launch, unless the launch already quit.
  std::function<void(FakeApplication&)> while_running;
  // When set, window creation fails with this text.
  std::string fail_window_creation;

  std::vector<std::shared_ptr<FakeWindowRecord>> windows;
  platform::ApplicationObserver* observer = nullptr;
  // Counts every quit call, repeats included.
  int quit_calls = 0;
  int immediate_runs = 0;  // run_on_main tasks that ran at once
  // Set when run waited ten seconds for a task without being asked to quit.
  bool loop_timed_out = false;

  // Keeps the observer so tests can call it later. If on_launch already quit, the hook is skipped
  // and no loop runs; the result is the last quit status, or -1 after ten seconds with no task.
  int run(platform::ApplicationObserver& o) override {
    observer = &o;
    o.on_launch();
    if (!quitting_ && while_running) while_running(*this);
    while (!quitting_) {
      if (!run_pending(std::chrono::seconds(10))) {
        loop_timed_out = true;
        return -1;
      }
    }
    return status_;
  }

  void quit(int status) override {
    ++quit_calls;
    status_ = status;
    quitting_ = true;
  }
  bool quitting() const { return quitting_; }

  void post_to_main(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    // Tasks queue in arrival order; the notify wakes a run_pending waiting on another thread.
    tasks_.push_back(std::move(task));
    wake_.notify_all();
  }
  void run_on_main(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      // Off the creating thread, or while earlier tasks wait, the task is queued instead, so it
      // cannot overtake them.
      if (!is_main_thread() || !tasks_.empty()) {
        tasks_.push_back(std::move(task));
        wake_.notify_all();
        return;
      }
    }
    // The task runs after the lock is released, so it may post or call run_on_main itself without
    // deadlocking.
    ++immediate_runs;
    task();
  }
  bool is_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

  Result<std::unique_ptr<platform::NativeWindow>> create_window(const platform::NativeWindowOptions& window,
                                                                platform::WebViewOptions webview,
                                                                platform::WindowObserver& o) override {
    // Any non-empty fail_window_creation makes creation fail with exactly that text.
    if (!fail_window_creation.empty()) return make_error(fail_window_creation);
    auto record = std::make_shared<FakeWindowRecord>();
    record->window = window;
    record->webview = std::move(webview);
    record->observer = &o;
    // The record kept here outlives the FakeWindow returned below.
    windows.push_back(record);
    return std::unique_ptr<platform::NativeWindow>(std::make_unique<FakeWindow>(record));
  }

  std::vector<platform::Monitor> available_monitors() const override { return {}; }
  std::optional<platform::Monitor> primary_monitor() const override { return std::nullopt; }
  Result<platform::CursorPosition> cursor_position() const override { return platform::CursorPosition{}; }

  // Runs posted tasks, waiting up to `timeout` for the first; false if none came.
  bool run_pending(std::chrono::milliseconds timeout) {
    std::deque<std::function<void()>> batch;
    {
      std::unique_lock lock(mutex_);
      // The predicate guards against spurious wakeups and lets tasks already queued pass without
      // waiting.
      if (!wake_.wait_for(lock, timeout, [&] { return !tasks_.empty(); })) return false;
      // Takes the whole queue at once; tasks posted while this batch runs land in the emptied
      // deque and wait for the next call.
      batch.swap(tasks_);
    }
    // Tasks run with the mutex released, so they can post more.
    for (auto& task : batch) task();
    return true;
  }

  // Runs posted tasks until `done` holds; false after `timeout`.
  bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto deadline = Clock::now() + timeout;
    while (!done()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      // Stops once the deadline passes; each wait lasts at most 50 ms, so done is rechecked often.
      if (left.count() <= 0) return false;
      run_pending(std::min(left, std::chrono::milliseconds(50)));
    }
    return true;
  }

 private:
  // Fixed when the application is constructed, which makes the constructing thread the main
  // thread.
  std::thread::id main_thread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  int status_ = 0;
  bool quitting_ = false;
};

}  // namespace corvane::testing
