#include "platform/gtk/webview/webview_answers.h"

#include <memory>

#include "platform/gtk/webview/content_process_reload.h"
#include "platform/gtk/webview/downloads.h"
#include "platform/gtk/webview/drag_drop.h"
#include "platform/gtk/webview/extra_mouse_buttons.h"
#include "platform/gtk/webview/file_chooser.h"
#include "platform/gtk/webview/key_routing.h"
#include "platform/gtk/webview/media_permission.h"
#include "platform/gtk/webview/navigation_policy.h"
#include "platform/gtk/webview/signal_connections.h"
#include "platform/gtk/webview/window_menu.h"

namespace corvane::gtk {
namespace {

struct WebViewAnswers {
  SignalConnections signals;
  std::unique_ptr<ExtraMouseButtons> mouse_buttons;
  std::unique_ptr<DragDropForwarder> drags;
  std::unique_ptr<WindowMenu> menu;
  SignalConnections lifetime;
  bool window_alive = true;
};

gboolean release_answers(gpointer data) {
  delete static_cast<WebViewAnswers*>(data);
  return G_SOURCE_REMOVE;
}

void on_window_destroy(GtkWidget*, gpointer data) {
  auto* answers = static_cast<WebViewAnswers*>(data);
  // Nothing answers for the dying view from here on. The menu goes once
  // control is back in the loop: one of its items may be the very caller
  // that closed the window.
  answers->signals.disconnect_all();
  answers->lifetime.disconnect_all();
  answers->drags.reset();
  answers->mouse_buttons.reset();
  answers->window_alive = false;
  g_idle_add(&release_answers, answers);
}

}  // namespace

void attach_webview_answers(GtkWindow* window, WebKitWebView* view, platform::WindowObserver& observer,
                            WebViewAnswerOptions options) {
  auto* answers = new WebViewAnswers();
  refuse_downloads(webkit_web_view_get_context(view));
  install_navigation_policy(view, observer, answers->signals);
  install_file_chooser(view, answers->signals);
  install_media_permission(view, observer, answers->signals);
  install_content_process_reload(view, answers->signals);
  answers->mouse_buttons = std::make_unique<ExtraMouseButtons>(view, answers->signals);
  if (options.drag_drop_handling)
    answers->drags = std::make_unique<DragDropForwarder>(view, observer, answers->signals);
  if (options.app_menu) {
    auto place = [answers, place = std::move(options.place_menu_bar)](GtkWidget* bar) {
      if (answers->window_alive && place) {
        place(bar);
      } else if (bar) {
        // A bar installed while the window goes: nobody shows it.
        g_object_ref_sink(bar);
        g_object_unref(bar);
      }
    };
    answers->menu = std::make_unique<WindowMenu>(*options.app_menu, window, view, observer, std::move(place));
  }
  // After the menu bar, which hooks the window's keys for F10 when it is
  // added: F10 opens the menu, everything else goes to the page first.
  route_keys_to_focus_first(window, answers->signals);
  answers->lifetime.connect(window, "destroy", G_CALLBACK(on_window_destroy), answers);
}

}  // namespace corvane::gtk
