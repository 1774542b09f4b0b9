/*
 * Checks an event name against the shared label rule and returns the fixed error text when it
 * fails.
 */
#include "bridge/event_name.h"

#include "util/label.h"

namespace corvane {

Status check_event_name(std::string_view name) {
  if (!is_valid_label(name)) return make_error(std::string(kInvalidEventNameText));
  return {};
}

}  // namespace corvane
