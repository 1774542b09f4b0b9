#pragma once
// Whether a navigation of a web view may proceed.
#include <string_view>

#include "bridge/command_module.h"

namespace corvane {

// An address that does not parse as a URL is allowed. A parsed one is asked
// of each module's navigation hook in registration order; the first that
// denies cancels the navigation.
bool navigation_allowed(const ModuleRegistry& modules, std::string_view webview_label, std::string_view address);

}  // namespace corvane
