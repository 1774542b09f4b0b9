#pragma once
// The shell's end of the command transport: takes requests from the "ipc"
// scheme and the "ipc" message handler, has access decided, hands granted
// ones to their module on the task runtime, and answers over the path the
// request came by.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "bridge/command.h"
#include "bridge/command_module.h"
#include "bridge/http_message.h"
#include "bridge/task_runtime.h"
#include "bridge/webview_host.h"

namespace corvane {

class AccessAuthority;
struct ShellConfig;

// Receives the HTTP answer of an "ipc" scheme request, on the web view's thread.
using SchemeResponder = std::function<void(HttpResponse)>;

class IpcDispatcher {
 public:
  // `diagnostics` takes the invoke-key mismatch line (std::cerr in the app).
  IpcDispatcher(const AccessAuthority& authority, const ShellConfig& config, std::string invoke_key,
                ModuleRegistry modules, WebViewHost& host, TaskRuntime& runtime, std::ostream& diagnostics);

  // Handler of the "ipc" scheme of the web view `webview_label`.
  void serve_ipc_scheme(std::string_view webview_label, const HttpRequest& request, SchemeResponder respond);

  // Handler of the "ipc" script message handler: `frame_url` is the absolute
  // URL of the frame that posted `text`.
  void handle_posted_message(std::string_view webview_label, std::string_view frame_url, std::string_view text);

  // Decides the request and carries the outcome through `responder`: not at
  // all (wrong invoke key), a refusal text, or the module's own answer.
  void dispatch_command(std::string_view webview_label, CommandRequest request, CommandResponder responder);

  const ModuleRegistry& modules() const { return modules_; }
  const std::string& invoke_key() const { return invoke_key_; }

 private:
  // dispatch_command for a web view whose window label is already known.
  void dispatch_in_window(std::string_view webview_label, std::string window_label, CommandRequest request,
                          CommandResponder responder);

  const AccessAuthority& authority_;
  const ShellConfig& config_;
  std::string invoke_key_;
  ModuleRegistry modules_;
  WebViewHost* host_;
  TaskRuntime& runtime_;
  std::ostream& diagnostics_;
};

// The HTTP answer of a handled scheme request: status 200, "Pellor-Response"
// ok/error and the body's content type (access-control headers not included).
HttpResponse scheme_answer(const CommandResponse& response);

// The script that settles the page's promise with `response` on the message path.
std::string script_answer(const CommandResponse& response, uint32_t callback, uint32_t error);

}  // namespace corvane
