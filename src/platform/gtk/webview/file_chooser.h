#pragma once
// A page's file input opens the GTK file chooser (through the desktop's
// portal where there is one): several files when the input allows several,
// no file-type filter. The chosen files go to the page; cancelling gives it
// none, so the input keeps what it had (nothing, for a fresh input).
//
// WebKitGTK does not tell whether the input asks for folders, so the
// chooser always picks files.
#include <webkit2/webkit2.h>

#include "platform/gtk/webview/signal_connections.h"

namespace corvane::gtk {

void install_file_chooser(WebKitWebView* view, SignalConnections& signals);

}  // namespace corvane::gtk
