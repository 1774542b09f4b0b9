#pragma once
// Scripts the shell evaluates in a page to record a listener and to deliver
// an event to the listeners it selected.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/listener_target.h"

namespace corvane {

// Adds {target, handlerId} under the event id to the page's listener table,
// creating the table and the event's entry as prototype-less objects first.
std::string listen_script(std::string_view event, uint32_t event_id, const ListenerTarget& target,
                          uint32_t handler_id);

// Calls the page's dispatch function with {event, payload} and the ids.
std::string delivery_script(std::string_view event, std::string_view payload_json,
                            const std::vector<uint32_t>& event_ids);

}  // namespace corvane
