#pragma once
#include <string_view>

#include "util/result.h"

namespace corvane {

inline constexpr std::string_view kInvalidEventNameText =
    "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.";

// Event names follow the label character rule (the empty name passes). The
// scripts write names between apostrophes unescaped, which this rule makes safe.
Status check_event_name(std::string_view name);

}  // namespace corvane
