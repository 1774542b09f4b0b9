#pragma once
// The narrow seam between the platform-neutral shell and a native window
// system with its web engine. No native type crosses it, so a GTK 4, a macOS
// or a fake backend can stand behind it.
//
// Threads: every member is called on the main thread, except
// Application::post_to_main, run_on_main and is_main_thread, which any thread
// may call. Every callback the backend makes (observers, scheme handlers, the
// message handler) arrives on the main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/http_message.h"
#include "util/result.h"

namespace corvane {
class AppMenu;
}

namespace corvane::platform {

struct PhysicalSize {
  uint32_t width = 0;
  uint32_t height = 0;
  friend bool operator==(const PhysicalSize&, const PhysicalSize&) = default;
};

struct PhysicalPosition {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const PhysicalPosition&, const PhysicalPosition&) = default;
};

struct CursorPosition {
  double x = 0;
  double y = 0;
};

struct Monitor {
  std::optional<std::string> name;
  PhysicalSize size;
  PhysicalPosition position;
  PhysicalSize work_area_size;
  PhysicalPosition work_area_position;
  double scale_factor = 1.0;
};

enum class Theme { Light, Dark };
enum class PageLoad { Started, Finished };

// A drag over a web view, as the shell receives it when it takes drags.
// Positions are physical pixels from the web view's top-left corner.
struct DragDropEvent {
  enum class Kind { Enter, Over, Drop, Leave };
  Kind kind = Kind::Enter;
  std::vector<std::string> paths;  // Enter and Drop: file-system paths, bytes as the system gives them
  double x = 0;
  double y = 0;
};

// An RGBA image borrowed for the duration of a call (the window icon).
struct RgbaImageView {
  const uint8_t* pixels = nullptr;  // width * height * 4 bytes, rows top to bottom
  uint32_t width = 0;
  uint32_t height = 0;
};

// A native window's look and abilities, in logical points.
struct NativeWindowOptions {
  std::string title;
  double width = 800;
  double height = 600;
  std::optional<double> x, y;  // both or neither; none lets the window system centre it
  bool center = false;         // centre on the primary monitor's work area
  std::optional<double> min_width, min_height, max_width, max_height;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool visible = true;
  bool focused = true;
  bool focusable = true;
  bool maximized = false;
  bool fullscreen = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool on_all_workspaces = false;
  bool skip_taskbar = false;
  bool transparent = false;
  std::optional<Theme> theme;  // none follows the system
  std::optional<std::string> window_class_name;
  std::optional<RgbaImageView> icon;
  // The application's menu bar, shown in the window on desktops where menu
  // bars live in windows; null shows none. Outlives the window.
  AppMenu* app_menu = nullptr;
};

// One script injected at document start on every navigation.
struct UserScript {
  std::string text;
  bool main_frame_only = true;
};

// Finishes one custom-scheme request. Call it at most once, on the main
// thread, possibly long after the handler returned. Dropping it unanswered
// leaves the page's request pending.
class SchemeResponder {
 public:
  using Finish = std::function<void(HttpResponse)>;
  SchemeResponder() = default;
  explicit SchemeResponder(Finish finish) : finish_(std::make_shared<Finish>(std::move(finish))) {}
  void operator()(HttpResponse response) const {
    if (!finish_ || !*finish_) return;
    auto finish = std::move(*finish_);
    *finish_ = nullptr;
    finish(std::move(response));
  }

 private:
  std::shared_ptr<Finish> finish_;
};

using SchemeHandler = std::function<void(HttpRequest, SchemeResponder)>;
// The "ipc" script message: its text, and the URL of the web view's main
// frame (the engine does not tell which frame posted it).
using ScriptMessageHandler = std::function<void(std::string text, std::string main_frame_url)>;

struct WebViewOptions {
  std::string label;
  std::string start_address;  // serialised absolute URL; "about:blank" loads nothing
  std::optional<std::string> user_agent;
  std::vector<UserScript> scripts;  // registration order
  std::vector<std::pair<std::string, SchemeHandler>> scheme_handlers;  // scheme name -> handler
  ScriptMessageHandler ipc_message_handler;
  // Names the application's persistent browsing-data store (cookies, storage,
  // caches), e.g. the bundle identifier.
  std::string data_store_name;
  std::optional<std::string> data_directory;  // overrides the store's folder
  bool incognito = false;
  bool javascript_disabled = false;
  bool visible = true;
  std::optional<std::array<uint8_t, 4>> background_color;  // RGBA
  // Every drag over the web view goes to WindowObserver::on_drag_drop and
  // none to the page; off leaves drags to the engine.
  bool drag_drop_handling = false;
};

// Events of one window and its web view, delivered to the shell.
class WindowObserver {
 public:
  virtual ~WindowObserver() = default;
  // The user or the window manager asked to close. The window stays open;
  // the shell calls NativeWindow::destroy() if it lets the close happen.
  virtual void on_close_requested() = 0;
  // The native window is gone; no further event follows.
  virtual void on_destroyed() = 0;
  virtual void on_resized(PhysicalSize inner_size) = 0;
  virtual void on_moved(PhysicalPosition inner_position) = 0;
  virtual void on_focus_changed(bool focused) = 0;
  virtual void on_scale_changed(double scale_factor, PhysicalSize inner_size) = 0;
  virtual void on_theme_changed(Theme theme) = 0;
  // Started when a navigation commits (after queued scripts ran), finished
  // when it completes.
  virtual void on_page_load(PageLoad event, const std::string& url) = 0;
  // Before every navigation of any frame (link, script, form, redirect,
  // reload, history) with its absolute address; false cancels it.
  virtual bool on_navigation_requested(const std::string& url) { return true; }
  // Whether content at `origin_url` may use the camera and microphone; the
  // shell asks the user nothing of its own.
  virtual bool allows_media_capture(const std::string& origin_url) { return false; }
  // A drag over the web view, when the web view's drag_drop_handling is on.
  virtual void on_drag_drop(DragDropEvent event) {}
  // The user chose to quit (the menu's Quit): the application ends at once,
  // no window is asked.
  virtual void on_quit_chosen() {}
};

// One open window with its web view filling the content area.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  virtual PhysicalSize inner_size() const = 0;
  virtual PhysicalSize outer_size() const = 0;
  virtual PhysicalPosition inner_position() const = 0;
  virtual PhysicalPosition outer_position() const = 0;
  virtual double scale_factor() const = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_fullscreen() const = 0;
  virtual bool is_focused() const = 0;
  virtual bool is_visible() const = 0;
  virtual bool is_decorated() const = 0;
  virtual bool is_resizable() const = 0;
  virtual bool is_maximizable() const = 0;
  virtual bool is_minimizable() const = 0;
  virtual bool is_closable() const = 0;
  virtual bool is_enabled() const = 0;
  virtual bool is_always_on_top() const = 0;
  virtual std::string title() const = 0;
  virtual Theme theme() const = 0;
  virtual std::optional<Monitor> current_monitor() const = 0;

  virtual void set_maximized(bool maximized) = 0;
  // Closes the native window without asking; on_destroyed follows.
  virtual void destroy() = 0;

  // Runs `script` in the web view's main frame; before the first navigation
  // has committed it waits in a queue and runs, in order, right after it.
  virtual void evaluate_script(std::string script) = 0;
  virtual std::string webview_url() const = 0;
  virtual PhysicalPosition webview_position() const = 0;  // inside the window
  virtual PhysicalSize webview_size() const = 0;
};

// The application's own events.
class ApplicationObserver {
 public:
  virtual ~ApplicationObserver() = default;
  // The loop is running and the application may create its windows.
  virtual void on_launch() = 0;
  // The system asks the application to end now (termination signal, end of
  // session, the quit shortcut). Windows are not asked first.
  virtual void on_quit_requested() = 0;
};

// The native application and its event loop.
class Application {
 public:
  virtual ~Application() = default;

  // Takes the calling (main) thread until quit(); returns quit's status.
  // on_launch comes once, from inside the loop.
  virtual int run(ApplicationObserver& observer) = 0;
  // Ends run() with `status` once control returns to the loop.
  virtual void quit(int status) = 0;
  // Queues `task` for the main thread. Any thread; tasks run in posting order.
  virtual void post_to_main(std::function<void()> task) = 0;
  // Runs `task` at once when called on the main thread with no posted task
  // waiting, otherwise queues it like post_to_main: either way it runs after
  // everything posted before it. Any thread.
  virtual void run_on_main(std::function<void()> task) = 0;
  virtual bool is_main_thread() const = 0;

  // Creates a native window and its web view. `observer` must outlive the window.
  virtual Result<std::unique_ptr<NativeWindow>> create_window(const NativeWindowOptions& window,
                                                              WebViewOptions webview,
                                                              WindowObserver& observer) = 0;

  virtual std::vector<Monitor> available_monitors() const = 0;
  virtual std::optional<Monitor> primary_monitor() const = 0;
  virtual Result<CursorPosition> cursor_position() const = 0;
};

}  // namespace corvane::platform
