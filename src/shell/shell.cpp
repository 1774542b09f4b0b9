/*
 * Runs the application shell. assemble builds the application menu, the command modules and the
 * IPC dispatcher; run hands control to the native loop, whose launch callback opens configured
 * windows and calls the setup hook. Each window gets a WindowEvents observer that turns native
 * events into page events and shell calls. Handlers run through guarded, which records the first
 * exception, ends the loop with 101 and reports after the loop returns. ending_ stops close,
 * destroy and drag-drop handling once an end is requested, and windows_ owns each window until its
 * destroyed event.
 */
#include "shell/shell.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "bridge/app_scheme.h"
#include "bridge/channel_module.h"
#include "bridge/invoke_key.h"
#include "bridge/page_scripts.h"
#include "shell/command_modules.h"
#include "shell/menu/menu_factory.h"
#include "shell/native_window_options.h"
#include "shell/start_address.h"
#include "shell/webview/drag_drop_events.h"
#include "shell/webview/media_capture_policy.h"
#include "shell/webview/navigation_decision.h"
#include "util/label.h"

namespace corvane {
namespace {

// Replaces only the first "{}" with the label, and text without one is returned unchanged; e.g.
// "label `{}` exists" with "main" gives "label `main` exists".
std::string fill_label(std::string_view text, std::string_view label) {
  std::string out(text);
  if (auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, label);
  return out;
}

Json size_json(platform::PhysicalSize size) { return Json{{"width", size.width}, {"height", size.height}}; }

}  // namespace

// Forwards one window's native events to the shell under its label.
class Shell::WindowEvents final : public platform::WindowObserver {
 public:
  WindowEvents(Shell& shell, std::string label, std::string webview_label)
      : shell_(shell), label_(std::move(label)), webview_label_(std::move(webview_label)) {}

  void on_close_requested() override {
    shell_.guarded([&] { shell_.close_requested(label_); });
  }
  void on_destroyed() override {
    // The shell releases this object while handling the event: pass a copy.
    std::string label = label_;
    Shell& shell = shell_;
    shell.guarded([&] { shell.destroyed(label); });
  }
  void on_resized(platform::PhysicalSize size) override { emit("pellor://resize", size_json(size)); }
  void on_moved(platform::PhysicalPosition p) override { emit("pellor://move", Json{{"x", p.x}, {"y", p.y}}); }
  // Focus and blur carry no payload.
  void on_focus_changed(bool focused) override { emit(focused ? "pellor://focus" : "pellor://blur", nullptr); }
  void on_scale_changed(double scale, platform::PhysicalSize size) override {
    emit("pellor://scale-change", Json{{"scaleFactor", scale}, {"size", size_json(size)}});
  }
  void on_theme_changed(platform::Theme theme) override {
    // Any theme other than Dark is reported as "light".
    emit("pellor://theme-changed", theme == platform::Theme::Dark ? "dark" : "light");
  }
  void on_page_load(platform::PageLoad event, const std::string& url) override {
    shell_.guarded([&] { shell_.page_loaded(webview_label_, event, url); });
  }
  bool on_navigation_requested(const std::string& url) override {
    // A web view missing from the registry navigates freely.
    if (!shell_.dispatcher_ || !shell_.windows_.has_webview(webview_label_)) return true;
    bool allowed = true;
    // If the navigation check throws, guarded records the failure and allowed stays true, so the
    // navigation proceeds.
    shell_.guarded([&] { allowed = navigation_allowed(shell_.dispatcher_->modules(), webview_label_, url); });
    return allowed;
  }
  bool allows_media_capture(const std::string& origin_url) override {
    // Decided from the config alone, without guarded and without checking ending_.
    return media_capture_allowed(shell_.context_.config, origin_url);
  }
  void on_drag_drop(platform::DragDropEvent event) override {
    // Delivered from the run loop's queue, in the order the drags happened.
    shell_.app_.post_to_main([&shell = shell_, label = label_, event = std::move(event)] {
      if (!shell.ending_) shell.guarded([&] { (void)emit_drag_drop(shell.listeners_, label, event); });
    });
  }
  // Ends with status 0 through on_quit_requested, outside guarded.
  void on_quit_chosen() override { shell_.on_quit_requested(); }

 private:
  void emit(std::string event, Json payload) {
    shell_.guarded([&] { shell_.emit_for_window(label_, std::move(event), payload); });
  }

  Shell& shell_;
  std::string label_;
  std::string webview_label_;
};

Shell::Shell(AppContext context, platform::Application& app, std::ostream& diagnostics)
    : context_(std::move(context)), app_(app), diagnostics_(diagnostics) {}

Shell::~Shell() {
  // Also reached after run, which has already shut the runtime down; a shell that never ran is
  // stopped only here.
  if (runtime_) runtime_->shutdown();
  // Windows go before the bridge they report to.
  windows_.take_all();
}

Status Shell::assemble() {
  // Step 5: the application menu, before any window exists.
  MenuFactory menu_factory([&app = app_] { return app.is_main_thread(); });
  // The configured product name wins; when it is unset, product_info.name is used.
  const std::string app_name = context_.config.product_name.value_or(context_.product_info.name);
  if (auto status = build_and_install_app_menu(app_menu_, menu_factory, context_.product_info, app_name,
                                               context_.config.bundle);
      !status)
    return status;

  // Step 6: the command modules, in their order.
  ModuleRegistry modules;
  if (auto status = register_command_modules(modules, ModuleDependencies{context_, listeners_}); !status)
    return status;

  // Step 7: shared state (the channel data queue is a member), then the
  // channel module.
  modules.add(std::make_unique<ChannelModule>(channel_data_));

  // Both the invoke key and the transport script must be available before the dispatcher exists;
  // the transport result is only checked, not kept.
  const auto& key = process_invoke_key();
  if (!key) return key.error();
  if (const auto& transport = invoke_transport_script(); !transport) return transport.error();

  // Scripts are rebuilt from scratch, so repeating assemble does not duplicate them; modules
  // without a page script add nothing.
  module_scripts_.clear();
  for (const auto& module : modules.all())
    if (auto script = module->page_script()) module_scripts_.push_back(std::move(*script));

  // Two worker threads. The runtime is created before the dispatcher, which is handed a reference
  // to it.
  runtime_ = std::make_unique<ThreadPoolRuntime>(2);
  // modules moves into the dispatcher here, so later module lists are read through
  // dispatcher_->modules(); the shell itself is passed in as well.
  dispatcher_ = std::make_unique<IpcDispatcher>(*context_.access_authority, context_.config, *key, std::move(modules),
                                                *this, *runtime_, diagnostics_);
  return {};
}

std::vector<std::string> Shell::module_names() const {
  std::vector<std::string> names;
  // Empty until assemble has succeeded.
  if (dispatcher_)
    for (const auto& module : dispatcher_->modules().all()) names.emplace_back(module->name());
  return names;
}

int Shell::run(SetupHook setup_hook) {
  setup_hook_ = std::move(setup_hook);
  // Blocks in the native loop with the shell as its handler, until quit is requested.
  int status = app_.run(*this);
  // A handler's failure ended the loop: report it now that the loop is done.
  if (loop_failure_) {
    diagnostics_ << "error while running pellor application: " << *loop_failure_ << std::endl;
    // A recorded loop failure overrides whatever status the loop returned, even 0.
    status = 101;
  }
  // The exit event: release what the shell keeps for windows and pages.
  ending_ = true;
  // ending_ is set first, so close and destroyed events raised while windows are released here
  // return early.
  if (runtime_) runtime_->shutdown();
  windows_.take_all();
  return status;
}

void Shell::on_launch() {
  guarded([&] { launch(); });
}

void Shell::launch() {
  // Setup runs at most once, even if launch is reported again.
  if (setup_done_) return;
  setup_done_ = true;
  if (auto status = run_setup(); !status) {
    diagnostics_ << "Failed to setup app: " << status.error_message() << std::endl;
    // A setup failure is reported here directly, not through loop_failure_, and asks the loop to
    // end with 101.
    end(101);
  }
  // Otherwise the application is ready; its run handler does nothing with it.
}

void Shell::on_quit_requested() {
  // The system ends the application: no window is asked and no
  // close-request or destroyed event is produced.
  end(0);
}

void Shell::guarded(const std::function<void()>& handler) {
  try {
    // Catches everything, so no exception leaves a native callback; the message of a
    // std::exception is kept, anything else becomes "unknown error".
    handler();
  } catch (const std::exception& e) {
    fail_in_loop(e.what());
  } catch (...) {
    fail_in_loop("unknown error");
  }
}

void Shell::fail_in_loop(std::string what) {
  // Only the first failure's message is kept; later failures still call end, which then does
  // nothing.
  if (!loop_failure_) loop_failure_ = std::move(what);
  end(101);
}

void Shell::end(int status) {
  // The first end wins: its status is the one passed to quit, and the flag makes the handlers that
  // check ending_ stop.
  if (ending_) return;
  ending_ = true;
  app_.quit(status);
}

Status Shell::run_setup() {
  // Windows open before the setup hook, so the hook sees them; the first window failure skips the
  // hook.
  if (auto status = open_configured_windows(); !status) return status;
  // The asset table is empty: nothing to prepare.
  if (setup_hook_)
    if (auto status = setup_hook_(*this); !status)
      return make_error("error encountered during setup hook: " + status.error_message());
  return {};
}

Status Shell::open_configured_windows() {
  for (const auto& settings : context_.config.app.windows) {
    // Windows not marked for start are skipped; the first failure stops the rest, while windows
    // already opened stay.
    if (!settings.create_at_start) continue;
    if (auto window = create_window(settings); !window) return window.error();
  }
  return {};
}

Result<ShellWindow*> Shell::create_window(const WindowSettings& settings) {
  // The thread, assembly and label checks all run before anything is created, so their failures
  // leave no trace.
  if (!app_.is_main_thread()) return make_error(std::string(kWindowOffMainThread));
  if (!dispatcher_) return make_error("the shell is not assembled");
  const std::string& label = settings.label;
  if (!is_valid_label(label)) return make_error(std::string(kInvalidWindowLabel));
  // Labels are unique among windows and, checked below, among web views, because each web view
  // shares its window's label.
  if (windows_.has_window(label)) return make_error(fill_label(kDuplicateWindowLabel, label));

  platform::NativeWindowOptions window_options = native_window_options(settings, context_.default_window_icon);
  // Every window shares the one application menu; app_menu_ is a member, so the pointer is valid
  // while the shell lives.
  window_options.app_menu = &app_menu_;

  // The web view: same label as its window.
  if (windows_.has_webview(label)) return make_error(fill_label(kDuplicateWebviewLabel, label));
  auto start = resolve_start_address(settings.start_url, context_.config.build.frontend_location);
  if (!start) return start.error();
  auto scripts = build_page_scripts(label, label, module_scripts_);
  if (!scripts) return scripts.error();
  // The data directory is created before the web view options are built; a directory that already
  // exists is accepted, and an OS error returns its message.
  if (settings.data_directory) {
    std::error_code error;
    std::filesystem::create_directories(*settings.data_directory, error);
    if (error) return make_error(error.message());
  }
  WebViewSettings webview = derive_webview_settings(settings, std::move(start).value(), std::move(scripts).value());
  auto options = webview_options(label, webview);
  if (!options) return options.error();

  // The observer is created before the native window and owned by the ShellWindow, so the
  // reference passed to create_window lives as long as the registry entry.
  auto window = std::make_unique<ShellWindow>();
  window->label = label;
  window->webview_label = label;
  window->events = std::make_unique<WindowEvents>(*this, label, label);
  auto native = app_.create_window(window_options, std::move(options).value(), *window->events);
  if (!native) return native.error();
  window->native = std::move(native).value();
  window->webview_settings = std::move(webview);
  ShellWindow* created = window.get();
  // Inserted only after native creation succeeds, so a failed create leaves the registry
  // unchanged.
  windows_.insert(std::move(window));

  // Creation events go to every listener, the window's first, then the web view's.
  emit_all("pellor://window-created", Json{{"label", label}});
  emit_all("pellor://webview-created", Json{{"label", label}});
  return created;
}

Result<platform::WebViewOptions> Shell::webview_options(const std::string& label, const WebViewSettings& settings) {
  platform::WebViewOptions o;
  o.label = label;
  o.start_address = settings.start_address.href();
  o.user_agent = settings.user_agent;
  // The message-path object comes first, from the web view itself.
  o.scripts.push_back({message_path_script(), true});
  for (const auto& script : settings.initialization_scripts) o.scripts.push_back({script.text, script.main_frame_only});

  for (const auto& scheme : settings.scheme_handlers) {
    // Only the "pellor" and "ipc" scheme names get handlers; any other name in the settings is
    // ignored.
    if (scheme == "pellor") {
      o.scheme_handlers.emplace_back(scheme, [this, label](HttpRequest request, platform::SchemeResponder respond) {
        guarded([&] {
          // The window is looked up at request time by web view label; when it is gone, the page
          // URL passed on is empty.
          const ShellWindow* window = windows_.find_by_webview(label);
          std::string page = window ? window->native->webview_url() : std::string();
          respond(serve_app_scheme(page, request, context_.asset_table));
        });
      });
    } else if (scheme == "ipc") {
      o.scheme_handlers.emplace_back(scheme, [this, label](HttpRequest request, platform::SchemeResponder respond) {
        guarded([&] {
          // The responder is copied into the completion callback, so the dispatcher may answer
          // after this handler returns.
          dispatcher_->serve_ipc_scheme(label, request,
                                        [respond](HttpResponse response) { respond(std::move(response)); });
        });
      });
    }
  }
  // Captures the label by value; posted page messages go through guarded like every other handler.
  o.ipc_message_handler = [this, label](std::string text, std::string main_frame_url) {
    guarded([&] { dispatcher_->handle_posted_message(label, main_frame_url, text); });
  };
  o.data_store_name = context_.config.identifier;
  o.data_directory = settings.data_directory;
  o.incognito = settings.incognito;
  o.javascript_disabled = settings.javascript_disabled;
  o.visible = settings.visible;
  o.drag_drop_handling = settings.drag_drop_handling;
  if (settings.background_color) {
    const auto& c = *settings.background_color;
    // Converted to a plain array in r, g, b, a order.
    o.background_color = std::array<uint8_t, 4>{c.r, c.g, c.b, c.a};
  }
  return o;
}

// Window events.

void Shell::close_requested(const std::string& label) {
  // Events for unknown windows, or arriving after an end was requested, are ignored.
  if (ending_ || !windows_.has_window(label)) return;
  // A page listening for the close request of this very window holds the
  // close back; the event is delivered either way.
  const bool held = listeners_.has_close_listener(label);
  // held was read before emitting, so a listener registered during this delivery does not hold
  // this close back.
  emit_for_window(label, "pellor://close-requested", nullptr);
  if (held) return;
  if (ShellWindow* window = windows_.find_window(label)) window->native->destroy();
}

void Shell::destroyed(const std::string& label) {
  if (ending_) return;
  emit_for_window(label, "pellor://destroyed", nullptr);
  // The native window reports this from inside its own teardown: release it
  // once control is back in the loop.
  std::shared_ptr<ShellWindow> gone = windows_.take(label);
  // Capturing gone by value keeps the entry alive until the posted task runs and is discarded.
  if (gone) app_.post_to_main([gone] {});
  // Checked even when the label was not in the registry.
  if (windows_.empty()) {
    // Last window gone: the exit request is not held back; end with 0.
    end(0);
  }
}

void Shell::emit_for_window(const std::string& label, std::string event, const Json& payload) {
  auto emitted = make_emitted_event(std::move(event), payload);
  // Events that cannot be built are dropped silently, and the result of emitting is discarded.
  if (emitted) (void)listeners_.emit_for_window(label, *emitted);
}

void Shell::emit_all(std::string event, const Json& payload) {
  auto emitted = make_emitted_event(std::move(event), payload);
  if (emitted) (void)listeners_.emit_all(*emitted);
}

void Shell::page_loaded(const std::string& webview_label, platform::PageLoad event, const std::string& url) {
  if (!dispatcher_) return;
  // URLs that fail to parse reach no module.
  auto parsed = Url::parse(url);
  if (!parsed) return;
  // Any load state other than Started maps to Finished.
  const PageLoadEvent load = event == platform::PageLoad::Started ? PageLoadEvent::Started : PageLoadEvent::Finished;
  // Every module hears every load, in registry order.
  for (const auto& module : dispatcher_->modules().all()) module->on_page_load(webview_label, load, *parsed);
}

// WebViewHost.

Status Shell::evaluate_script(std::string_view webview_label, std::string script) {
  // Existence is checked on the caller's thread; the queued task looks the web view up again and
  // does nothing if it has been closed meanwhile.
  if (!windows_.has_webview(webview_label))
    return make_error("webview `" + std::string(webview_label) + "` not found");
  // In call order with scripts from every thread: at once only when nothing
  // posted earlier still waits for the loop.
  app_.run_on_main([this, label = std::string(webview_label), script = std::move(script)]() mutable {
    if (ShellWindow* window = windows_.find_by_webview(label)) window->native->evaluate_script(std::move(script));
  });
  return {};
}

std::optional<std::string> Shell::window_label_of(std::string_view webview_label) const {
  return windows_.window_label_of(webview_label);
}

void Shell::with_webview_labels(const std::function<void(const std::vector<std::string>&)>& fn) const {
  windows_.with_webview_labels(fn);
}

void Shell::post_to_main(std::function<void()> task) { app_.post_to_main(std::move(task)); }

bool Shell::on_main_thread() const { return app_.is_main_thread(); }

// The default hook does nothing and succeeds.
Status setup_hook(Shell&) { return {}; }

}  // namespace corvane
