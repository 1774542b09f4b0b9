#pragma once
// Where module commands run: off the web view's thread, so a slow command
// never stalls the page or the window.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane {

class TaskRuntime {
 public:
  virtual ~TaskRuntime() = default;
  // Queues `task`; it runs later on one of the runtime's threads.
  virtual void post(std::function<void()> task) = 0;
};

// A fixed set of worker threads taking tasks from one FIFO queue.
//
// Commands here are short and rarely block, and nothing needs timers,
// futures or work stealing, so a few dozen lines over std::thread serve
// better than adding an executor library for it.
class ThreadPoolRuntime final : public TaskRuntime {
 public:
  explicit ThreadPoolRuntime(size_t threads = 2);
  ~ThreadPoolRuntime() override;  // shutdown()

  ThreadPoolRuntime(const ThreadPoolRuntime&) = delete;
  ThreadPoolRuntime& operator=(const ThreadPoolRuntime&) = delete;

  void post(std::function<void()> task) override;

  // Stops taking tasks, lets the workers finish what is already queued and
  // joins them. Tasks posted afterwards are discarded (their requests are
  // then never answered). Idempotent; must not be called from a worker.
  void shutdown();

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace corvane
