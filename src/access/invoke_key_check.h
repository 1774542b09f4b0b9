#pragma once
// The per-process token every command request must carry.
#include <iosfwd>
#include <string_view>

namespace corvane {

// True when `received` equals `expected`. On a mismatch writes one line to
// `diagnostics` naming the received key (escaped, so it stays one line) and
// never the expected one.
bool check_invoke_key(std::string_view received, std::string_view expected, std::ostream& diagnostics);

}  // namespace corvane
