/*
 * Keeps the open windows in insertion order behind a mutex, looks them up by window label or web
 * view label, and hands ownership to the caller when one window is taken out or all are cleared.
 */
#include "shell/window_registry.h"

#include <algorithm>

namespace corvane {

bool WindowRegistry::has_window(std::string_view label) const { return find_window(label) != nullptr; }

bool WindowRegistry::has_webview(std::string_view webview_label) const {
  return find_by_webview(webview_label) != nullptr;
}

// A linear scan that returns the first match; the pointer stays owned by the registry and is valid
// only until that window is taken.
ShellWindow* WindowRegistry::find_window(std::string_view label) const {
  std::lock_guard lock(mutex_);
  for (const auto& w : windows_)
    if (w->label == label) return w.get();
  return nullptr;
}

ShellWindow* WindowRegistry::find_by_webview(std::string_view webview_label) const {
  std::lock_guard lock(mutex_);
  for (const auto& w : windows_)
    if (w->webview_label == webview_label) return w.get();
  return nullptr;
}

std::optional<std::string> WindowRegistry::window_label_of(std::string_view webview_label) const {
  std::lock_guard lock(mutex_);
  if (const ShellWindow* w = find_by_webview(webview_label)) return w->label;
  return std::nullopt;
}

void WindowRegistry::insert(std::unique_ptr<ShellWindow> window) {
  std::lock_guard lock(mutex_);
  windows_.push_back(std::move(window));
}

// Moves ownership of the first window with that label to the caller, or returns null when none
// matches; the remaining windows keep their order.
std::unique_ptr<ShellWindow> WindowRegistry::take(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->label == label; });
  if (it == windows_.end()) return nullptr;
  auto window = std::move(*it);
  windows_.erase(it);
  return window;
}

std::vector<std::unique_ptr<ShellWindow>> WindowRegistry::take_all() {
  std::lock_guard lock(mutex_);
  // Leaves the registry empty and gives back every window at once, in insertion order.
  return std::exchange(windows_, {});
}

bool WindowRegistry::empty() const {
  std::lock_guard lock(mutex_);
  return windows_.empty();
}

std::vector<std::string> WindowRegistry::window_labels() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> labels;
  for (const auto& w : windows_) labels.push_back(w->label);
  return labels;
}

// Labels come out in insertion order, one per window.
std::vector<std::string> WindowRegistry::webview_labels() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> labels;
  for (const auto& w : windows_) labels.push_back(w->webview_label);
  return labels;
}

void WindowRegistry::with_webview_labels(const std::function<void(const std::vector<std::string>&)>& fn) const {
  std::lock_guard lock(mutex_);
  fn(webview_labels());
}

}  // namespace corvane
