/*
 * Checks strict and repairing UTF-8 decoding on one table. decode_utf8 gives the code points of
 * well-formed input and nullopt for anything else. to_valid_utf8 returns well-formed input
 * unchanged and otherwise puts replacement characters where the bad bytes were.
 */
#include "util/utf8.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct Utf8Case {
  const char* bytes;
  std::optional<std::u32string> code_points;
  const char* repaired;
};

// Prints a case as the hex of its bytes, so a failing parameter shows the exact raw input rather
// than invalid text.
void PrintTo(const Utf8Case& c, std::ostream* os) {
  for (const char* b = c.bytes; *b; ++b) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(*b);
    *os << kHex[byte >> 4] << kHex[byte & 0xF];
  }
}

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, DecodesOrRepairs) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(decode_utf8(c.bytes), c.code_points);
  EXPECT_EQ(to_valid_utf8(c.bytes), c.repaired);
}

// Empty input decodes to an empty sequence, not to nullopt, and repairs to an empty string.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(Utf8Case{"", U"", ""}, Utf8Case{"abc", U"abc", "abc"},
                      Utf8Case{"\xC3\xA4\xE6\x97\xA5\xF0\x9F\x98\x80", U"\u00E4\u65E5\U0001F600",
                               "\xC3\xA4\xE6\x97\xA5\xF0\x9F\x98\x80"},
                      Utf8Case{"a\xFF" "b", std::nullopt, "a\xEF\xBF\xBD" "b"},
                      // A truncated three-byte sequence is one maximal subpart: one U+FFFD.
                      Utf8Case{"\xE6\x97" "x", std::nullopt, "\xEF\xBF\xBD" "x"},
                      Utf8Case{"\xC0\xAF", std::nullopt, "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf8Case{"\xED\xA0\x80", std::nullopt, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf8Case{"\xF4\x90\x80\x80", std::nullopt,
                               "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}));

}  // namespace
}  // namespace corvane
