#pragma once
// Which pages may use the camera and microphone.
//
// Only the application's own content (the origin the access decision
// classifies as local) gets them, without a prompt of the shell's own.
// Navigation is unrestricted and Linux has no system privacy prompt behind
// the shell, so granting every origin would hand the devices silently to any
// site a link leads to.
#include <string_view>

#include "config/shell_config.h"

namespace corvane {

// `origin_url` is the requesting page's address; one that does not parse is
// refused.
bool media_capture_allowed(const ShellConfig& config, std::string_view origin_url);

}  // namespace corvane
