#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// Reads an unsigned 32-bit number written in decimal, with at most one
// leading "+" and nothing else around the digits ("12a", "-1", " 1" and
// "4294967296" are not numbers).
std::optional<uint32_t> parse_decimal_u32(std::string_view text);

}  // namespace corvane
