#include "platform/gtk/webview/drag_drop.h"

#include <cstring>

namespace corvane::gtk {
namespace {

constexpr char kUriList[] = "text/uri-list";

GdkAtom offered_uri_list(GdkDragContext* context) {
  const GdkAtom uri_list = gdk_atom_intern_static_string(kUriList);
  for (GList* it = gdk_drag_context_list_targets(context); it; it = it->next)
    if (GDK_POINTER_TO_ATOM(it->data) == uri_list) return uri_list;
  return GDK_NONE;
}

// Local paths of the file URIs, as the file system spells them; other URIs
// (a link dragged from a page) name no file.
std::vector<std::string> file_paths(GtkSelectionData* data) {
  std::vector<std::string> paths;
  gchar** uris = gtk_selection_data_get_uris(data);
  for (gchar** uri = uris; uri && *uri; ++uri) {
    if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
      paths.emplace_back(path);
      g_free(path);
    }
  }
  g_strfreev(uris);
  return paths;
}

}  // namespace

DragDropForwarder::DragDropForwarder(WebKitWebView* view, platform::WindowObserver& observer,
                                     SignalConnections& signals)
    : observer_(observer) {
  GtkWidget* widget = GTK_WIDGET(view);
  // The engine registers the view as a drop site; make sure it is one.
  if (!gtk_drag_dest_get_target_list(widget)) {
    gtk_drag_dest_set(widget, static_cast<GtkDestDefaults>(0), nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_dest_add_uri_targets(widget);
  }
  // Connected handlers run before the engine's own, and stop the signal.
  signals.connect(view, "drag-motion", G_CALLBACK(&DragDropForwarder::on_motion), this);
  signals.connect(view, "drag-leave", G_CALLBACK(&DragDropForwarder::on_leave), this);
  signals.connect(view, "drag-drop", G_CALLBACK(&DragDropForwarder::on_drop), this);
  signals.connect(view, "drag-data-received", G_CALLBACK(&DragDropForwarder::on_data_received), this);
}

DragDropForwarder::~DragDropForwarder() {
  if (leave_source_) g_source_remove(leave_source_);
  if (drop_context_) g_object_unref(drop_context_);
}

void DragDropForwarder::reset() {
  inside_ = paths_pending_ = enter_sent_ = drop_pending_ = false;
  paths_.clear();
  if (drop_context_) g_object_unref(drop_context_);
  drop_context_ = nullptr;
}

bool DragDropForwarder::request_paths(GtkWidget* widget, GdkDragContext* context, guint time) {
  GdkAtom target = offered_uri_list(context);
  if (target == GDK_NONE) return false;
  paths_pending_ = true;
  gtk_drag_get_data(widget, context, target, time);
  return true;
}

void DragDropForwarder::send(platform::DragDropEvent::Kind kind, GtkWidget* widget, gint x, gint y) {
  const double scale = gtk_widget_get_scale_factor(widget);
  platform::DragDropEvent event;
  event.kind = kind;
  if (kind == platform::DragDropEvent::Kind::Enter || kind == platform::DragDropEvent::Kind::Drop)
    event.paths = paths_;
  event.x = x * scale;
  event.y = y * scale;
  observer_.on_drag_drop(std::move(event));
}

void DragDropForwarder::still_inside(gint x, gint y) {
  // A leave reported just before (GTK's own, ahead of a drop, or the pointer
  // coming back) was no leave.
  if (leave_source_) {
    g_source_remove(leave_source_);
    leave_source_ = 0;
  }
  x_ = x;
  y_ = y;
}

gboolean DragDropForwarder::on_motion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                                      gpointer data) {
  auto* self = static_cast<DragDropForwarder*>(data);
  self->still_inside(x, y);
  if (!self->inside_) {
    self->inside_ = true;
    if (!self->request_paths(widget, context, time)) {
      self->enter_sent_ = true;
      self->send(platform::DragDropEvent::Kind::Enter, widget, x, y);
    }
  } else if (self->enter_sent_) {
    self->send(platform::DragDropEvent::Kind::Over, widget, x, y);
  }
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  return TRUE;
}

void DragDropForwarder::on_leave(GtkWidget* widget, GdkDragContext*, guint, gpointer data) {
  auto* self = static_cast<DragDropForwarder*>(data);
  g_signal_stop_emission_by_name(widget, "drag-leave");
  // GTK reports a leave right before every drop: wait for the loop to know
  // which one this is.
  if (self->inside_ && !self->leave_source_)
    self->leave_source_ = g_idle_add(&DragDropForwarder::on_deferred_leave, self);
}

gboolean DragDropForwarder::on_deferred_leave(gpointer data) {
  auto* self = static_cast<DragDropForwarder*>(data);
  self->leave_source_ = 0;
  if (self->drop_pending_) return G_SOURCE_REMOVE;
  // A drag that left before its file list came was never announced.
  if (self->enter_sent_)
    self->observer_.on_drag_drop(platform::DragDropEvent{platform::DragDropEvent::Kind::Leave, {}, 0, 0});
  self->reset();
  return G_SOURCE_REMOVE;
}

gboolean DragDropForwarder::on_drop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                                    gpointer data) {
  auto* self = static_cast<DragDropForwarder*>(data);
  self->still_inside(x, y);
  self->drop_context_ = GDK_DRAG_CONTEXT(g_object_ref(context));
  self->drop_time_ = time;
  if (self->paths_pending_ || (!self->enter_sent_ && self->request_paths(widget, context, time))) {
    // The drop goes out once the file list is here.
    self->drop_pending_ = true;
    return TRUE;
  }
  self->finish_drop(widget);
  return TRUE;
}

void DragDropForwarder::finish_drop(GtkWidget* widget) {
  if (!enter_sent_) send(platform::DragDropEvent::Kind::Enter, widget, x_, y_);
  send(platform::DragDropEvent::Kind::Drop, widget, x_, y_);
  gtk_drag_finish(drop_context_, TRUE, FALSE, drop_time_);
  reset();
}

void DragDropForwarder::on_data_received(GtkWidget* widget, GdkDragContext*, gint, gint, GtkSelectionData* data,
                                         guint, guint, gpointer user_data) {
  auto* self = static_cast<DragDropForwarder*>(user_data);
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  if (!self->paths_pending_) return;
  self->paths_pending_ = false;
  self->paths_ = file_paths(data);
  if (self->drop_pending_) {
    self->finish_drop(widget);
    return;
  }
  self->enter_sent_ = true;
  self->send(platform::DragDropEvent::Kind::Enter, widget, self->x_, self->y_);
}

}  // namespace corvane::gtk
