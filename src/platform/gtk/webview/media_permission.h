#pragma once
// Camera and microphone: the engine's media capture is on, and each request
// is answered by the shell (granted for the application's own content,
// declined for any other origin) without a prompt of the shell's own.
// Screen capture and every other permission keep the engine's default.
#include <webkit2/webkit2.h>

#include "platform/gtk/webview/signal_connections.h"
#include "platform/platform.h"

namespace corvane::gtk {

void install_media_permission(WebKitWebView* view, platform::WindowObserver& observer, SignalConnections& signals);

}  // namespace corvane::gtk
