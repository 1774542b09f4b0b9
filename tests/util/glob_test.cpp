/*
 * Checks glob_match case by case. A pattern must match the whole text, case-sensitively, and * and
 * ? may cross slashes. Bracket sets take ranges and ! negation, a backslash escapes the next
 * character, and an unclosed bracket is literal. Three parameterised tables feed one test body,
 * and a separate test covers NUL bytes.
 */
#include "util/glob.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct GlobCase {
  const char* pattern;
  const char* text;
  bool matches;
};

class GlobMatch : public ::testing::TestWithParam<GlobCase> {};

TEST_P(GlobMatch, MatchesLikeFnmatchWithoutPathname) {
  const GlobCase& c = GetParam();
  // Streaming the pattern and the text labels a failing case.
  EXPECT_EQ(glob_match(c.pattern, c.text), c.matches) << c.pattern << " vs " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, GlobMatch,
    ::testing::Values(GlobCase{"main", "main", true}, GlobCase{"main", "Main", false},
                      GlobCase{"main", "main2", false}, GlobCase{"main", "mai", false},
                      GlobCase{"main*", "main2", true}, GlobCase{"*", "", true},
                      GlobCase{"", "", true}, GlobCase{"", "main", false}));

INSTANTIATE_TEST_SUITE_P(
    Wildcards, GlobMatch,
    ::testing::Values(GlobCase{"*", "a/b/c", true},  // "*" crosses "/"
                      GlobCase{"a*c", "a/b/c", true}, GlobCase{"*/c", "a/b/c", true},
                      GlobCase{"a?c", "abc", true}, GlobCase{"a?c", "a/c", true},
                      GlobCase{"a?c", "ac", false}, GlobCase{"??", "a", false},
                      GlobCase{"*.html", "index.html", true}, GlobCase{"*.html", "index.htm", false}));

INSTANTIATE_TEST_SUITE_P(
    Sets, GlobMatch,
    ::testing::Values(GlobCase{"[abc]", "b", true}, GlobCase{"[abc]", "d", false},
                      GlobCase{"[a-c]x", "cx", true}, GlobCase{"[!a]", "b", true},
                      GlobCase{"[!a]", "a", false}, GlobCase{"[Mm]ain", "Main", true},
                      GlobCase{"[", "[", true},  // an unclosed set is a literal "["
                      GlobCase{"\\*", "*", true}, GlobCase{"\\*", "a", false}));

// The sv literals keep the NUL inside, where a const char* would end at it. A NUL on either side
// makes the match fail, even against *.
TEST(GlobMatch, EmbeddedNulNeverMatches) {
  using namespace std::string_view_literals;
  EXPECT_FALSE(glob_match("*"sv, "main\0x"sv));
  EXPECT_FALSE(glob_match("main\0*"sv, "main"sv));
}

}  // namespace
}  // namespace corvane
