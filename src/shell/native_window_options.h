#pragma once
// A window's settings in the platform's terms.
#include <optional>

#include "config/window_icon.h"
#include "config/window_settings.h"
#include "platform/platform.h"

namespace corvane {

// `default_icon` is used when the settings carry none (they never do here).
platform::NativeWindowOptions native_window_options(const WindowSettings& window,
                                                    const std::optional<WindowIcon>& default_icon);

}  // namespace corvane
