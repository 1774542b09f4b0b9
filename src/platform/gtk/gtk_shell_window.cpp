/*
 * Builds one GTK toplevel window that hosts a WebKit web view, and turns GTK, GDK and WebKit
 * signals into calls on the shell's WindowObserver. create() runs build_window, build_web_view,
 * connect_signals, the webview answers and show(), in that order. The web view carries a pointer
 * to its owning object under kWindowKey, so from_web_view can map WebKit callbacks back to it. A
 * shared WebViewLifetime outlives the object: on_destroy and the destructor clear its alive flag,
 * so late scheme answers are dropped and unanswered requests are released rather than parked.
 * Scripts sent before the first committed load wait in pending_scripts_, and size, position, scale
 * and theme changes are reported only when they differ from the last value.
 */
#include "platform/gtk/gtk_shell_window.h"

#include <jsc/jsc.h>

#include <cmath>
#include <cstring>

#include "platform/gtk/monitors.h"
#include "platform/gtk/scheme_messages.h"
#include "platform/gtk/web_context_store.h"
#include "platform/gtk/webview/webview_answers.h"

namespace corvane::gtk {
namespace {

// build_web_view stores `this` on the web view under this key, and disconnect_signals resets it to
// null, so from_web_view returns null once the window is torn down.
constexpr char kWindowKey[] = "corvane-shell-window";

// Converts GTK logical pixels to device pixels. Zero or negative values give 0 instead of wrapping
// to a huge unsigned value. For example, 800 logical pixels at scale 2 give 1600.
uint32_t to_physical(int logical, int scale) { return logical > 0 ? static_cast<uint32_t>(logical * scale) : 0; }

// The result is Dark if the application prefers dark or if the theme name contains "dark" in any
// case. For example, "Adwaita-Dark" lowers to "adwaita-dark" and matches. Otherwise the result is
// Light.
platform::Theme theme_of(GtkSettings* settings) {
  gboolean prefer_dark = FALSE;
  gchar* name = nullptr;
  // g_object_get hands back a newly allocated copy of the theme name. It is freed below along with
  // the lowered copy.
  g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &name, nullptr);
  bool dark = prefer_dark;
  if (name) {
    gchar* lower = g_ascii_strdown(name, -1);
    dark = dark || std::strstr(lower, "dark") != nullptr;
    g_free(lower);
    g_free(name);
  }
  return dark ? platform::Theme::Dark : platform::Theme::Light;
}

// Holds one scheme request until it is answered. Unanswered, it is parked
// with its web view so the page keeps waiting instead of seeing a failure.
struct PendingSchemeRequest {
  // The constructor takes an extra reference on the request. The reference is dropped in the
  // destructor once the request is answered; otherwise the idle callback either parks it or drops
  // it.
  WebKitURISchemeRequest* request;
  std::shared_ptr<WebViewLifetime> lifetime;
  bool finished = false;

  PendingSchemeRequest(WebKitURISchemeRequest* r, std::shared_ptr<WebViewLifetime> l)
      : request(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(r))), lifetime(std::move(l)) {}
  PendingSchemeRequest(const PendingSchemeRequest&) = delete;
  PendingSchemeRequest& operator=(const PendingSchemeRequest&) = delete;

  // This runs when the last shared owner goes away, normally the responder closure, and that can
  // happen off the main thread. An answered request just loses its reference. An unanswered one is
  // handed to the main loop along with the lifetime.
  ~PendingSchemeRequest() {
    if (finished) {
      g_object_unref(request);
      return;
    }
    // May run on any thread: park it from the main loop.
    auto* parked = new std::pair<WebKitURISchemeRequest*, std::shared_ptr<WebViewLifetime>>(request, lifetime);
    g_idle_add(
        [](gpointer data) -> gboolean {
          auto* p = static_cast<std::pair<WebKitURISchemeRequest*, std::shared_ptr<WebViewLifetime>>*>(data);
          // While the view is alive, the reference moves into the parked list, and the window
          // destructor releases it later. Once the view is dead, the reference is released here.
          if (p->second->alive)
            p->second->parked.push_back(p->first);
          else
            g_object_unref(p->first);
          delete p;
          return G_SOURCE_REMOVE;
        },
        parked);
  }
};

}  // namespace

GtkShellWindow::GtkShellWindow(platform::WebViewOptions webview, platform::WindowObserver& observer)
    : options_(std::move(webview)), observer_(observer) {}

Result<std::unique_ptr<GtkShellWindow>> GtkShellWindow::create(WebContextStore& contexts,
                                                               const platform::NativeWindowOptions& window,
                                                               platform::WebViewOptions webview,
                                                               platform::WindowObserver& observer) {
  // The constructor is private, so the object is made with a plain new rather than make_unique.
  std::unique_ptr<GtkShellWindow> self(new GtkShellWindow(std::move(webview), observer));
  // Each build step returns its error early. The unique_ptr then deletes the partly built object,
  // and its destructor destroys any GtkWindow that was already made.
  if (auto status = self->build_window(window); !status) return status.error();
  if (auto status = self->build_web_view(contexts); !status) return status.error();
  // Signals are connected only after both build steps, because connect_signals needs window_,
  // settings_ and view_ to be set.
  self->connect_signals();
  // Passes the drag-and-drop mode, the app menu and a callback that installs a menu widget through
  // set_menu_bar. The callback holds a raw pointer to this object.
  attach_webview_answers(self->window_, self->view_, self->observer_,
                         {self->options_.drag_drop_handling, window.app_menu,
                          [raw = self.get()](GtkWidget* bar) { raw->set_menu_bar(bar); }});
  // show() also records the starting scale and theme, and the change handlers compare against
  // those values.
  self->show(window);
  // With "about:blank" no load is started. committed_ then stays false until some navigation
  // commits, so evaluate_script keeps queuing until then.
  if (self->options_.start_address != "about:blank")
    webkit_web_view_load_uri(self->view_, self->options_.start_address.c_str());
  return self;
}

// Returns null for a null view, and also for a view whose key was cleared by disconnect_signals.
GtkShellWindow* GtkShellWindow::from_web_view(WebKitWebView* view) {
  return view ? static_cast<GtkShellWindow*>(g_object_get_data(G_OBJECT(view), kWindowKey)) : nullptr;
}

Status GtkShellWindow::build_window(const platform::NativeWindowOptions& o) {
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!widget) return make_error("Couldn't create `GtkWindow`");
  window_ = GTK_WINDOW(widget);
  gtk_window_set_title(window_, o.title.c_str());
  // Sizes are rounded to the nearest integer, so a width of 799.6 becomes 800.
  gtk_window_set_default_size(window_, static_cast<int>(std::lround(o.width)),
                              static_cast<int>(std::lround(o.height)));

  // Both coordinates must be present. A lone x or y falls through to the centring branches.
  if (o.x && o.y) {
    // The configured point is the content area's corner, not the frame's.
    gtk_window_set_gravity(window_, GDK_GRAVITY_STATIC);
    gtk_window_move(window_, static_cast<int>(*o.x), static_cast<int>(*o.y));
  } else if (o.center) {
    // Prefers the primary monitor and falls back to monitor 0. With neither available, no move is
    // made and the window manager chooses the position.
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    if (!monitor && display) monitor = gdk_display_get_monitor(display, 0);
    if (monitor) {
      GdkRectangle work;
      gdk_monitor_get_workarea(monitor, &work);
      // Centres on the monitor's work area, which leaves out panels. For example, a 1920×1040 work
      // area at (0,40) with an 800×600 window gives x = 560 and y = 40 + 220 = 260.
      int x = work.x + (work.width - static_cast<int>(o.width)) / 2;
      int y = work.y + (work.height - static_cast<int>(o.height)) / 2;
      gtk_window_move(window_, x, y);
    }
  } else {
    // When neither a point nor center is given, GTK centres the window on the screen.
    gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
  }

  GdkGeometry hints{};
  int mask = 0;
  // When only one minimum is given, the other side's minimum is 0.
  if (o.min_width || o.min_height) {
    hints.min_width = o.min_width ? static_cast<int>(*o.min_width) : 0;
    hints.min_height = o.min_height ? static_cast<int>(*o.min_height) : 0;
    mask |= GDK_HINT_MIN_SIZE;
  }
  if (o.max_width || o.max_height) {
    // A maximum that isn't given defaults to G_MAXINT16 (32767), which leaves that side
    // effectively unbounded.
    hints.max_width = o.max_width ? static_cast<int>(*o.max_width) : G_MAXINT16;
    hints.max_height = o.max_height ? static_cast<int>(*o.max_height) : G_MAXINT16;
    mask |= GDK_HINT_MAX_SIZE;
  }
  // Geometry hints are applied only when some bound is set. Otherwise GTK's default sizing is left
  // alone.
  if (mask) gtk_window_set_geometry_hints(window_, nullptr, &hints, static_cast<GdkWindowHints>(mask));

  gtk_window_set_resizable(window_, o.resizable);
  gtk_window_set_decorated(window_, o.decorations);
  gtk_window_set_deletable(window_, o.closable);
  gtk_window_set_keep_above(window_, o.always_on_top);
  gtk_window_set_keep_below(window_, o.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window_, o.skip_taskbar);
  gtk_window_set_accept_focus(window_, o.focusable);
  // The window takes focus on map only if it was asked to be focused and can accept focus at all.
  gtk_window_set_focus_on_map(window_, o.focused && o.focusable);
  if (o.on_all_workspaces) gtk_window_stick(window_);
  // These flags are stored so that is_maximizable, is_minimizable and is_always_on_top can answer
  // from fields instead of querying GTK.
  maximizable_ = o.maximizable;
  minimizable_ = o.minimizable;
  always_on_top_ = o.always_on_top;

  if (o.window_class_name) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_window_set_wmclass(window_, o.window_class_name->c_str(), o.window_class_name->c_str());
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  // The pixels are read as 8-bit RGBA with a row stride of width × 4, so a missing buffer or a
  // zero dimension skips the icon.
  if (o.icon && o.icon->pixels && o.icon->width && o.icon->height) {
    // The pixels are static program data: borrowed, never freed.
    GdkPixbuf* icon = gdk_pixbuf_new_from_data(o.icon->pixels, GDK_COLORSPACE_RGB, TRUE, 8,
                                               static_cast<int>(o.icon->width), static_cast<int>(o.icon->height),
                                               static_cast<int>(o.icon->width * 4), nullptr, nullptr);
    // gtk_window_set_icon keeps its own reference, so the local one is dropped right away.
    gtk_window_set_icon(window_, icon);
    g_object_unref(icon);
  }
  // Uses an RGBA visual when the screen provides one. Making the window app-paintable stops GTK
  // from filling in an opaque background.
  if (o.transparent) {
    GdkScreen* screen = gtk_widget_get_screen(widget);
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(widget, visual);
    gtk_widget_set_app_paintable(widget, TRUE);
  }
  // settings_ is the process-wide GtkSettings, which outlives this window. That is why
  // disconnect_signals removes this window's handlers from it.
  settings_ = gtk_settings_get_default();
  if (o.theme) {
    // GTK 3 has no per-window appearance: the preference is the process's.
    forced_theme_ = o.theme;
    // Once forced_theme_ is set, theme() returns it and ignores the settings.
    g_object_set(settings_, "gtk-application-prefer-dark-theme", *o.theme == platform::Theme::Dark, nullptr);
  }

  // menu_slot_ is packed first without expanding. The web view is packed after it in
  // build_web_view and takes the rest of the space.
  box_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  menu_slot_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(box_), menu_slot_, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window_), box_);
  return {};
}

Status GtkShellWindow::build_web_view(WebContextStore& contexts) {
  // Web contexts are shared by data store name, directory and incognito flag. Each scheme in the
  // handlers is registered on the chosen context.
  auto context = contexts.context_for(options_.data_store_name, options_.data_directory, options_.incognito);
  if (!context) return context.error();
  for (const auto& [scheme, handler] : options_.scheme_handlers) contexts.register_scheme(*context, scheme);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The handler is connected before "ipc" is registered. Page calls to
  // window.webkit.messageHandlers.ipc.postMessage then reach on_script_message.
  g_signal_connect(content, "script-message-received::ipc", G_CALLBACK(&GtkShellWindow::on_script_message), this);
  webkit_user_content_manager_register_script_message_handler(content, "ipc");
  for (const auto& script : options_.scripts) {
    // Scripts are injected at document start in option order, either into the top frame only or
    // into every frame.
    WebKitUserScript* user_script = webkit_user_script_new(
        script.text.c_str(),
        script.main_frame_only ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, user_script);
    webkit_user_script_unref(user_script);
  }

  WebKitSettings* settings = webkit_settings_new();
  if (options_.user_agent) webkit_settings_set_user_agent(settings, options_.user_agent->c_str());
  webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
  webkit_settings_set_enable_javascript(settings, !options_.javascript_disabled);
  // Tab also moves through links; no swipe gestures for history.
  webkit_settings_set_enable_tabs_to_links(settings, TRUE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);

  // The view is given the context, content manager and settings when it is constructed. It takes
  // its own references to them, so the local ones are released below.
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", *context, "user-content-manager",
                                            content, "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(content);
  if (!view) return make_error("Couldn't create `WebKitWebView`");
  view_ = WEBKIT_WEB_VIEW(view);
  g_object_set_data(G_OBJECT(view_), kWindowKey, this);
  if (options_.background_color) {
    const auto& c = *options_.background_color;
    // Byte channels from 0 to 255 are scaled to the 0–1 range. For example, {255, 128, 0, 255}
    // gives (1.0, 0.502, 0.0, 1.0).
    GdkRGBA rgba{c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0};
    webkit_web_view_set_background_color(view_, &rgba);
  }
  gtk_box_pack_start(GTK_BOX(box_), view, TRUE, TRUE, 0);
  // no_show_all stops show()'s gtk_widget_show_all from making the hidden view visible again.
  if (!options_.visible) {
    gtk_widget_set_no_show_all(view, TRUE);
    gtk_widget_hide(view);
  }
  return {};
}

void GtkShellWindow::show(const platform::NativeWindowOptions& o) {
  if (o.maximized) gtk_window_maximize(window_);
  if (o.fullscreen) gtk_window_fullscreen(window_);
  // The GDK window must exist before gdk_window_set_functions can be called and before a reliable
  // scale factor can be read.
  gtk_widget_realize(GTK_WIDGET(window_));
  // Window-manager functions are changed only when at least one capability is turned off.
  // Otherwise the defaults stay.
  if (!o.maximizable || !o.minimizable || !o.resizable || !o.closable) {
    // Window-manager functions: the only way X11 offers to drop the
    // maximise and minimise buttons.
    int functions = GDK_FUNC_MOVE;
    if (o.resizable) functions |= GDK_FUNC_RESIZE;
    if (o.minimizable) functions |= GDK_FUNC_MINIMIZE;
    // Maximise also needs resizable, so a fixed-size window never gets a maximise function.
    if (o.maximizable && o.resizable) functions |= GDK_FUNC_MAXIMIZE;
    if (o.closable) functions |= GDK_FUNC_CLOSE;
    gdk_window_set_functions(gtk_widget_get_window(GTK_WIDGET(window_)), static_cast<GdkWMFunction>(functions));
  }
  // These values are the baselines that on_scale_changed and on_theme_setting_changed compare
  // against.
  last_scale_ = scale_factor();
  last_theme_ = theme();
  if (o.visible) {
    gtk_widget_show_all(GTK_WIDGET(window_));
    if (o.focused) gtk_window_present(window_);
  }
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void GtkShellWindow::connect_signals() {
  g_signal_connect(window_, "delete-event", G_CALLBACK(&GtkShellWindow::on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(&GtkShellWindow::on_destroy), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(&GtkShellWindow::on_configure), this);
  g_signal_connect(window_, "notify::is-active", G_CALLBACK(&GtkShellWindow::on_active_changed), this);
  g_signal_connect(window_, "notify::scale-factor", G_CALLBACK(&GtkShellWindow::on_scale_changed), this);
  g_signal_connect(settings_, "notify::gtk-theme-name", G_CALLBACK(&GtkShellWindow::on_theme_setting_changed), this);
  g_signal_connect(settings_, "notify::gtk-application-prefer-dark-theme",
                   G_CALLBACK(&GtkShellWindow::on_theme_setting_changed), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&GtkShellWindow::on_load_changed), this);
}

void GtkShellWindow::disconnect_signals() {
  // Removes every handler that was connected with `this` as data. After on_destroy, view_ and
  // window_ are null, so the call from the destructor only touches settings_.
  if (settings_) g_signal_handlers_disconnect_by_data(settings_, this);
  if (view_) {
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
    g_object_set_data(G_OBJECT(view_), kWindowKey, nullptr);
  }
  if (window_) g_signal_handlers_disconnect_by_data(window_, this);
}

GtkShellWindow::~GtkShellWindow() {
  // Clearing alive makes any outstanding responder ignore its answer, and makes the idle callbacks
  // release requests instead of parking them.
  lifetime_->alive = false;
  for (auto* request : lifetime_->parked) g_object_unref(request);
  lifetime_->parked.clear();
  // Handlers are disconnected before the window is destroyed, so on_destroy does not call the
  // observer from inside this destructor. If GTK already destroyed the window, window_ is null and
  // nothing is destroyed twice.
  disconnect_signals();
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
}

void GtkShellWindow::set_menu_bar(GtkWidget* menu_bar) {
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu_slot_));
  // Any earlier menu widget is destroyed before the new one is packed, so the slot holds at most
  // one.
  for (GList* it = children; it; it = it->next) gtk_widget_destroy(GTK_WIDGET(it->data));
  g_list_free(children);
  if (!menu_bar) return;
  gtk_box_pack_start(GTK_BOX(menu_slot_), menu_bar, FALSE, FALSE, 0);
  gtk_widget_show_all(menu_slot_);
}

void GtkShellWindow::handle_scheme_request(WebKitURISchemeRequest* request) {
  const char* scheme = webkit_uri_scheme_request_get_scheme(request);
  for (const auto& [name, handler] : options_.scheme_handlers) {
    if (name != scheme) continue;
    // The responder closure shares ownership of the request. When its last copy is released,
    // ~PendingSchemeRequest drops the request if it was answered, or parks it if not.
    auto pending = std::make_shared<PendingSchemeRequest>(request, lifetime_);
    handler(read_scheme_request(request), platform::SchemeResponder([pending](HttpResponse response) {
              // An answer that arrives after the window died is dropped. finished stays false, and
              // the idle callback then releases the request.
              if (!pending->lifetime->alive) return;
              pending->finished = true;
              finish_scheme_request(pending->request, response);
            }));
    return;
  }
  // A scheme with no matching handler fails immediately with G_IO_ERROR_NOT_FOUND.
  GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no handler for scheme %s", scheme);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// Events.

gboolean GtkShellWindow::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  // Never close by ourselves: the shell decides and calls destroy().
  static_cast<GtkShellWindow*>(data)->observer_.on_close_requested();
  // Returning TRUE stops GTK's default handler, so the window is not destroyed here.
  return TRUE;
}

void GtkShellWindow::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<GtkShellWindow*>(data);
  // The object is marked dead and its pointers are nulled before the observer runs. Getters then
  // return defaults, and the destructor skips widgets that are already destroyed.
  self->lifetime_->alive = false;
  self->disconnect_signals();
  self->window_ = nullptr;
  self->view_ = nullptr;
  // The observer may delete this window object: touch nothing afterwards.
  self->observer_.on_destroyed();
}

gboolean GtkShellWindow::on_configure(GtkWidget*, GdkEventConfigure*, gpointer data) {
  auto* self = static_cast<GtkShellWindow*>(data);
  auto size = self->inner_size();
  auto position = self->inner_position();
  // configure-event fires on both moves and resizes. Comparing with the last values means each
  // observer call reports a real change. Returning FALSE lets GTK's own handling continue.
  if (size != self->last_size_) {
    self->last_size_ = size;
    self->observer_.on_resized(size);
  }
  if (position != self->last_position_) {
    self->last_position_ = position;
    self->observer_.on_moved(position);
  }
  return FALSE;
}

void GtkShellWindow::on_active_changed(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<GtkShellWindow*>(data);
  self->observer_.on_focus_changed(gtk_window_is_active(self->window_));
}

void GtkShellWindow::on_scale_changed(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<GtkShellWindow*>(data);
  double scale = self->scale_factor();
  // GTK's scale factor is an integer. The observer hears about it only when it differs from
  // last_scale_, and receives the new physical size along with it.
  if (scale == self->last_scale_) return;
  self->last_scale_ = scale;
  self->observer_.on_scale_changed(scale, self->inner_size());
}

void GtkShellWindow::on_theme_setting_changed(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<GtkShellWindow*>(data);
  auto theme = self->theme();
  // Both theme settings share this handler, and a notification that leaves the resolved theme
  // unchanged is ignored.
  if (theme == self->last_theme_) return;
  self->last_theme_ = theme;
  self->observer_.on_theme_changed(theme);
}

void GtkShellWindow::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<GtkShellWindow*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  std::string url = uri ? uri : "";
  if (event == WEBKIT_LOAD_COMMITTED) {
    // Only the first commit flushes the queued scripts, in order, and this happens before Started
    // is reported. The queue is moved out and then cleared so it is left empty.
    if (!self->committed_) {
      self->committed_ = true;
      auto queued = std::move(self->pending_scripts_);
      self->pending_scripts_.clear();
      for (const auto& script : queued) self->run_script(script);
    }
    self->observer_.on_page_load(platform::PageLoad::Started, url);
  } else if (event == WEBKIT_LOAD_FINISHED) {
    self->observer_.on_page_load(platform::PageLoad::Finished, url);
  }
}

void GtkShellWindow::on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* self = static_cast<GtkShellWindow*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  // Messages that are not strings, or that arrive when no IPC handler is set, are dropped. The
  // text is passed on together with the page's current URI, or an empty string if there is none.
  if (!value || !jsc_value_is_string(value) || !self->options_.ipc_message_handler) return;
  gchar* text = jsc_value_to_string(value);
  std::string message = text ? text : "";
  g_free(text);
  const char* uri = webkit_web_view_get_uri(self->view_);
  self->options_.ipc_message_handler(std::move(message), uri ? uri : "");
}

// Scripts.

void GtkShellWindow::evaluate_script(std::string script) {
  // Does nothing once the window is destroyed. Before the first commit, the script is queued and
  // on_load_changed runs it later.
  if (!view_) return;
  if (!committed_) {
    pending_scripts_.push_back(std::move(script));
    return;
  }
  run_script(script);
}

void GtkShellWindow::run_script(const std::string& script) {
  // The script runs without a cancellable or a completion callback, so its result and any error
  // are discarded.
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

std::string GtkShellWindow::webview_url() const {
  const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
  return uri ? uri : "";
}

// State.

double GtkShellWindow::scale_factor() const {
  // Returns 1.0 once the window is gone.
  return window_ ? gtk_widget_get_scale_factor(GTK_WIDGET(window_)) : 1.0;
}

platform::PhysicalSize GtkShellWindow::inner_size() const {
  if (!window_) return {};
  int w = 0, h = 0;
  // gtk_window_get_size returns the client area in logical pixels, which is then scaled to device
  // pixels.
  gtk_window_get_size(window_, &w, &h);
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return {to_physical(w, scale), to_physical(h, scale)};
}

platform::PhysicalPosition GtkShellWindow::inner_position() const {
  GdkWindow* gdk = window_ ? gtk_widget_get_window(GTK_WIDGET(window_)) : nullptr;
  if (!gdk) return {};
  int x = 0, y = 0;
  // The origin is the screen position of the content area's top-left corner, without the frame.
  gdk_window_get_origin(gdk, &x, &y);
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return {x * scale, y * scale};
}

platform::PhysicalSize GtkShellWindow::outer_size() const {
  GdkWindow* gdk = window_ ? gtk_widget_get_window(GTK_WIDGET(window_)) : nullptr;
  // Before the window is realized there is no frame, so the inner size is returned instead.
  if (!gdk) return inner_size();
  GdkRectangle frame;
  // The frame extents include the window-manager decorations.
  gdk_window_get_frame_extents(gdk, &frame);
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return {to_physical(frame.width, scale), to_physical(frame.height, scale)};
}

platform::PhysicalPosition GtkShellWindow::outer_position() const {
  GdkWindow* gdk = window_ ? gtk_widget_get_window(GTK_WIDGET(window_)) : nullptr;
  if (!gdk) return {};
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdk, &frame);
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  return {frame.x * scale, frame.y * scale};
}

// With no GDK window the state is 0, so is_minimized and is_fullscreen report false.
static GdkWindowState state_of(GtkWindow* window) {
  GdkWindow* gdk = window ? gtk_widget_get_window(GTK_WIDGET(window)) : nullptr;
  return gdk ? gdk_window_get_state(gdk) : static_cast<GdkWindowState>(0);
}

bool GtkShellWindow::is_maximized() const { return window_ && gtk_window_is_maximized(window_); }
bool GtkShellWindow::is_minimized() const { return state_of(window_) & GDK_WINDOW_STATE_ICONIFIED; }
bool GtkShellWindow::is_fullscreen() const { return state_of(window_) & GDK_WINDOW_STATE_FULLSCREEN; }
bool GtkShellWindow::is_focused() const { return window_ && gtk_window_is_active(window_); }
bool GtkShellWindow::is_visible() const { return window_ && gtk_widget_get_visible(GTK_WIDGET(window_)); }
bool GtkShellWindow::is_decorated() const { return window_ && gtk_window_get_decorated(window_); }
bool GtkShellWindow::is_resizable() const { return window_ && gtk_window_get_resizable(window_); }
bool GtkShellWindow::is_closable() const { return window_ && gtk_window_get_deletable(window_); }
bool GtkShellWindow::is_enabled() const { return window_ && gtk_widget_get_sensitive(GTK_WIDGET(window_)); }

std::string GtkShellWindow::title() const {
  const char* text = window_ ? gtk_window_get_title(window_) : nullptr;
  return text ? text : "";
}

platform::Theme GtkShellWindow::theme() const {
  // An explicitly configured theme always takes precedence over the live GTK settings.
  if (forced_theme_) return *forced_theme_;
  return theme_of(settings_ ? settings_ : gtk_settings_get_default());
}

std::optional<platform::Monitor> GtkShellWindow::current_monitor() const {
  GdkWindow* gdk = window_ ? gtk_widget_get_window(GTK_WIDGET(window_)) : nullptr;
  if (!gdk) return std::nullopt;
  // Picks the monitor that GDK associates with the window, and describes it through
  // describe_monitor.
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_window_get_display(gdk), gdk);
  if (!monitor) return std::nullopt;
  return describe_monitor(monitor);
}

void GtkShellWindow::set_maximized(bool maximized) {
  if (!window_) return;
  if (maximized)
    gtk_window_maximize(window_);
  else
    gtk_window_unmaximize(window_);
}

void GtkShellWindow::destroy() {
  // Destroying the window goes through on_destroy, so the observer's on_destroyed still runs.
  // After that, window_ is null and further calls do nothing.
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
}

platform::PhysicalPosition GtkShellWindow::webview_position() const {
  if (!view_ || !window_) return {};
  int x = 0, y = 0;
  // Maps the view's origin into window coordinates, so y includes the height of any menu bar above
  // the view.
  gtk_widget_translate_coordinates(GTK_WIDGET(view_), GTK_WIDGET(window_), 0, 0, &x, &y);
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(view_));
  return {x * scale, y * scale};
}

platform::PhysicalSize GtkShellWindow::webview_size() const {
  if (!view_) return {};
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(view_));
  return {to_physical(gtk_widget_get_allocated_width(GTK_WIDGET(view_)), scale),
          to_physical(gtk_widget_get_allocated_height(GTK_WIDGET(view_)), scale)};
}

}  // namespace corvane::gtk
