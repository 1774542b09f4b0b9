/*
 * Copies the web view options out of a window's settings, taking ownership of the resolved start
 * address and the initialization scripts.
 */
#include "shell/webview_settings.h"

namespace corvane {

WebViewSettings derive_webview_settings(const WindowSettings& window, Url start_address,
                                        std::vector<PageScript> initialization_scripts) {
  WebViewSettings s;
  s.start_address = std::move(start_address);
  s.user_agent = window.user_agent;
  s.drag_drop_handling = window.drag_drop_enabled;
  s.accept_first_mouse = window.accept_first_mouse;
  s.incognito = window.incognito;
  s.zoom_shortcuts = window.zoom_shortcuts_enabled;
  s.javascript_disabled = window.javascript_disabled;
  s.link_preview = window.link_preview;
  s.data_directory = window.data_directory;
  s.data_store_id = window.data_store_id;
  s.background_color = window.background_color;
  s.background_throttling = window.background_throttling;
  s.traffic_light_position = window.traffic_light_position;
  s.visible = window.visible;
  s.initialization_scripts = std::move(initialization_scripts);
  // Every web view gets the same two custom schemes, pellor before ipc, whatever the window
  // settings say.
  s.scheme_handlers = {"pellor", "ipc"};
  return s;
}

}  // namespace corvane
