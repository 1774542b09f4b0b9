#pragma once
// Key presses go to the focused widget (the web view) first and only then to
// the window's accelerators and mnemonics (the menu bar's shortcuts), so a
// page sees Ctrl+C, Ctrl+Z and the rest before the menu does. GTK's own
// order is the reverse.
//
// The engine answers a key press at once and later hands back one the page
// left alone, which then comes through here again; the second time the web
// view declines it and the menu bar gets it.
#include <gtk/gtk.h>

#include "platform/gtk/webview/signal_connections.h"

namespace corvane::gtk {

void route_keys_to_focus_first(GtkWindow* window, SignalConnections& signals);

}  // namespace corvane::gtk
