/*
 * Checks url_pattern_matches against parsed URLs. Each case first parses its URL, which must
 * succeed, and then expects the pattern to match or not. The tables cover literal patterns and
 * their normalisation (case of special-scheme hosts, percent-encoding, international hosts,
 * escapes), wildcards, named groups that stay within one host label or path segment, and default
 * and explicit ports. They also cover patterns that fail to compile and so match nothing. A last
 * test matches a very long path.
 */
#include "util/url_pattern.h"

#include <gtest/gtest.h>

#include "util/url.h"

namespace corvane {
namespace {

struct PatternCase {
  const char* pattern;
  const char* url;
  bool matches;
};

// Prints a case as pattern vs URL, so gtest shows failing parameters readably instead of dumping
// bytes.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.pattern << " vs " << c.url; }

class UrlPatternMatch : public ::testing::TestWithParam<PatternCase> {};

TEST_P(UrlPatternMatch, MatchesTheParsedUrl) {
  const PatternCase& c = GetParam();
  auto url = Url::parse(c.url);
  // A URL that fails to parse is a broken case, not a non-match, so the test stops there.
  ASSERT_TRUE(url.ok()) << c.url;
  EXPECT_EQ(url_pattern_matches(c.pattern, *url), c.matches) << c.pattern << " vs " << c.url;
}

// Literal rows. The pattern is normalised before comparing, so a space matches %20 and a non-ASCII
// host matches its xn-- form. A backslash makes + literal, where a bare + would be a modifier and
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Literal, UrlPatternMatch,
    ::testing::Values(
        PatternCase{"https://studio.corvane.com/", "https://studio.corvane.com/", true},
        PatternCase{"https://studio.corvane.com/", "https://studio.corvane.com/x", false},
        // Search and hash left out of the pattern are wildcards.
        PatternCase{"https://studio.corvane.com/", "https://studio.corvane.com/?v=3#top", true},
        PatternCase{"https://studio.corvane.com/?v=3", "https://studio.corvane.com/?v=3", true},
        PatternCase{"https://studio.corvane.com/?v=3", "https://studio.corvane.com/?v=4", false},
        // A hash in the pattern makes the left-out search empty.
        PatternCase{"https://studio.corvane.com/#top", "https://studio.corvane.com/?v=3#top", false},
        PatternCase{"https://studio.corvane.com/#top", "https://studio.corvane.com/#top", true},
        PatternCase{"https://example.com/Caps", "https://example.com/caps", false},
        PatternCase{"HTTPS://EXAMPLE.COM/*", "https://example.com/", true},
        PatternCase{"https://example.com/a b", "https://example.com/a%20b", true},
        PatternCase{"https://example.com/\xC3\xA4", "https://example.com/%C3%A4", true},
        PatternCase{"https://b\xC3\xBC" "cher.example/*", "https://xn--bcher-kva.example/", true},
        PatternCase{"https://example.com/x\\+y", "https://example.com/x+y", true},
        PatternCase{"pellor://localhost/*", "pellor://localhost/index.html", true},
        PatternCase{"pellor://localhost/*", "pellor://other/index.html", false},
        // Hosts of non-special schemes are opaque: their case is kept on both sides.
        PatternCase{"pellor://LOCALHOST/*", "pellor://localhost/index.html", false},
        PatternCase{"pellor://LOCALHOST/*", "pellor://LOCALHOST/index.html", true},
        PatternCase{"data:*", "data:text/plain,hi", true},
        PatternCase{"file:///*", "file:///etc/hosts", true}));

// Wildcard rows. In the path, * may span several segments, but the slashes written around it must
// still be present. In the host, *. needs at least one subdomain label, so the bare domain and a
// merely suffixed one fail. A * scheme accepts any scheme.
INSTANTIATE_TEST_SUITE_P(
    Wildcards, UrlPatternMatch,
    ::testing::Values(
        PatternCase{"https://studio.corvane.com/*", "https://studio.corvane.com/a/b?x#y", true},
        PatternCase{"https://studio.corvane.com/*", "https://user:pw@studio.corvane.com/", true},
        // Without a path the pattern's path is a wildcard.
        PatternCase{"https://studio.corvane.com", "https://studio.corvane.com/any/path", true},
        PatternCase{"https://*.example.com/*", "https://a.example.com/x", true},
        PatternCase{"https://*.example.com/*", "https://a.b.example.com/x", true},
        PatternCase{"https://*.example.com/*", "https://example.com/x", false},
        PatternCase{"https://*.example.com/*", "https://evilexample.com/x", false},
        PatternCase{"https://example.com/a/*/c", "https://example.com/a/b/b/c", true},
        PatternCase{"https://example.com/a/*/c", "https://example.com/a/c", false},
        PatternCase{"*://example.com/*", "wss://example.com/", true},
        PatternCase{"https://example.com/*#*", "https://example.com/x#y", true},
        PatternCase{"ipc://localhost/*", "ipc://localhost/plugin%3Aapp%7Cversion", true}));

// A named group matches one non-empty piece: :sub stops at a dot and :id stops at a slash.
INSTANTIATE_TEST_SUITE_P(
    NamedGroups, UrlPatternMatch,
    ::testing::Values(PatternCase{"https://:sub.example.com/*", "https://a.example.com/x", true},
                      PatternCase{"https://:sub.example.com/*", "https://a.b.example.com/x", false},
                      PatternCase{"https://example.com/users/:id", "https://example.com/users/42", true},
                      PatternCase{"https://example.com/users/:id", "https://example.com/users/42/x", false},
                      PatternCase{"https://example.com/users/:id", "https://example.com/users/", false}));

// Port rows. An explicit default port equals no port, and a port of * also accepts a URL with no
// port. The scheme must match as well.
INSTANTIATE_TEST_SUITE_P(
    Ports, UrlPatternMatch,
    ::testing::Values(
        // A host without a port means the default port only.
        PatternCase{"https://studio.corvane.com/*", "https://studio.corvane.com:8443/", false},
        PatternCase{"https://studio.corvane.com/*", "http://studio.corvane.com/", false},
        PatternCase{"https://example.com:8443/*", "https://example.com:8443/", true},
        PatternCase{"https://example.com:8443/*", "https://example.com/", false},
        PatternCase{"https://example.com:443/*", "https://example.com/", true},
        PatternCase{"http://localhost:*/*", "http://localhost:3000/x", true},
        PatternCase{"http://localhost:*/*", "http://localhost/x", true}));

// Relative patterns need a base URL; groups, regular expressions and
// modifiers are not supported; malformed text does not compile. None of them
// may match, and none may throw.
INSTANTIATE_TEST_SUITE_P(
    Uncompilable, UrlPatternMatch,
    ::testing::Values(PatternCase{"/relative/*", "https://example.com/relative/x", false},
                      PatternCase{"", "https://example.com/", false},
                      PatternCase{"https://exa mple.com/*", "https://example.com/", false},
                      PatternCase{"https://example.com/(\\d+)", "https://example.com/42", false},
                      PatternCase{"https://example.com/{a}", "https://example.com/a", false},
                      PatternCase{"https://example.com/a+", "https://example.com/a", false},
                      PatternCase{"https://example.com/*?", "https://example.com/a", false},
                      PatternCase{"https://example.com/(unclosed", "https://example.com/(unclosed", false},
                      PatternCase{"https://example.com/\\", "https://example.com/", false},
                      PatternCase{"https://example.com:80a/*", "https://example.com/", false},
                      PatternCase{"ht tp://example.com/*", "https://example.com/", false}));

// A 200000-character path against patterns with several * wildcards. Matching must finish for both
// a match and a non-match.
TEST(UrlPatternMatch, LongAddressIsMatchedWithoutDeepRecursion) {
  const std::string path(200000, 'a');
  auto url = Url::parse("https://example.com/" + path + "/end");
  ASSERT_TRUE(url.ok());
  EXPECT_TRUE(url_pattern_matches("https://example.com/*a*a*/end", *url));
  EXPECT_FALSE(url_pattern_matches("https://example.com/*b*", *url));
}

}  // namespace
}  // namespace corvane
