/*
 * GTK and WebKit implementation of the platform application. GtkPlatform owns the main loop, a
 * queue of tasks for the main thread, and the web contexts that windows are created from. run
 * installs signal handlers and a one-shot launch callback, then runs the loop until quit stops it.
 * The observer is called only while run is active, since both callbacks check it and run clears it
 * on return.
 */
#include "platform/gtk/gtk_platform.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <csignal>

#include "platform/gtk/gtk_shell_window.h"
#include "platform/gtk/main_thread_queue.h"
#include "platform/gtk/monitors.h"
#include "platform/gtk/web_context_store.h"

namespace corvane::gtk {
namespace {

// Sends the request to the window that owns its web view. If no window claims it, the request is
// finished with a not-found error, which is freed afterwards.
void route_scheme_request(WebKitURISchemeRequest* request, gpointer) {
  if (auto* window = GtkShellWindow::from_web_view(webkit_uri_scheme_request_get_web_view(request))) {
    window->handle_scheme_request(request);
    return;
  }
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "the web view is gone");
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

class GtkPlatform final : public platform::Application {
 public:
  // The constructing thread is recorded as the main thread, so the platform must be built on the
  // thread that later calls run. A pinned certificate is passed only when its PEM text is not
  // empty.
  explicit GtkPlatform(GtkPlatformOptions options)
      : main_thread_(std::this_thread::get_id()),
        queue_(g_main_context_default()),
        contexts_(options.pinned_certificate_pem.empty()
                      ? std::nullopt
                      : std::optional<PinnedCertificate>(
                            PinnedCertificate{options.pinned_host, options.pinned_certificate_pem}),
                  &route_scheme_request, nullptr) {}

  ~GtkPlatform() override {
    // The loop exists only once run has been called.
    if (loop_) g_main_loop_unref(loop_);
  }

  int run(platform::ApplicationObserver& observer) override {
    observer_ = &observer;
    loop_ = g_main_loop_new(nullptr, FALSE);
    // The system's requests to end the application arrive as signals.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, &GtkPlatform::on_signal, this);
    // Runs once, as soon as the loop starts, ahead of sources with default idle priority.
    g_idle_add_full(G_PRIORITY_HIGH_IDLE, &GtkPlatform::on_launch, this, nullptr);
    // If quit came before run, the loop is skipped and run returns the status given to quit.
    if (!quitting_) g_main_loop_run(loop_);
    observer_ = nullptr;
    return status_;
  }

  void quit(int status) override {
    status_ = status;
    quitting_ = true;
    // Before run there is no loop to stop, but the flag and status still take effect when run
    // begins.
    if (loop_) g_main_loop_quit(loop_);
  }

  void post_to_main(std::function<void()> task) override { queue_.post(std::move(task)); }

  void run_on_main(std::function<void()> task) override {
    // The task runs at once only on the main thread and when the queue lets it run now; otherwise
    // it is queued behind earlier posts.
    if (!is_main_thread() || !queue_.run_if_idle(task)) queue_.post(std::move(task));
  }

  bool is_main_thread() const override { return std::this_thread::get_id() == main_thread_; }

  Result<std::unique_ptr<platform::NativeWindow>> create_window(const platform::NativeWindowOptions& window,
                                                                platform::WebViewOptions webview,
                                                                platform::WindowObserver& observer) override {
    auto created = GtkShellWindow::create(contexts_, window, std::move(webview), observer);
    if (!created) return created.error();
    return std::unique_ptr<platform::NativeWindow>(std::move(created.value()));
  }

  std::vector<platform::Monitor> available_monitors() const override {
    std::vector<platform::Monitor> out;
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return out;
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
      out.push_back(describe_monitor(gdk_display_get_monitor(display, i)));
    return out;
  }

  std::optional<platform::Monitor> primary_monitor() const override {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    // X servers without RandR primary output report none: take the first.
    if (!monitor && display && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return std::nullopt;
    return describe_monitor(monitor);
  }

  Result<platform::CursorPosition> cursor_position() const override {
    GdkDisplay* display = gdk_display_get_default();
    GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
    if (!pointer) return make_error("failed to get cursor position");
    int x = 0, y = 0;
    gdk_device_get_position(pointer, nullptr, &x, &y);
    // Uses the scale of the monitor under the pointer, or 1 when there is none. For example,
    // 100,50 on a scale-2 monitor is reported as 200,100.
    GdkMonitor* monitor = gdk_display_get_monitor_at_point(display, x, y);
    double scale = monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
    return platform::CursorPosition{x * scale, y * scale};
  }

 private:
  static gboolean on_launch(gpointer data) {
    auto* self = static_cast<GtkPlatform*>(data);
    if (self->observer_) self->observer_->on_launch();
    return G_SOURCE_REMOVE;
  }

  static gboolean on_signal(gpointer data) {
    auto* self = static_cast<GtkPlatform*>(data);
    if (self->observer_) self->observer_->on_quit_requested();
    return G_SOURCE_CONTINUE;
  }

  std::thread::id main_thread_;
  MainThreadQueue queue_;
  WebContextStore contexts_;
  GMainLoop* loop_ = nullptr;
  platform::ApplicationObserver* observer_ = nullptr;
  int status_ = 0;
  bool quitting_ = false;
};

}  // namespace

Result<std::unique_ptr<platform::Application>> create_gtk_platform(GtkPlatformOptions options) {
  // Command-line arguments are not the toolkit's to read.
  if (!gtk_init_check(nullptr, nullptr)) return make_error("failed to initialize GTK: cannot open display");
  return std::unique_ptr<platform::Application>(new GtkPlatform(std::move(options)));
}

}  // namespace corvane::gtk
