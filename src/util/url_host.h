#pragma once
// Host parsing of the URL parser: domains (with IDNA), IPv4, IPv6, opaque hosts.
// Internal to src/util; the rest of the program goes through corvane::Url.
#include <string>
#include <string_view>

#include "util/result.h"
#include "util/url.h"

namespace corvane {

struct ParsedHost {
  std::string serialized;  // as it appears in the href
  HostKind kind = HostKind::None;
};

// `is_opaque` is true for non-special schemes. The input is the raw text
// between the authority delimiters (still percent-encoded).
Result<ParsedHost> parse_url_host(std::string_view input, bool is_opaque);

}  // namespace corvane
