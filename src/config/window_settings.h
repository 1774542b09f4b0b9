/*
 * Describes one window and its web view as a plain record. Enums and small structs name the
 * choices, and WindowSettings gathers them with the defaults a new window gets: 800 by 600,
 * resizable, decorated, visible and focused, starting at the app path "index.html".
 */
#pragma once
// One window's settings: how the window and its web view are created.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "config/window_url.h"
#include "util/url.h"

namespace corvane {

enum class Theme { Light, Dark };
enum class TitleBarStyle { Visible, Transparent, Overlay };
enum class ScrollBarStyle { Default, FluentOverlay };
enum class BackgroundThrottling { Disabled, Suspend, Throttle };

// Both coordinates default to the origin.
struct LogicalPosition {
  double x = 0;
  double y = 0;
};

// Each component defaults to 0, so a color left as default is fully transparent black.
struct RgbaColor {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Keep the window inside the screen: with a flag, or leaving a margin.
struct OverflowMargin {
  uint32_t width = 0;
  uint32_t height = 0;
};
using PreventOverflow = std::variant<bool, OverflowMargin>;

enum class WindowEffectState { FollowsWindowActiveState, Active, Inactive };
struct WindowEffects {
  std::vector<std::string> effects;  // named visual effects, applied in order
  std::optional<WindowEffectState> state;
  std::optional<double> radius;
  std::optional<RgbaColor> color;
};

// Scene fields of mobile platforms; carried, never read on the desktop.
struct MobileSceneFields {
  std::optional<std::string> activity_name;
  std::optional<std::string> created_by_activity_name;
  std::optional<std::string> requested_by_scene_identifier;
};

struct WindowSettings {
  std::string label;
  bool create_at_start = true;
  // Resolved against the frontend location, unless it is replaced by an external or custom-scheme
  // address.
  WindowUrl start_url = AppPathUrl{"index.html"};
  std::optional<std::string> user_agent;
  bool drag_drop_enabled = true;
  bool center = false;
  // Both coordinates are unset by default, and center is off.
  std::optional<double> x, y;
  double width = 800.0;
  double height = 600.0;
  // None of the four limits is set by default, so the window has no size bounds.
  std::optional<double> min_width, min_height, max_width, max_height;
  // Unset by default. When set, a bool is a plain switch, and OverflowMargin keeps the given width
  // and height as a margin.
  std::optional<PreventOverflow> prevent_overflow;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title;
  bool fullscreen = false;
  bool focused = true;
  bool focusable = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_bottom = false;
  bool always_on_top = false;
  bool on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  std::optional<std::string> window_class_name;
  std::optional<Theme> theme;
  TitleBarStyle title_bar_style = TitleBarStyle::Visible;
  std::optional<LogicalPosition> traffic_light_position;
  bool hidden_title = false;
  bool accept_first_mouse = false;
  std::optional<std::string> tabbing_identifier;
  std::optional<std::string> extra_browser_args;
  bool shadow = true;
  std::optional<WindowEffects> window_effects;
  bool incognito = false;
  std::optional<std::string> parent_label;
  std::optional<Url> proxy_url;
  // Off by default, while link_preview and autofill_enabled default to on.
  bool zoom_shortcuts_enabled = false;
  bool browser_extensions_enabled = false;
  bool https_app_scheme = false;
  // Has three states: unset, forced on or forced off.
  std::optional<bool> devtools;
  std::optional<RgbaColor> background_color;
  std::optional<BackgroundThrottling> background_throttling;
  bool javascript_disabled = false;
  bool link_preview = true;
  bool no_input_accessory_view = false;
  std::optional<std::string> data_directory;
  // A 16-byte identifier, unset by default.
  std::optional<std::array<uint8_t, 16>> data_store_id;
  ScrollBarStyle scroll_bar_style = ScrollBarStyle::Default;
  MobileSceneFields mobile_scene_fields;
  bool autofill_enabled = true;
};

}  // namespace corvane
