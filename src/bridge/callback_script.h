#pragma once
// How answers are written into scripts that call a page callback.
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/http_message.h"

namespace corvane {

// "window.__PELLOR_INTERNALS__.runCallback(<id>, <expression>)". Objects and
// arrays above 10240 bytes go in as JSON.parse of a string literal, which
// engines parse faster than a literal expression of that size.
std::string callback_script(uint32_t callback_id, std::string_view json_text);

// Bytes as a JSON array of numbers: "[1,2,3]".
std::string json_byte_array(const Bytes& bytes);

}  // namespace corvane
