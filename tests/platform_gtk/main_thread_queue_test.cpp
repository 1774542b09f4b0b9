/*
 * Tests MainThreadQueue, which accepts tasks from any thread and runs them on a given GMainContext
 * in posting order, and its run_if_idle, which runs a task at once only when nothing is queued.
 * Each test makes its own context and iterates it by hand on the test thread, which therefore acts
 * as the loop thread. The queue is destroyed before its context is unreferenced.
 */
#include "platform/gtk/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane::gtk {
namespace {

// Iterates `context` until `done` or a deadline.
bool iterate_until(GMainContext* context, const std::function<bool()>& done) {
  // Gives up after five seconds, so a lost task fails the test instead of hanging it; iteration
  // does not block, and each round sleeps 100 µs.
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!done()) {
    if (g_get_monotonic_time() > deadline) return false;
    g_main_context_iteration(context, FALSE);
    g_usleep(100);
  }
  return true;
}

TEST(MainThreadQueue, RunsEveryTaskOnTheLoopInPostingOrder) {
  GMainContext* context = g_main_context_new();
  const std::thread::id loop_thread = std::this_thread::get_id();
  {
    MainThreadQueue queue(context);
    // 4 threads posting 500 tasks each make 2000 tasks.
    constexpr int kThreads = 4, kTasks = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<int> order;  // global order, by a counter each poster holds
    std::atomic<int> posted{0};
    std::atomic<bool> wrong_thread{false};
    std::mutex post_mutex;
    int next = 0;

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
      posters.emplace_back([&, t] {
        for (int i = 0; i < kTasks; ++i) {
          // Hold a lock across numbering and posting so the global posting
          // order is known.
          std::lock_guard lock(post_mutex);
          // Numbers are taken under the same lock as post, so they match posting order and order
          // must read 0 through 1999.
          int number = next++;
          queue.post([&, t, i, number] {
            // Tasks only touch seen and order while the context is iterated on the test thread,
            // and wrong_thread records any task run elsewhere.
            if (std::this_thread::get_id() != loop_thread) wrong_thread = true;
            seen[t].push_back(i);
            order.push_back(number);
          });
          ++posted;
        }
      });
    for (auto& p : posters) p.join();
    // Nothing runs until the context is iterated; the posters have joined, so all 2000 tasks are
    // already queued.
    ASSERT_TRUE(iterate_until(context, [&] { return int(order.size()) == kThreads * kTasks; }));
    EXPECT_FALSE(wrong_thread);
    for (int n = 0; n < kThreads * kTasks; ++n) ASSERT_EQ(order[n], n);
    for (const auto& per_thread : seen) ASSERT_EQ(per_thread.size(), size_t(kTasks));

    // A task may post more; they run after it, still in order.
    std::vector<int> nested;
    queue.post([&] {
      nested.push_back(1);
      // The inner post goes behind the task that is running, so 3 lands after 2.
      queue.post([&] { nested.push_back(3); });
      nested.push_back(2);
    });
    ASSERT_TRUE(iterate_until(context, [&] { return nested.size() == 3; }));
    EXPECT_EQ(nested, (std::vector<int>{1, 2, 3}));
  }
  g_main_context_unref(context);
}

TEST(MainThreadQueue, RunsAtOnceOnlyWhenNothingIsQueued) {
  GMainContext* context = g_main_context_new();
  {
    MainThreadQueue queue(context);
    std::vector<int> order;
    // With an empty queue the task runs inside the call, before run_if_idle returns.
    EXPECT_TRUE(queue.run_if_idle([&] { order.push_back(1); }));
    EXPECT_EQ(order, (std::vector<int>{1}));

    queue.post([&] { order.push_back(2); });
    EXPECT_FALSE(queue.run_if_idle([&] { order.push_back(99); }));  // would overtake 2
    EXPECT_EQ(order, (std::vector<int>{1}));
    ASSERT_TRUE(iterate_until(context, [&] { return order.size() == 2; }));

    // From inside a drained task, with nothing left behind it.
    queue.post([&] {
      order.push_back(3);
      EXPECT_TRUE(queue.run_if_idle([&] { order.push_back(4); }));
    });
    ASSERT_TRUE(iterate_until(context, [&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  }
  g_main_context_unref(context);
}

}  // namespace
}  // namespace corvane::gtk
