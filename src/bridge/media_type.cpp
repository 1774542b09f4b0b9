/*
 * Parses a Content-Type value into a lower-cased type and subtype, plus a flag for whether any
 * parameter was present. Parameters are checked for syntax but not stored; the whole trimmed text
 * is kept instead. Any syntax error makes the whole value fail.
 */
#include "bridge/media_type.h"

#include "bridge/header_text.h"

namespace corvane {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Reads a token at `pos`; empty when none is there.
std::string_view read_token(std::string_view text, size_t& pos) {
  size_t begin = pos;
  while (pos < text.size() && is_token_char(text[pos])) ++pos;
  return text.substr(begin, pos - begin);
}

void skip_space(std::string_view text, size_t& pos) {
  while (pos < text.size() && is_space(text[pos])) ++pos;
}

// A quoted-string starting at `pos` (on the opening quote).
bool read_quoted(std::string_view text, size_t& pos) {
  // Steps past the opening quote. A backslash escapes whatever byte follows, a quote included. The
  // string fails if it ends mid-escape or without a closing quote.
  ++pos;
  while (pos < text.size()) {
    char c = text[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c == '\\') {
      if (pos + 1 >= text.size()) return false;
      pos += 2;
      continue;
    }
    auto u = static_cast<unsigned char>(c);
    // A control character other than tab, or a DEL, fails the parse. Bytes above 0x7F are
    // accepted.
    if (u < 0x20 && c != '\t') return false;
    if (u == 0x7F) return false;
    ++pos;
  }
  return false;
}

}  // namespace

std::optional<MediaType> parse_media_type(std::string_view input) {
  std::string_view text = trim(input);
  size_t pos = 0;
  std::string_view type = read_token(text, pos);
  // No whitespace is allowed around the slash: "text / plain" fails because the token stops at the
  // space.
  if (type.empty() || pos >= text.size() || text[pos] != '/') return std::nullopt;
  ++pos;
  std::string_view subtype = read_token(text, pos);
  if (subtype.empty()) return std::nullopt;

  MediaType media{lower(type), lower(subtype), false, std::string(text)};
  // Parameters: *( OWS ";" OWS [ name "=" ( token / quoted-string ) ] )
  while (true) {
    skip_space(text, pos);
    if (pos == text.size()) return media;
    if (text[pos] != ';') return std::nullopt;
    ++pos;
    skip_space(text, pos);
    // Empty parameter slots are allowed, so "text/plain;" and "text/plain;;" both parse with
    // has_parameters still false.
    if (pos == text.size() || text[pos] == ';') continue;
    if (read_token(text, pos).empty()) return std::nullopt;
    if (pos >= text.size() || text[pos] != '=') return std::nullopt;
    ++pos;
    if (pos < text.size() && text[pos] == '"') {
      if (!read_quoted(text, pos)) return std::nullopt;
    } else if (read_token(text, pos).empty()) {
      return std::nullopt;
    }
    // Set once any name=value pair is read. It makes MediaType::is return false, e.g. for
    // "application/json; charset=utf-8".
    media.has_parameters = true;
  }
}

}  // namespace corvane
