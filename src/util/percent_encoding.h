#pragma once
// Percent-encoding and -decoding of the URL standard, shared by the URL parser
// and the URL pattern matcher. Works on UTF-8 bytes: every byte above 0x7E is
// encoded, which is the same as encoding the code point's UTF-8 form.
#include <string>
#include <string_view>

namespace corvane {

enum class PercentEncodeSet { C0Control, Fragment, Query, SpecialQuery, Path, Userinfo };

bool in_percent_encode_set(unsigned char c, PercentEncodeSet set);
void append_percent_encoded(std::string& out, char c, PercentEncodeSet set);
std::string percent_encode(std::string_view text, PercentEncodeSet set);

// "%XX" with two hex digits becomes the byte; anything else is kept as is.
// The result may be any bytes; see percent_decode_lossy in url.h for text.
std::string percent_decode_bytes(std::string_view text);

// 0-15 for a hex digit, -1 otherwise.
int hex_digit_value(char c);

}  // namespace corvane
