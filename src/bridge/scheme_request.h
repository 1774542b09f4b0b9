#pragma once
// Reading a command request that arrived over the "ipc" URL scheme.
#include "bridge/command.h"
#include "bridge/http_message.h"
#include "util/result.h"

namespace corvane {

// Builds the CommandRequest of a POST to "ipc://localhost/<command key>".
// The first failing check ends the parse with its error text.
Result<CommandRequest> parse_scheme_request(const HttpRequest& request);

}  // namespace corvane
