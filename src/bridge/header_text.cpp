/*
 * Holds the character tests for HTTP header names and values, and reads a header as text only when
 * every byte is tab or printable ASCII. The value test is looser than the text test: bytes above
 * 0x7F pass is_header_value but fail is_visible_ascii.
 */
#include "bridge/header_text.h"

#include <algorithm>

namespace corvane {

bool is_token_char(char ch) {
  // The cast makes bytes above 0x7F compare as large unsigned values, not as negative chars.
  auto c = static_cast<unsigned char>(ch);
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
      return true;
    default:
      return false;
  }
}

bool is_visible_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c == '\t' || (c >= 0x20 && c < 0x7F);
  });
}

bool is_header_name(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), is_token_char);
}

bool is_header_value(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) {
    auto c = static_cast<unsigned char>(ch);
    return c == '\t' || (c >= 0x20 && c != 0x7F);
  });
}

HeaderText header_text(const HttpHeaders& headers, std::string_view name) {
  auto value = headers.get(name);
  if (!value) return {HeaderTextState::Missing, {}};
  // A present value holding any byte outside tab and 0x20–0x7E is reported as NotText, not
  // Missing, so callers can tell the two cases apart.
  if (!is_visible_ascii(*value)) return {HeaderTextState::NotText, {}};
  return {HeaderTextState::Text, *value};
}

}  // namespace corvane
