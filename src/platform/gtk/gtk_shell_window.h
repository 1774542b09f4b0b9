#pragma once
// One native GTK window: a vertical box holding the menu-bar slot on top and
// the web view filling the rest.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace corvane::gtk {

class WebContextStore;

// What outlives a window for requests still in flight: whether the web view
// is alive, and the scheme requests parked unanswered so their pages keep
// waiting (an unreferenced request would be failed by the engine).
struct WebViewLifetime {
  bool alive = true;
  std::vector<WebKitURISchemeRequest*> parked;
};

class GtkShellWindow final : public platform::NativeWindow {
 public:
  static Result<std::unique_ptr<GtkShellWindow>> create(WebContextStore& contexts,
                                                        const platform::NativeWindowOptions& window,
                                                        platform::WebViewOptions webview,
                                                        platform::WindowObserver& observer);
  ~GtkShellWindow() override;

  // The window a web view belongs to, or null.
  static GtkShellWindow* from_web_view(WebKitWebView* view);

  // The application menu's widget, shown above the web view (replaces any
  // earlier one; null removes it).
  void set_menu_bar(GtkWidget* menu_bar);
  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return view_; }

  // A request of one of the custom schemes made by this window's web view.
  void handle_scheme_request(WebKitURISchemeRequest* request);

  platform::PhysicalSize inner_size() const override;
  platform::PhysicalSize outer_size() const override;
  platform::PhysicalPosition inner_position() const override;
  platform::PhysicalPosition outer_position() const override;
  double scale_factor() const override;
  bool is_maximized() const override;
  bool is_minimized() const override;
  bool is_fullscreen() const override;
  bool is_focused() const override;
  bool is_visible() const override;
  bool is_decorated() const override;
  bool is_resizable() const override;
  bool is_maximizable() const override { return maximizable_; }
  bool is_minimizable() const override { return minimizable_; }
  bool is_closable() const override;
  bool is_enabled() const override;
  bool is_always_on_top() const override { return always_on_top_; }
  std::string title() const override;
  platform::Theme theme() const override;
  std::optional<platform::Monitor> current_monitor() const override;

  void set_maximized(bool maximized) override;
  void destroy() override;

  void evaluate_script(std::string script) override;
  std::string webview_url() const override;
  platform::PhysicalPosition webview_position() const override;
  platform::PhysicalSize webview_size() const override;

 private:
  GtkShellWindow(platform::WebViewOptions webview, platform::WindowObserver& observer);
  Status build_window(const platform::NativeWindowOptions& options);
  Status build_web_view(WebContextStore& contexts);
  void show(const platform::NativeWindowOptions& options);
  void connect_signals();
  void disconnect_signals();
  void run_script(const std::string& script);

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer self);
  static void on_active_changed(GObject*, GParamSpec*, gpointer self);
  static void on_scale_changed(GObject*, GParamSpec*, gpointer self);
  static void on_theme_setting_changed(GObject*, GParamSpec*, gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);

  platform::WebViewOptions options_;
  platform::WindowObserver& observer_;
  GtkWindow* window_ = nullptr;
  GtkWidget* box_ = nullptr;
  GtkWidget* menu_slot_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkSettings* settings_ = nullptr;
  std::shared_ptr<WebViewLifetime> lifetime_ = std::make_shared<WebViewLifetime>();

  bool maximizable_ = true;
  bool minimizable_ = true;
  bool always_on_top_ = false;
  std::optional<platform::Theme> forced_theme_;

  // Scripts wait here until the first navigation has committed.
  bool committed_ = false;
  std::vector<std::string> pending_scripts_;

  platform::PhysicalSize last_size_;
  platform::PhysicalPosition last_position_;
  double last_scale_ = 0;
  platform::Theme last_theme_ = platform::Theme::Light;
};

}  // namespace corvane::gtk
