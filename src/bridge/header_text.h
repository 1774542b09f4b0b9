#pragma once
// Character rules for HTTP header names and values, as the command transport
// reads and accepts them.
#include <optional>
#include <string_view>

#include "bridge/http_message.h"

namespace corvane {

// Tab, space and the printable ASCII characters: what a header value must
// be to be read as text.
bool is_visible_ascii(std::string_view text);

// One character of an HTTP token (header names, media types, parameters).
bool is_token_char(char c);

// A token: one or more of the characters HTTP allows in a header name.
bool is_header_name(std::string_view text);

// No control character other than tab, no DEL; bytes above 0x7F pass.
bool is_header_value(std::string_view text);

// The header's value when present and visible ASCII.
enum class HeaderTextState { Text, Missing, NotText };
struct HeaderText {
  HeaderTextState state = HeaderTextState::Missing;
  std::string_view text;
};
HeaderText header_text(const HttpHeaders& headers, std::string_view name);

}  // namespace corvane
