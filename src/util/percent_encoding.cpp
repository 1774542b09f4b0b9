/*
 * Tests bytes against the URL standard's nested percent-encode sets and builds encoding and
 * decoding on that test. The larger sets call the smaller ones recursively: SpecialQuery and Path
 * extend Query, and Userinfo extends Path. A byte outside printable ASCII is in every set.
 */
#include "util/percent_encoding.h"

namespace corvane {

bool in_percent_encode_set(unsigned char c, PercentEncodeSet set) {
  // Bytes below space and above tilde, including DEL and every UTF-8 lead or continuation byte,
  // are encoded whatever the set.
  if (c < 0x20 || c > 0x7E) return true;
  switch (set) {
    case PercentEncodeSet::C0Control:
      return false;
    case PercentEncodeSet::Fragment:
      return c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
    case PercentEncodeSet::Query:
      return c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
    case PercentEncodeSet::SpecialQuery:
      return in_percent_encode_set(c, PercentEncodeSet::Query) || c == '\'';
    case PercentEncodeSet::Path:
      return in_percent_encode_set(c, PercentEncodeSet::Query) || c == '?' || c == '`' || c == '{' ||
             c == '}';
    case PercentEncodeSet::Userinfo:
      // The range '[' to '^' covers '[', the backslash, ']' and '^'.
      return in_percent_encode_set(c, PercentEncodeSet::Path) || c == '/' || c == ':' || c == ';' ||
             c == '=' || c == '@' || (c >= '[' && c <= '^') || c == '|';
  }
  return false;
}

void append_percent_encoded(std::string& out, char ch, PercentEncodeSet set) {
  static constexpr char kUpperHex[] = "0123456789ABCDEF";
  const auto c = static_cast<unsigned char>(ch);
  if (in_percent_encode_set(c, set)) {
    out += '%';
    // Example: byte 0xC3 gives "%C3": the high nibble 12 picks 'C' and the low nibble 3 picks '3'.
    out += kUpperHex[c >> 4];
    out += kUpperHex[c & 0xF];
  } else {
    out += ch;
  }
}

std::string percent_encode(std::string_view text, PercentEncodeSet set) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) append_percent_encoded(out, c, set);
  return out;
}

std::string percent_decode_bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A '%' is decoded only when two more characters follow it, so a trailing "%4" or an invalid
    // "%zz" is copied through unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_digit_value(text[i + 1]);
      const int lo = hex_digit_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace corvane
