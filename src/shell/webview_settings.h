#pragma once
// The web view's part of a window's settings, derived once per window and
// kept for the life of its web view.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/page_scripts.h"
#include "config/window_settings.h"
#include "util/url.h"

namespace corvane {

struct WebViewSettings {
  Url start_address;
  std::optional<std::string> user_agent;
  bool drag_drop_handling = true;
  bool accept_first_mouse = false;
  bool incognito = false;
  bool zoom_shortcuts = false;
  bool javascript_disabled = false;
  bool link_preview = true;
  std::optional<std::string> data_directory;
  std::optional<std::array<uint8_t, 16>> data_store_id;
  std::optional<RgbaColor> background_color;
  std::optional<BackgroundThrottling> background_throttling;
  std::optional<LogicalPosition> traffic_light_position;
  bool visible = true;
  std::vector<PageScript> initialization_scripts;
  std::vector<std::string> scheme_handlers;  // scheme names, in registration order
};

WebViewSettings derive_webview_settings(const WindowSettings& window, Url start_address,
                                        std::vector<PageScript> initialization_scripts);

}  // namespace corvane
