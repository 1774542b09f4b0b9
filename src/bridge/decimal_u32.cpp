/*
 * Parses a decimal unsigned 32-bit number, rejecting any non-digit and any overflow.
 */
#include "bridge/decimal_u32.h"

namespace corvane {

std::optional<uint32_t> parse_decimal_u32(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + uint64_t(c - '0');
    // Checked after each digit, so the 64-bit value never exceeds 42949672959; "4294967296" fails
    // on its last digit.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return uint32_t(value);
}

}  // namespace corvane
