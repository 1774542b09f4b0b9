/*
 * Checks z85_encode and z85_decode on a known vector, on round trips and on the values at the ends
 * of the alphabet. It also checks that partial groups, characters outside the alphabet and
 * overflowing groups are refused, and that four bytes always become five characters.
 */
#include "util/z85.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Z85, ReferenceVector) {
  const std::vector<uint8_t> bytes = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
  EXPECT_EQ(z85_encode(bytes), "HelloWorld");
  EXPECT_EQ(z85_decode("HelloWorld"), bytes);
}

class Z85RoundTrip : public ::testing::TestWithParam<std::vector<uint8_t>> {};

TEST_P(Z85RoundTrip, DecodeUndoesEncode) {
  const auto& bytes = GetParam();
  const auto text = z85_encode(bytes);
  ASSERT_TRUE(text.has_value());
  // Each four bytes become five characters, so 16 bytes give 20 characters and an empty input
  // gives an empty string.
  EXPECT_EQ(text->size(), bytes.size() / 4 * 5);
  EXPECT_EQ(z85_decode(*text), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Z85RoundTrip,
    ::testing::Values(std::vector<uint8_t>{}, std::vector<uint8_t>{0, 0, 0, 0},
                      std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF},
                      std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                      std::vector<uint8_t>{0x80, 0x00, 0x00, 0x01, 0x7F, 0xFF, 0xFF, 0xFE}));

TEST(Z85, EdgeValuesUseAlphabetEnds) {
  EXPECT_EQ(z85_encode(std::vector<uint8_t>{0, 0, 0, 0}), "00000");
  EXPECT_EQ(z85_encode(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}), "%nSc0");
}

TEST(Z85, RejectsLengthsThatAreNotWholeGroups) {
  // Encoding needs whole four-byte groups and decoding needs whole five-character groups; anything
  // else gives nullopt rather than a padded result.
  for (size_t n : {1u, 2u, 3u, 5u, 15u}) {
    EXPECT_EQ(z85_encode(std::vector<uint8_t>(n, 7)), std::nullopt) << n;
  }
  for (const char* text : {"H", "Hell", "HelloW", "HelloWorld0"}) {
    EXPECT_EQ(z85_decode(text), std::nullopt) << text;
  }
}

TEST(Z85, RejectsCharactersOutsideTheAlphabetAndOverflow) {
  for (const char* text : {"Hello World", "Hell\"", "Hell~", "Hell,", "Hell;", "Hell\\", "Hell_", "Hell|"}) {
    EXPECT_EQ(z85_decode(text), std::nullopt) << text;
  }
  using namespace std::string_view_literals;
  // The sv literal keeps the embedded NUL; a plain C string would end before it and be refused
  // only for its length.
  EXPECT_EQ(z85_decode("Hell\0"sv), std::nullopt);
  // "%nSc1" is 2^32, one past the largest four-byte group.
  EXPECT_EQ(z85_decode("%nSc1"), std::nullopt);
  // Since 85^5 is larger than 2^32, some five-character groups name values that no four bytes can
  // hold, and these must be refused.
  EXPECT_EQ(z85_decode("#####"), std::nullopt);
}

TEST(Z85, SixteenEntropyBytesGiveTwentyCharacters) {
  const std::vector<uint8_t> key(16, 0xA5);
  const auto text = z85_encode(key);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->size(), 20u);
}

}  // namespace
}  // namespace corvane
