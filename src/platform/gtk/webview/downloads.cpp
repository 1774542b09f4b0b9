#include "platform/gtk/webview/downloads.h"

namespace corvane::gtk {
namespace {

constexpr char kRefusing[] = "corvane-refuses-downloads";

gboolean on_decide_destination(WebKitDownload* download, gchar*, gpointer) {
  // Reached only if a download outlived its cancellation: give it nowhere
  // to write.
  webkit_download_cancel(download);
  return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  webkit_download_cancel(download);
}

}  // namespace

void refuse_downloads(WebKitWebContext* context) {
  if (g_object_get_data(G_OBJECT(context), kRefusing)) return;
  g_object_set_data(G_OBJECT(context), kRefusing, GINT_TO_POINTER(1));
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace corvane::gtk
