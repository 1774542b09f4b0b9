#pragma once
// Navigation, new windows and responses of a web view:
// - every navigation of any frame is asked of the shell (which allows
//   everything unless a command module's hook denies it);
// - new-window requests (window.open, target=_blank) create nothing;
// - a response the view cannot show is dropped, never saved as a download.
#include <webkit2/webkit2.h>

#include "platform/gtk/webview/signal_connections.h"
#include "platform/platform.h"

namespace corvane::gtk {

void install_navigation_policy(WebKitWebView* view, platform::WindowObserver& observer, SignalConnections& signals);

}  // namespace corvane::gtk
