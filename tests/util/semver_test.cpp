/*
 * Checks SemVer::parse in both directions. Each accepted text must parse to the expected major,
 * minor, patch, prerelease and build fields and print back unchanged. Each rejected text must fail
 * with an error that quotes the input. The rejects cover missing or extra parts, leading zeros in
 * numeric parts and numeric prerelease ids, empty identifiers, disallowed characters, surrounding
 * whitespace, a v prefix, and a major one past UINT64_MAX.
 */
#include "util/semver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// One accepted text and the fields it must parse to, in the order major, minor, patch, prerelease,
// build.
struct VersionCase {
  const char* text;
  SemVer expected;
};

class SemVerParse : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SemVerParse, ParsesAndPrintsBack) {
  const VersionCase& c = GetParam();
  auto parsed = SemVer::parse(c.text);
  ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error_message();
  EXPECT_EQ(*parsed, c.expected);
  EXPECT_EQ(parsed->to_string(), c.text);
}

// Each row also checks that printing gives back the same text, so the rows use no form that would
// print differently.
INSTANTIATE_TEST_SUITE_P(
    Table, SemVerParse,
    ::testing::Values(VersionCase{"1.0.9", {1, 0, 9, "", ""}}, VersionCase{"0.0.0", {0, 0, 0, "", ""}},
                      VersionCase{"10.20.30", {10, 20, 30, "", ""}},
                      VersionCase{"1.0.0-alpha.1", {1, 0, 0, "alpha.1", ""}},
                      VersionCase{"1.0.0-0.3.7", {1, 0, 0, "0.3.7", ""}},
                      VersionCase{"1.0.0-x-y-z.--", {1, 0, 0, "x-y-z.--", ""}},
                      VersionCase{"1.0.0+20130313144700", {1, 0, 0, "", "20130313144700"}},
                      VersionCase{"1.0.0-beta+exp.sha.5114f85", {1, 0, 0, "beta", "exp.sha.5114f85"}},
                      VersionCase{"1.0.0+001", {1, 0, 0, "", "001"}},  // build ids may lead with 0
                      VersionCase{"18446744073709551615.0.0", {UINT64_MAX, 0, 0, "", ""}}));

class SemVerReject : public ::testing::TestWithParam<const char*> {};

TEST_P(SemVerReject, RefusesWithTheText) {
  auto parsed = SemVer::parse(GetParam());
  // parsed is dereferenced only in the failure message, which is evaluated only when parse wrongly
  // succeeded.
  ASSERT_FALSE(parsed.ok()) << GetParam() << " parsed as " << parsed->to_string();
  EXPECT_NE(parsed.error_message().find(GetParam()), std::string::npos) << parsed.error_message();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SemVerReject,
    ::testing::Values("1.0", "1", "", "1.0.0.0", "01.0.0", "1.01.0", "1.0.01", "1.0.0-", "1.0.0+",
                      "1.0.0-01", "1.0.0-a..b", "1.0.0-a_b", "1.0.0+a..b", "v1.0.0", " 1.0.0",
                      "1.0.0 ", "1.-1.0", "1.a.0", "18446744073709551616.0.0", "1.0.0-\xC3\xA4"));

}  // namespace
}  // namespace corvane
