#include "platform/gtk/webview/key_routing.h"

namespace corvane::gtk {
namespace {

gboolean on_key_press(GtkWidget* widget, GdkEventKey* event, gpointer) {
  GtkWindow* window = GTK_WINDOW(widget);
  if (!gtk_window_propagate_key_event(window, event) && !gtk_window_activate_key(window, event))
    gtk_bindings_activate_event(G_OBJECT(window), event);
  // Handled here in full: GTK's own handler would offer the key to the web
  // view a second time.
  return TRUE;
}

}  // namespace

void route_keys_to_focus_first(GtkWindow* window, SignalConnections& signals) {
  signals.connect(window, "key-press-event", G_CALLBACK(on_key_press), nullptr);
}

}  // namespace corvane::gtk
