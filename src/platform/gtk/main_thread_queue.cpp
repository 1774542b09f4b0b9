/*
 * Runs closures posted from any thread on one GMainContext, in posting order. post appends under
 * the mutex and attaches an idle source only when no drain is scheduled. drain takes tasks one at
 * a time and unlocks around each run, so a task may post more work. scheduled_ is cleared only
 * when drain finds the queue empty.
 */
#include "platform/gtk/main_thread_queue.h"

namespace corvane::gtk {

MainThreadQueue::~MainThreadQueue() {
  std::lock_guard lock(mutex_);
  if (source_) {
    g_source_destroy(source_);
    g_source_unref(source_);
  }
}

void MainThreadQueue::post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  // A drain is already pending or running, and it will pick up this task.
  if (scheduled_) return;
  scheduled_ = true;
  if (source_) {
    g_source_unref(source_);
    source_ = nullptr;
  }
  source_ = g_idle_source_new();
  g_source_set_priority(source_, G_PRIORITY_DEFAULT);
  g_source_set_callback(source_, &MainThreadQueue::drain, this, nullptr);
  g_source_attach(source_, context_);
}

bool MainThreadQueue::run_if_idle(const std::function<void()>& task) {
  {
    std::lock_guard lock(mutex_);
    if (!tasks_.empty()) return false;
  }
  task();
  return true;
}

gboolean MainThreadQueue::drain(gpointer data) {
  auto* self = static_cast<MainThreadQueue*>(data);
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(self->mutex_);
      if (self->tasks_.empty()) {
        self->scheduled_ = false;
        return G_SOURCE_REMOVE;
      }
      task = std::move(self->tasks_.front());
      self->tasks_.pop_front();
    }
    task();
  }
}

}  // namespace corvane::gtk
