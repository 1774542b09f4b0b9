#pragma once
// When the engine's web content process ends (a crash, the system killing
// it), the web view loads its current page again. A reload that fails leaves
// the view as it is.
#include <webkit2/webkit2.h>

#include "platform/gtk/webview/signal_connections.h"

namespace corvane::gtk {

void install_content_process_reload(WebKitWebView* view, SignalConnections& signals);

}  // namespace corvane::gtk
