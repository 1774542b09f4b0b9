#pragma once
// Reading a command request that the page posted as text through the "ipc"
// script message handler (the fallback when the scheme path fails).
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/http_message.h"
#include "util/json.h"
#include "util/result.h"

namespace corvane {

struct PostedMessage {
  std::string cmd;
  uint32_t callback = 0;
  uint32_t error = 0;
  Json payload;
  HttpHeaders headers;               // options.headers
  bool custom_protocol_ipc_blocked = false;  // carried, not used
  std::string invoke_key;
};

// Parses the JSON object {cmd, callback, error, payload, options?,
// __PELLOR_INVOKE_KEY__}. The error text is the reader's, or
// "invalid header `name` `value`" for a header the transport cannot carry.
Result<PostedMessage> parse_posted_message(std::string_view text);

}  // namespace corvane
