#pragma once
// UTF-8 decoding shared by the text helpers (labels, URLs, percent-decoding).
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The code points of `text`, or nullopt when it is not valid UTF-8.
std::optional<std::u32string> decode_utf8(std::string_view text);

// `text` with every invalid UTF-8 sequence replaced by U+FFFD (one per
// maximal invalid subpart, as browsers decode).
std::string to_valid_utf8(std::string_view text);

}  // namespace corvane
