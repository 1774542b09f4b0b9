#include "platform/gtk/webview/media_permission.h"

namespace corvane::gtk {
namespace {

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer data) {
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return FALSE;
  auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
  if (webkit_user_media_permission_is_for_display_device(media)) return FALSE;
  // The engine does not say which frame asks; a frame of another origin can
  // only ask when the page delegates the camera to it.
  const char* uri = webkit_web_view_get_uri(view);
  auto& observer = *static_cast<platform::WindowObserver*>(data);
  if (observer.allows_media_capture(uri ? uri : ""))
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  return TRUE;
}

}  // namespace

void install_media_permission(WebKitWebView* view, platform::WindowObserver& observer, SignalConnections& signals) {
  webkit_settings_set_enable_media_stream(webkit_web_view_get_settings(view), TRUE);
  signals.connect(view, "permission-request", G_CALLBACK(on_permission_request), &observer);
}

}  // namespace corvane::gtk
