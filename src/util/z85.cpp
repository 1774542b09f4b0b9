/*
 * Converts between bytes and Z85 text by reading each four-byte group as a big-endian 32-bit
 * number and writing it as five base-85 digits, most significant first. kDecode is built at
 * compile time from kAlphabet and maps each of its 85 characters back to its digit, with every
 * other byte marked -1 so that decoding can reject it.
 */
#include "util/z85.h"

#include <array>

namespace corvane {
namespace {

constexpr char kAlphabet[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

constexpr std::array<int8_t, 256> make_decode_table() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 85; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr auto kDecode = make_decode_table();

}  // namespace

std::optional<std::string> z85_encode(std::span<const uint8_t> data) {
  // Empty input passes this check and encodes to an empty string. For example, the bytes 00 00 00
  // 01 give the value 1, which is written as four zero digits followed by digit 1, so "00001".
  if (data.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(data.size() / 4 * 5);
  for (size_t i = 0; i < data.size(); i += 4) {
    uint32_t value = (uint32_t{data[i]} << 24) | (uint32_t{data[i + 1]} << 16) |
                     (uint32_t{data[i + 2]} << 8) | uint32_t{data[i + 3]};
    char group[5];
    for (int k = 4; k >= 0; --k) {
      group[k] = kAlphabet[value % 85];
      value /= 85;
    }
    out.append(group, 5);
  }
  return out;
}

std::optional<std::vector<uint8_t>> z85_decode(std::string_view text) {
  if (text.size() % 5 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 5 * 4);
  for (size_t i = 0; i < text.size(); i += 5) {
    uint64_t value = 0;
    for (size_t k = 0; k < 5; ++k) {
      const int8_t digit = kDecode[static_cast<unsigned char>(text[i + k])];
      if (digit < 0) return std::nullopt;
      // A uint64_t holds the five-digit total until the range check below, because a uint32_t
      // could not.
      value = value * 85 + static_cast<uint64_t>(digit);
    }
    // Five characters reach 85^5 - 1, more than four bytes hold.
    if (value > 0xFFFFFFFFu) return std::nullopt;
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
  }
  return out;
}

}  // namespace corvane
