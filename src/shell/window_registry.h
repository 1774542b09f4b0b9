#pragma once
// The open windows by label, and their web views by label. Any thread may
// look labels up; windows themselves are only touched on the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_window.h"

namespace corvane {

class WindowRegistry {
 public:
  bool has_window(std::string_view label) const;
  bool has_webview(std::string_view webview_label) const;
  ShellWindow* find_window(std::string_view label) const;
  ShellWindow* find_by_webview(std::string_view webview_label) const;
  std::optional<std::string> window_label_of(std::string_view webview_label) const;

  void insert(std::unique_ptr<ShellWindow> window);
  // Removes and hands back the window; null when there is none.
  std::unique_ptr<ShellWindow> take(std::string_view label);
  std::vector<std::unique_ptr<ShellWindow>> take_all();

  bool empty() const;
  std::vector<std::string> window_labels() const;   // in creation order
  std::vector<std::string> webview_labels() const;  // in creation order

  // Runs `fn` with the web view labels while holding the table, so that
  // nothing opens or closes meanwhile. `fn` may call back into the registry.
  void with_webview_labels(const std::function<void(const std::vector<std::string>&)>& fn) const;

 private:
  mutable std::recursive_mutex mutex_;
  std::vector<std::unique_ptr<ShellWindow>> windows_;
};

}  // namespace corvane
