#pragma once
// Everything the shell answers for one window's web view (navigation, new
// windows, downloads, file choosers, camera and microphone, drags, the back
// and forward buttons, content-process ends, key order) and the application
// menu bar in that window. Attached once, after the web view exists; it lets
// go when the window is destroyed.
//
// Left to the engine on purpose: page dialogs, the page closing its own
// window, authentication challenges and the page's full-screen interface.
// The window title is never taken from the page.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>

#include "platform/platform.h"

namespace corvane::gtk {

struct WebViewAnswerOptions {
  bool drag_drop_handling = false;
  AppMenu* app_menu = nullptr;  // none: no menu bar
  // Puts a rendered menu bar into the window's slot (null removes it).
  std::function<void(GtkWidget*)> place_menu_bar;
};

// `observer` must stay valid until the window is destroyed.
void attach_webview_answers(GtkWindow* window, WebKitWebView* view, platform::WindowObserver& observer,
                            WebViewAnswerOptions options);

}  // namespace corvane::gtk
