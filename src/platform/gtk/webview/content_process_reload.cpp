/*
 * Reloads a web view's current page whenever the engine reports that its web content process
 * ended, for any termination reason.
 */
#include "platform/gtk/webview/content_process_reload.h"

namespace corvane::gtk {
namespace {

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
  webkit_web_view_reload(view);
}

}  // namespace

void install_content_process_reload(WebKitWebView* view, SignalConnections& signals) {
  signals.connect(view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
}

}  // namespace corvane::gtk
