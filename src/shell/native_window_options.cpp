/*
 * Copies window settings field by field into the platform's option struct, converting position,
 * theme and default icon.
 */
#include "shell/native_window_options.h"

namespace corvane {

platform::NativeWindowOptions native_window_options(const WindowSettings& w,
                                                    const std::optional<WindowIcon>& default_icon) {
  platform::NativeWindowOptions o;
  o.title = w.title;
  o.width = w.width;
  o.height = w.height;
  // The position is copied only when both coordinates are present; a lone x or y leaves both
  // unset.
  if (w.x && w.y) {
    o.x = w.x;
    o.y = w.y;
  }
  o.center = w.center;
  o.min_width = w.min_width;
  o.min_height = w.min_height;
  o.max_width = w.max_width;
  o.max_height = w.max_height;
  o.resizable = w.resizable;
  o.maximizable = w.maximizable;
  o.minimizable = w.minimizable;
  o.closable = w.closable;
  o.decorations = w.decorations;
  o.visible = w.visible;
  o.focused = w.focused;
  o.focusable = w.focusable;
  o.maximized = w.maximized;
  o.fullscreen = w.fullscreen;
  o.always_on_top = w.always_on_top;
  o.always_on_bottom = w.always_on_bottom;
  o.on_all_workspaces = w.on_all_workspaces;
  o.skip_taskbar = w.skip_taskbar;
  o.transparent = w.transparent;
  // An unset theme leaves the option at its default; a set one maps Dark to Dark and any other
  // value to Light.
  if (w.theme) o.theme = *w.theme == Theme::Dark ? platform::Theme::Dark : platform::Theme::Light;
  o.window_class_name = w.window_class_name;
  // The image view points into default_icon's pixel buffer instead of owning pixels, so
  // default_icon must outlive the returned options; an empty buffer leaves the icon unset.
  if (default_icon && !default_icon->rgba.empty())
    o.icon = platform::RgbaImageView{default_icon->rgba.data(), default_icon->width, default_icon->height};
  return o;
}

}  // namespace corvane
