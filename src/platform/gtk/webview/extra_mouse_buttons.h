#pragma once
// The mouse's back and forward buttons (X11 buttons 8 and 9) over the web
// view never reach the engine: each press and release becomes a synthetic
// "mousedown" or "mouseup" in the page at the element under the pointer, and
// a "mouseup" the page does not cancel goes back or forward in its history.
// Every other button reaches the engine unchanged.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>

#include "platform/gtk/webview/signal_connections.h"

namespace corvane::gtk {

class ExtraMouseButtons {
 public:
  ExtraMouseButtons(WebKitWebView* view, SignalConnections& signals);

 private:
  static gboolean on_button(GtkWidget* widget, GdkEventButton* event, gpointer self);
  bool handle(WebKitWebView* view, const GdkEventButton& event);
  int64_t click_count(const GdkEventButton& press);

  bool back_held_ = false;
  bool forward_held_ = false;
  // The last press, for counting repeated clicks.
  guint last_button_ = 0;
  guint32 last_time_ = 0;
  double last_x_ = 0;
  double last_y_ = 0;
  int64_t last_count_ = 0;
};

}  // namespace corvane::gtk
