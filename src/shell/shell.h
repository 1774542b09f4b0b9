#pragma once
// The assembled shell: the application context, the native application, the
// open windows, the command modules and the page bridge. It decides what
// happens on every window and application event.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/channel_data_queue.h"
#include "bridge/ipc_dispatcher.h"
#include "bridge/page_listener_registry.h"
#include "bridge/task_runtime.h"
#include "bridge/webview_host.h"
#include "config/app_context.h"
#include "platform/platform.h"
#include "shell/menu/app_menu.h"
#include "shell/window_registry.h"

namespace corvane {

inline constexpr std::string_view kDuplicateWindowLabel = "a window with label `{}` already exists";
inline constexpr std::string_view kDuplicateWebviewLabel = "a webview with label `{}` already exists";
inline constexpr std::string_view kInvalidWindowLabel =
    "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.";
inline constexpr std::string_view kWindowOffMainThread = "Windows can only be created on the main thread on macOS";

class Shell final : public WebViewHost, private platform::ApplicationObserver {
 public:
  // The run loop's hook, called once after the configured windows exist.
  using SetupHook = std::function<Status(Shell&)>;

  // `diagnostics` takes the standard-error lines of the shell.
  Shell(AppContext context, platform::Application& app, std::ostream& diagnostics);
  ~Shell() override;

  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Start-up steps 4 to 7: the menu, the command modules in their order, the
  // shared state and the channel module. Fails with the module's error.
  Status assemble();

  // Runs the loop until the last window is gone or the system ends the
  // application; answers the exit status. Setup failures end it with 101.
  int run(SetupHook setup_hook);

  // Creates each configured window whose create_at_start is on, in order;
  // the first failure stops it.
  Status open_configured_windows();
  Result<ShellWindow*> create_window(const WindowSettings& settings);

  // WebViewHost.
  Status evaluate_script(std::string_view webview_label, std::string script) override;
  std::optional<std::string> window_label_of(std::string_view webview_label) const override;
  void with_webview_labels(const std::function<void(const std::vector<std::string>&)>& fn) const override;
  void post_to_main(std::function<void()> task) override;
  bool on_main_thread() const override;

  const AppContext& context() const { return context_; }
  platform::Application& application() { return app_; }
  const WindowRegistry& windows() const { return windows_; }
  PageListenerRegistry& listeners() { return listeners_; }
  AppMenu& app_menu() { return app_menu_; }
  // Null before assemble().
  IpcDispatcher* dispatcher() { return dispatcher_.get(); }
  // Module names in registration order.
  std::vector<std::string> module_names() const;

 private:
  class WindowEvents;

  // ApplicationObserver.
  void on_launch() override;
  void on_quit_requested() override;
  void launch();

  // Runs an event handler; a failure in it ends the loop with 101 and is
  // reported once the loop has returned.
  void guarded(const std::function<void()>& handler);
  void fail_in_loop(std::string what);

  Status run_setup();
  Result<platform::WebViewOptions> webview_options(const std::string& label, const WebViewSettings& settings);

  // Window events, by window label.
  void close_requested(const std::string& label);
  void destroyed(const std::string& label);
  void emit_for_window(const std::string& label, std::string event, const Json& payload);
  void emit_all(std::string event, const Json& payload);
  void page_loaded(const std::string& webview_label, platform::PageLoad event, const std::string& url);

  // Ends the loop with `status` and then releases windows and pages.
  void end(int status);

  AppContext context_;
  platform::Application& app_;
  std::ostream& diagnostics_;
  WindowRegistry windows_;
  AppMenu app_menu_;
  PageListenerRegistry listeners_{*this};
  ChannelDataQueue channel_data_;
  std::unique_ptr<ThreadPoolRuntime> runtime_;
  std::unique_ptr<IpcDispatcher> dispatcher_;
  std::vector<std::string> module_scripts_;
  SetupHook setup_hook_;
  bool setup_done_ = false;
  bool ending_ = false;
  std::optional<std::string> loop_failure_;
};

// The application's own setup hook: nothing to do.
Status setup_hook(Shell& shell);

}  // namespace corvane
