#pragma once
// Windows to open, security settings and application-wide switches.
#include <optional>
#include <vector>

#include "config/security_settings.h"
#include "config/tray_icon_settings.h"
#include "config/window_settings.h"

namespace corvane {

struct AppSettings {
  std::vector<WindowSettings> windows;
  SecuritySettings security;
  // Publish the page-side interface as a global object in every page.
  bool expose_global_api = false;
  bool allow_private_apis = false;
  std::optional<TrayIconSettings> tray_icon;
};

}  // namespace corvane
