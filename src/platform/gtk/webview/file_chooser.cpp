/*
 * Answers the web view's run-file-chooser signal with a native GTK file chooser shown without
 * blocking, and completes the request from the chooser's response handler. The request is
 * referenced when that handler is connected and released, together with the chooser, once a
 * response arrives.
 */
#include "platform/gtk/webview/file_chooser.h"

#include <gtk/gtk.h>

#include <vector>

namespace corvane::gtk {
namespace {

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* request = static_cast<WebKitFileChooserRequest*>(data);
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    std::vector<const gchar*> files;
    for (GSList* it = names; it; it = it->next) files.push_back(static_cast<const gchar*>(it->data));
    // A null terminator, so a size above 1 means at least one name; accepting with no files
    // cancels.
    files.push_back(nullptr);
    if (files.size() > 1)
      webkit_file_chooser_request_select_files(request, files.data());
    else
      webkit_file_chooser_request_cancel(request);
    g_slist_free_full(names, g_free);
  } else {
    webkit_file_chooser_request_cancel(request);
  }
  // Drops the reference taken at connect time and the chooser's own from
  // gtk_file_chooser_native_new.
  g_object_unref(request);
  g_object_unref(dialog);
}

gboolean on_run_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer) {
  const bool multiple = webkit_file_chooser_request_get_select_multiple(request);
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // A view not yet inside a window leaves the chooser without a parent.
  GtkWindow* parent = gtk_widget_is_toplevel(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(multiple ? "Open Files" : "Open File", parent,
                                                              GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(chooser), multiple);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
  // Modal to the window, without a nested main loop: the shell's queue
  // keeps running while the chooser is open.
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  g_signal_connect(chooser, "response", G_CALLBACK(on_response), g_object_ref(request));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  // TRUE tells the engine the request is taken; on_response completes it later.
  return TRUE;
}

}  // namespace

void install_file_chooser(WebKitWebView* view, SignalConnections& signals) {
  signals.connect(view, "run-file-chooser", G_CALLBACK(on_run_file_chooser), nullptr);
}

}  // namespace corvane::gtk
