#pragma once
// Takes every drag over the web view for the shell: the engine, and so the
// page, sees none of them, including drags that start inside the page. Each
// becomes an enter (with the dragged files' paths), over, drop (with the
// paths) or leave event for the window observer. Positions are physical
// pixels from the web view's top-left corner.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "platform/gtk/webview/signal_connections.h"
#include "platform/platform.h"

namespace corvane::gtk {

class DragDropForwarder {
 public:
  DragDropForwarder(WebKitWebView* view, platform::WindowObserver& observer, SignalConnections& signals);
  ~DragDropForwarder();
  DragDropForwarder(const DragDropForwarder&) = delete;
  DragDropForwarder& operator=(const DragDropForwarder&) = delete;

 private:
  static gboolean on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer self);
  static void on_leave(GtkWidget* widget, GdkDragContext* context, guint time, gpointer self);
  static gboolean on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer self);
  static void on_data_received(GtkWidget* widget, GdkDragContext* context, gint x, gint y, GtkSelectionData* data,
                               guint info, guint time, gpointer self);
  static gboolean on_deferred_leave(gpointer self);

  // Asks the source for its file list; false when it offers none.
  bool request_paths(GtkWidget* widget, GdkDragContext* context, guint time);
  void send(platform::DragDropEvent::Kind kind, GtkWidget* widget, gint x, gint y);
  void still_inside(gint x, gint y);
  void finish_drop(GtkWidget* widget);
  void reset();

  platform::WindowObserver& observer_;
  bool inside_ = false;          // an enter was seen for the current drag
  bool paths_pending_ = false;   // the file list was asked for and has not come
  bool enter_sent_ = false;
  bool drop_pending_ = false;    // dropped before the file list came
  std::vector<std::string> paths_;
  gint x_ = 0, y_ = 0;
  GdkDragContext* drop_context_ = nullptr;
  guint drop_time_ = 0;
  guint leave_source_ = 0;
};

}  // namespace corvane::gtk
