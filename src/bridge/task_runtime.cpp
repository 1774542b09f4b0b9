#include "bridge/task_runtime.h"

namespace corvane {

ThreadPoolRuntime::ThreadPoolRuntime(size_t threads) {
  if (threads == 0) threads = 1;
  workers_.reserve(threads);
  for (size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

ThreadPoolRuntime::~ThreadPoolRuntime() { shutdown(); }

void ThreadPoolRuntime::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ThreadPoolRuntime::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_)
    if (worker.joinable()) worker.join();
  workers_.clear();
}

void ThreadPoolRuntime::work() {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping and drained
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    // A task's exception must not end the worker (or the process): tasks
    // answer their own errors, anything that escapes is dropped here.
    try {
      task();
    } catch (...) {
    }
  }
}

}  // namespace corvane
