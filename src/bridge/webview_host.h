#pragma once
// What the page bridge needs of the shell's web views. The GTK backend
// implements it for real; unit tests use an in-memory recorder.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace corvane {

class WebViewHost {
 public:
  virtual ~WebViewHost() = default;

  // Hands `script` to the web view's thread for evaluation in its main frame.
  // Callable from any thread; scripts of one web view run in call order.
  // Fails (with a text) when no web view has that label.
  virtual Status evaluate_script(std::string_view webview_label, std::string script) = 0;

  // Label of the window holding the web view, if it is open.
  virtual std::optional<std::string> window_label_of(std::string_view webview_label) const = 0;

  // Runs `fn` while holding the table of open web views, with their labels.
  // Emission takes this before the listener registry lock.
  virtual void with_webview_labels(const std::function<void(const std::vector<std::string>&)>& fn) const = 0;

  // Queues `task` on the main (UI) thread; tasks run in posting order.
  virtual void post_to_main(std::function<void()> task) = 0;

  // True on the main (UI) thread, where an answer can be finished at once.
  virtual bool on_main_thread() const { return false; }
};

}  // namespace corvane
