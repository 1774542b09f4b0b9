#pragma once
// The one seam to the JSON library. Everything else says corvane::Json and uses
// these helpers, which never throw.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "util/result.h"

namespace corvane {

using Json = nlohmann::json;

// Parses JSON text; the error carries the reader's own message.
Result<Json> parse_json(std::string_view text);

// Serialises compactly. Invalid UTF-8 in strings is an error, not a throw.
Result<std::string> to_json_text(const Json& value);

// Serialises a string as a JSON string literal (quotes included).
std::string json_string_literal(std::string_view text);

}  // namespace corvane
