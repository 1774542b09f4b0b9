/*
 * Checks is_valid_label. A label must be valid UTF-8 made only of Unicode letters and numbers (Nd,
 * Nl and No included) plus -, /, : and _. Spaces, dots, other punctuation, line separators, emoji
 * and malformed UTF-8 (stray bytes, truncated or overlong sequences, encoded surrogates) are
 * refused. The empty string is accepted.
 */
#include "util/label.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct LabelCase {
  const char* text;
  bool valid;
};

class LabelValidity : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelValidity, AcceptsLettersDigitsAndFourPunctuationMarks) {
  EXPECT_EQ(is_valid_label(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Valid, LabelValidity,
    ::testing::Values(LabelCase{"main", true}, LabelCase{"", true},
                      LabelCase{"ereignis-\xC3\xA4", true},          // ereignis-ä
                      LabelCase{"\xE6\x97\xA5\xE6\x9C\xAC", true},  // 日本
                      LabelCase{"\xD9\xA3", true},                  // ٣ (Arabic-Indic three, Nd)
                      LabelCase{"\xE2\x85\xA7", true},              // Ⅷ (Nl)
                      LabelCase{"\xC2\xBD", true},                  // ½ (No)
                      LabelCase{"a-b/c:d_e", true}, LabelCase{"Main2", true}));

INSTANTIATE_TEST_SUITE_P(
    Invalid, LabelValidity,
    ::testing::Values(LabelCase{"a b", false}, LabelCase{"a.b", false},
                      LabelCase{"a\xE2\x80\xA8", false},  // U+2028 line separator
                      LabelCase{"a\xFF", false},          // not UTF-8
                      LabelCase{"\xC3", false},           // truncated sequence
                      LabelCase{"\xC0\xAF", false},       // overlong "/"
                      LabelCase{"a\xED\xA0\x80", false},  // encoded surrogate
                      LabelCase{"main!", false}, LabelCase{"a+b", false},
                      LabelCase{"\xF0\x9F\x98\x80", false}));  // emoji is neither letter nor digit

// The sv literal keeps the NUL byte, which counts as an invalid character, so the label is
// refused.
TEST(LabelValidity, EmbeddedNulIsNotALetter) {
  using namespace std::string_view_literals;
  EXPECT_FALSE(is_valid_label("main\0"sv));
}

}  // namespace
}  // namespace corvane
