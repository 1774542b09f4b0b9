/*
 * Checks ThreadPoolRuntime in three ways: posted tasks run on pool threads and never on the thread
 * that posted them, a task that throws does not stop later tasks, and tasks posted after shutdown
 * are dropped, with shutdown safe to call twice.
 */
#include "bridge/task_runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

namespace corvane {
namespace {

TEST(ThreadPoolRuntime, RunsEveryTaskOffTheCallingThread) {
  std::atomic<int> ran{0};
  std::mutex mutex;
  std::set<std::thread::id> threads;
  {
    // The inner scope ends the runtime before the counts are read, so every queued task has
    // finished by then.
    ThreadPoolRuntime runtime(2);
    for (int i = 0; i < 200; ++i)
      runtime.post([&] {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        ++ran;
      });
  }  // shutdown drains the queue
  EXPECT_EQ(ran.load(), 200);
  EXPECT_FALSE(threads.count(std::this_thread::get_id()));
  // Two workers give at most two distinct thread ids, however the 200 tasks were spread.
  EXPECT_LE(threads.size(), 2u);
}

TEST(ThreadPoolRuntime, ThrowingTaskDoesNotStopTheWorkers) {
  std::atomic<int> ran{0};
  ThreadPoolRuntime runtime(1);
  runtime.post([] { throw std::runtime_error("boom"); });
  runtime.post([&] { ++ran; });
  runtime.shutdown();
  EXPECT_EQ(ran.load(), 1);
}

TEST(ThreadPoolRuntime, TasksPostedAfterShutdownAreDiscarded) {
  std::atomic<int> ran{0};
  ThreadPoolRuntime runtime(1);
  runtime.shutdown();
  runtime.post([&] { ++ran; });
  // A second shutdown must be harmless.
  runtime.shutdown();
  EXPECT_EQ(ran.load(), 0);
}

}  // namespace
}  // namespace corvane
