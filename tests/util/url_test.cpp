// Accessors and helpers of corvane::Url that the Node differential test
// (url_cases.json) does not see: host kinds, typed ports, optional query and
// fragment, error texts, equality and percent_decode_lossy.
#include "util/url.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Parses `text`, against `base` when one is given, and records a test failure with the parser's
// error text if parsing fails. The default Url returned on failure lets the calling test keep
// running and fail on its own checks instead of dereferencing a failed result.
Url parse_ok(std::string_view text, const Url* base = nullptr) {
  auto url = Url::parse(text, base);
  // error_message() is only called on the failing branch, since a successful result has no error
  // to read.
  EXPECT_TRUE(url.ok()) << text << ": " << (url.ok() ? "" : url.error_message());
  return url.ok() ? *url : Url();
}

TEST(UrlComponents, FrontendAddressHoldsEachPartSeparately) {
  // The mixed-case host comes back lower-cased in href, host and domain. port() stays empty, and
  // the 443 below comes from the https scheme alone.
  const Url url = parse_ok("https://Studio.Corvane.com/?v=3");
  EXPECT_EQ(url.href(), "https://studio.corvane.com/?v=3");
  EXPECT_EQ(url.scheme(), "https");
  EXPECT_EQ(url.host(), "studio.corvane.com");
  EXPECT_EQ(url.domain(), "studio.corvane.com");
  EXPECT_EQ(url.host_kind(), HostKind::Domain);
  EXPECT_EQ(url.path(), "/");
  EXPECT_EQ(url.query(), "v=3");
  EXPECT_EQ(url.fragment(), std::nullopt);
  EXPECT_EQ(url.port(), std::nullopt);
  EXPECT_EQ(url.port_or_known_default(), 443);
  EXPECT_TRUE(url.is_special());
  EXPECT_FALSE(url.has_opaque_path());
  EXPECT_EQ(url.origin(), "https://studio.corvane.com");
}

TEST(UrlComponents, UserinfoPortQueryAndFragment) {
  // The last '@' ends the userinfo, so "p@ss" is the password, and its earlier '@' is stored
  // escaped as %40. The existing escape %65 in the username is kept, not decoded, and the bare
  // "?#" gives an empty query and an empty fragment.
  const Url url = parse_ok("http://us%65r:p@ss@h:8080/a/b?#");
  EXPECT_EQ(url.username(), "us%65r");
  EXPECT_EQ(url.password(), "p%40ss");
  EXPECT_EQ(url.host(), "h");
  EXPECT_EQ(url.port(), 8080);
  EXPECT_EQ(url.port_or_known_default(), 8080);
  EXPECT_EQ(url.path(), "/a/b");
  // Present but empty is not the same as absent.
  EXPECT_EQ(url.query(), "");
  EXPECT_EQ(url.fragment(), "");
  EXPECT_EQ(url.origin(), "http://h:8080");
}

TEST(UrlComponents, QueryEndsWhereFragmentBegins) {
  // Only the first '#' splits the input, so the later '?' belongs to the fragment.
  const Url url = parse_ok("https://h/p?a=1&b=2#frag?x");
  EXPECT_EQ(url.query(), "a=1&b=2");
  EXPECT_EQ(url.fragment(), "frag?x");
}

// One row of the host table. Host and domain are optional because a URL with no host has neither,
// and domain is set only for the Domain kind.
struct HostCase {
  const char* input;
  HostKind kind;
  std::optional<std::string_view> host;
  std::optional<std::string_view> domain;
};

class UrlHostKinds : public ::testing::TestWithParam<HostCase> {};

TEST_P(UrlHostKinds, ClassifiesTheHost) {
  const HostCase& c = GetParam();
  const Url url = parse_ok(c.input);
  EXPECT_EQ(url.host_kind(), c.kind);
  EXPECT_EQ(url.host(), c.host);
  EXPECT_EQ(url.domain(), c.domain);
}

// In the IPv4 row, the hex part 0x7f is 127 and the last part "1" fills the remaining three bytes,
// giving 127.0.0.1. The IPv6 row comes back compressed. File URLs report an empty host even when
// "localhost" is written, and about: and mailto: URLs have no host at all.
INSTANTIATE_TEST_SUITE_P(
    Table, UrlHostKinds,
    ::testing::Values(HostCase{"https://EXAMPLE.com/", HostKind::Domain, "example.com", "example.com"},
                      HostCase{"http://0x7f.1/", HostKind::IPv4, "127.0.0.1", std::nullopt},
                      HostCase{"http://[0:0::1]/", HostKind::IPv6, "[::1]", std::nullopt},
                      HostCase{"pellor://localhost/x", HostKind::Opaque, "localhost", std::nullopt},
                      HostCase{"file:///etc/hosts", HostKind::Empty, "", std::nullopt},
                      HostCase{"file://localhost/etc/hosts", HostKind::Empty, "", std::nullopt},
                      HostCase{"foo:///x", HostKind::Empty, "", std::nullopt},
                      HostCase{"about:blank", HostKind::None, std::nullopt, std::nullopt},
                      HostCase{"mailto:x@example.com", HostKind::None, std::nullopt, std::nullopt}));

TEST(UrlPorts, DefaultPortIsDroppedAndReportedAsKnownDefault) {
  // A port equal to the scheme's default is dropped from port() and from href, yet
  // port_or_known_default() still reports it.
  const Url https = parse_ok("https://h:443/");
  EXPECT_EQ(https.port(), std::nullopt);
  EXPECT_EQ(https.port_or_known_default(), 443);
  EXPECT_EQ(https.href(), "https://h/");

  const Url custom = parse_ok("pellor://localhost:443/");
  EXPECT_EQ(custom.port(), 443);  // no default for a custom scheme

  // With no port and no known default, there is nothing to report.
  const Url no_default = parse_ok("pellor://localhost/");
  EXPECT_EQ(no_default.port_or_known_default(), std::nullopt);
}

TEST(UrlPorts, DefaultPortTable) {
  EXPECT_EQ(default_port_for_scheme("http"), 80);
  EXPECT_EQ(default_port_for_scheme("https"), 443);
  EXPECT_EQ(default_port_for_scheme("ws"), 80);
  EXPECT_EQ(default_port_for_scheme("wss"), 443);
  EXPECT_EQ(default_port_for_scheme("ftp"), 21);
  EXPECT_EQ(default_port_for_scheme("file"), std::nullopt);
  EXPECT_EQ(default_port_for_scheme("pellor"), std::nullopt);
  EXPECT_EQ(default_port_for_scheme("HTTP"), std::nullopt);  // schemes arrive lower-cased
}

TEST(UrlResolution, AppPathReplacesLastSegmentAndDropsQuery) {
  const Url base = parse_ok("https://h/?v=3");
  // The relative name replaces the last segment of the base path "/", and the base's query "v=3"
  // is not carried over.
  const Url page = parse_ok("settings.html", &base);
  EXPECT_EQ(page.href(), "https://h/settings.html");
  EXPECT_EQ(page.query(), std::nullopt);
}

TEST(UrlResolution, ResolvesAgainstCustomSchemeBase) {
  const Url base = parse_ok("pellor://localhost");
  // The base has an empty path, so the name resolves to "/index.html". Below, "../c" against
  // "/a/b" drops "b" and then "a", giving "/c", and "#g" keeps the path and query and replaces
  // only the fragment.
  EXPECT_EQ(parse_ok("index.html", &base).href(), "pellor://localhost/index.html");
  const Url nested = parse_ok("pellor://localhost/a/b?q#f");
  EXPECT_EQ(parse_ok("../c", &nested).href(), "pellor://localhost/c");
  EXPECT_EQ(parse_ok("#g", &nested).href(), "pellor://localhost/a/b?q#g");
}

TEST(UrlResolution, PathStartingWithTwoSlashesKeepsItsShapeWithoutHost) {
  // The leading "/." keeps "//not-a-host" from being read as an authority, so the path keeps its
  // double slash and no host is set.
  const Url url = parse_ok("web+demo:/.//not-a-host/");
  EXPECT_EQ(url.path(), "//not-a-host/");
  EXPECT_EQ(url.host(), std::nullopt);
  // Used as a base, the path is read back without the "/." marker.
  EXPECT_EQ(parse_ok("x", &url).href(), "web+demo:/.//not-a-host/x");
}

struct FailureCase {
  const char* input;
  const char* base;  // nullptr: none
  const char* message;
};

class UrlFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(UrlFailures, NamesTheFailure) {
  const FailureCase& c = GetParam();
  std::optional<Url> base;
  // A base that fails to parse fails the test through parse_ok; the optional exists only to hand a
  // pointer to Url::parse.
  if (c.base) base = parse_ok(c.base);
  auto url = Url::parse(c.input, base ? &*base : nullptr);
  // The streamed message, with its dereference, is only built when the assertion fails, which is
  // when the input did parse.
  ASSERT_FALSE(url.ok()) << c.input << " parsed as " << url->href();
  EXPECT_EQ(url.error_message(), c.message);
}

// Rows by cause: an empty input counts as relative, and about:blank cannot serve as a base. 65536
// is one past the largest 16-bit port, and 256 is one past the largest IPv4 part. "1::2::3" has
// two "::" runs, and a space is refused even in the host of a non-special scheme.
INSTANTIATE_TEST_SUITE_P(
    Table, UrlFailures,
    ::testing::Values(FailureCase{"index.html", nullptr, "relative URL without a base"},
                      FailureCase{"", nullptr, "relative URL without a base"},
                      FailureCase{"x", "about:blank", "relative URL with a cannot-be-a-base base"},
                      FailureCase{"https://", nullptr, "empty host"},
                      FailureCase{"https://user@/", nullptr, "empty host"},
                      FailureCase{"http://h:65536/", nullptr, "invalid port number"},
                      FailureCase{"http://h:8a/", nullptr, "invalid port number"},
                      FailureCase{"http://1.2.3.256/", nullptr, "invalid IPv4 address"},
                      FailureCase{"http://[1::2::3]/", nullptr, "invalid IPv6 address"},
                      FailureCase{"http://a<b/", nullptr, "invalid domain character"},
                      FailureCase{"foo://a b/", nullptr, "invalid domain character"},
                      FailureCase{"https://xn--a/", nullptr, "invalid international domain name"}));

TEST(UrlInput, InvalidUtf8BecomesReplacementCharacter) {
  // The literal is split after \xff because a hex escape takes every following hex digit, so
  // "\xffb" would be one out-of-range escape instead of a byte followed by 'b'. Each invalid byte,
  // in the path and the query alike, comes out as the percent-encoded replacement character.
  const Url url = parse_ok("https://h/a\xff" "b?\xc3");
  EXPECT_EQ(url.path(), "/a%EF%BF%BDb");
  EXPECT_EQ(url.query(), "%EF%BF%BD");
}

TEST(UrlInput, EqualityComparesSerialisation) {
  // The upper-case scheme and host, the default port and the "." segment all vanish in
  // serialisation, so the two compare equal. A trailing slash survives serialisation and makes the
  // pair below differ.
  EXPECT_EQ(parse_ok("HTTPS://H:443/a/./b"), parse_ok("https://h/a/b"));
  EXPECT_FALSE(parse_ok("https://h/a") == parse_ok("https://h/a/"));
}

TEST(UrlOrigin, OpaqueForEverythingButNetworkSchemes) {
  // A port that is not the default stays in the origin, while custom schemes, file and data give
  // the opaque "null". A blob URL takes the origin of the URL inside it, which is again "null"
  // when that inner URL has a custom scheme.
  EXPECT_EQ(parse_ok("wss://h:8443/x").origin(), "wss://h:8443");
  EXPECT_EQ(parse_ok("ftp://h/x").origin(), "ftp://h");
  EXPECT_EQ(parse_ok("pellor://localhost/x").origin(), "null");
  EXPECT_EQ(parse_ok("file:///x").origin(), "null");
  EXPECT_EQ(parse_ok("data:text/html,hi").origin(), "null");
  EXPECT_EQ(parse_ok("blob:https://h:1/uuid").origin(), "https://h:1");
  EXPECT_EQ(parse_ok("blob:pellor://localhost/uuid").origin(), "null");
}

struct DecodeCase {
  const char* input;
  const char* expected;
};

class PercentDecodeLossy : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecodeLossy, Decodes) {
  EXPECT_EQ(percent_decode_lossy(GetParam().input), GetParam().expected);
}

// '+' is not turned into a space, and lower-case hex digits are accepted. Decoded bytes that are
// not valid UTF-8 become replacement characters, as do raw invalid bytes in the input, and an
// empty input gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    Table, PercentDecodeLossy,
    ::testing::Values(DecodeCase{"plugin%3Aapp%7Cversion", "plugin:app|version"},
                      DecodeCase{"a%20b+c", "a b+c"},
                      DecodeCase{"%C3%A4%e6%97%a5", "\xC3\xA4\xE6\x97\xA5"},
                      DecodeCase{"%zz%4", "%zz%4"},  // malformed escapes stay as they are
                      DecodeCase{"%", "%"},
                      DecodeCase{"%FF", "\xEF\xBF\xBD"},
                      DecodeCase{"a%E6%97", "a\xEF\xBF\xBD"},  // truncated sequence: one U+FFFD
                      DecodeCase{"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong form
                      DecodeCase{"raw\xFF", "raw\xEF\xBF\xBD"},
                      DecodeCase{"", ""}));

}  // namespace
}  // namespace corvane
