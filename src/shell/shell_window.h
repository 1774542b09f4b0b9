#pragma once
// One open window with its web view.
#include <memory>
#include <string>

#include "platform/platform.h"
#include "shell/webview_settings.h"

namespace corvane {

struct ShellWindow {
  std::string label;          // the window's label
  std::string webview_label;  // its web view's label (the same for a web view filling its window)
  WebViewSettings webview_settings;
  // Declared before `native` so it outlives it: the native window reports to it.
  std::unique_ptr<platform::WindowObserver> events;
  std::unique_ptr<platform::NativeWindow> native;
};

}  // namespace corvane
