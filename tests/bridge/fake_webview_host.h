#pragma once
// An in-memory WebViewHost: records every script handed to a web view and
// holds posted main-thread tasks until the test runs them.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bridge/task_runtime.h"
#include "bridge/webview_host.h"

namespace corvane::testing {

class FakeWebViewHost : public WebViewHost {
 public:
  FakeWebViewHost() { open("main", "main"); }

  void open(std::string webview, std::string window) {
    std::lock_guard lock(table_mutex_);
    windows_[std::move(webview)] = std::move(window);
  }
  void close(const std::string& webview) {
    std::lock_guard lock(table_mutex_);
    windows_.erase(webview);
  }
  // Web views whose script evaluation fails from now on.
  void refuse_scripts(std::string webview) {
    std::lock_guard lock(script_mutex_);
    refusing_.insert(std::move(webview));
  }

  Status evaluate_script(std::string_view webview_label, std::string script) override {
    {
      std::lock_guard lock(table_mutex_);
      if (!windows_.count(std::string(webview_label))) return make_error("no web view " + std::string(webview_label));
    }
    std::lock_guard lock(script_mutex_);
    if (refusing_.count(std::string(webview_label))) return make_error("evaluation refused");
    scripts_.emplace_back(std::string(webview_label), std::move(script));
    return {};
  }

  std::optional<std::string> window_label_of(std::string_view webview_label) const override {
    std::lock_guard lock(table_mutex_);
    auto it = windows_.find(std::string(webview_label));
    if (it == windows_.end()) return std::nullopt;
    return it->second;
  }

  void with_webview_labels(const std::function<void(const std::vector<std::string>&)>& fn) const override {
    std::vector<std::string> labels;
    std::lock_guard lock(table_mutex_);
    for (const auto& [webview, window] : windows_) labels.push_back(webview);
    fn(labels);
  }

  // Whether the calling thread counts as the web view's own.
  void set_on_main_thread(bool on_main) { on_main_thread_ = on_main; }
  bool on_main_thread() const override { return on_main_thread_; }

  void post_to_main(std::function<void()> task) override {
    std::lock_guard lock(script_mutex_);
    posted_.push_back(std::move(task));
  }

  // Runs posted tasks in posting order; answers how many ran.
  size_t run_posted() {
    size_t count = 0;
    while (true) {
      std::function<void()> task;
      {
        std::lock_guard lock(script_mutex_);
        if (posted_.empty()) return count;
        task = std::move(posted_.front());
        posted_.pop_front();
      }
      task();
      ++count;
    }
  }

  std::vector<std::pair<std::string, std::string>> scripts() const {
    std::lock_guard lock(script_mutex_);
    return scripts_;
  }
  std::vector<std::string> scripts_of(const std::string& webview) const {
    std::vector<std::string> out;
    for (auto& [label, script] : scripts())
      if (label == webview) out.push_back(script);
    return out;
  }
  void clear_scripts() {
    std::lock_guard lock(script_mutex_);
    scripts_.clear();
  }

 private:
  // Recursive: emission evaluates scripts while it holds the table.
  mutable std::recursive_mutex table_mutex_;
  mutable std::mutex script_mutex_;
  std::map<std::string, std::string> windows_;
  std::set<std::string> refusing_;
  std::vector<std::pair<std::string, std::string>> scripts_;
  std::deque<std::function<void()>> posted_;
  std::atomic<bool> on_main_thread_{false};
};

// Keeps posted tasks until the test runs them, so a test sees what happens
// before and after a command runs.
class ManualRuntime : public TaskRuntime {
 public:
  void post(std::function<void()> task) override { tasks_.push_back(std::move(task)); }
  size_t pending() const { return tasks_.size(); }
  void run_all() {
    while (!tasks_.empty()) {
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      task();
    }
  }

 private:
  std::deque<std::function<void()>> tasks_;
};

}  // namespace corvane::testing
