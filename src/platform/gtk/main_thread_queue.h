#pragma once
// Tasks from any thread, run on the GLib main context in posting order.
// One idle source drains the whole queue, so two posts can never overtake
// each other the way separately attached sources might.
#include <glib.h>

#include <deque>
#include <functional>
#include <mutex>

namespace corvane::gtk {

class MainThreadQueue {
 public:
  explicit MainThreadQueue(GMainContext* context) : context_(context) {}
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;
  ~MainThreadQueue();

  void post(std::function<void()> task);
  // Runs `task` now if nothing is queued; false (task not run) otherwise.
  // Main thread only: a task run now cannot overtake an earlier post.
  bool run_if_idle(const std::function<void()>& task);

 private:
  static gboolean drain(gpointer self);

  GMainContext* context_;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool scheduled_ = false;
  GSource* source_ = nullptr;
};

}  // namespace corvane::gtk
