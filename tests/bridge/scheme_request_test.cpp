/*
 * Tests parse_scheme_request, which turns an ipc scheme HttpRequest into a command, invoke key,
 * origin URL, callback and error ids, payload and headers. The helpers build a complete valid
 * request and derive variants by dropping or replacing headers, so each case differs from a
 * success in one known way. Checks cover decoding of the command path, the fixed order in which
 * header problems are reported, the u32 range of the ids, and how Content-Type selects a JSON or
 * raw payload.
 */
#include "bridge/scheme_request.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// An empty content_type leaves the header out, which gives the absent case.
HttpRequest complete_request(std::string content_type = "application/json", std::string body = "{\"a\":1}") {
  HttpRequest request;
  request.method = "POST";
  request.url = "ipc://localhost/plugin%3Aevent%7Clisten";
  if (!content_type.empty()) request.headers.add("Content-Type", std::move(content_type));
  request.headers.add("Pellor-Invoke-Key", "key");
  request.headers.add("Origin", "https://studio.test");
  request.headers.add("Pellor-Callback", "12");
  request.headers.add("Pellor-Error", "13");
  request.body.assign(body.begin(), body.end());
  return request;
}

// Copies every header except the named ones, matching names without case through equal_name.
HttpRequest without(HttpRequest request, std::initializer_list<std::string_view> names) {
  HttpHeaders kept;
  for (const auto& [name, value] : request.headers.entries()) {
    bool drop = false;
    for (auto n : names) drop = drop || HttpHeaders::equal_name(name, n);
    if (!drop) kept.add(name, value);
  }
  request.headers = kept;
  return request;
}

// Uses set so the given value takes the place of any header of that name that complete_request
// added.
HttpRequest with(HttpRequest request, std::string_view name, std::string value) {
  request.headers.set(name, std::move(value));
  return request;
}

TEST(SchemeRequest, ReadsEveryFieldOfACompleteRequest) {
  auto request = complete_request();
  request.headers.add("X-Extra", "1");
  auto parsed = parse_scheme_request(request);
  ASSERT_TRUE(parsed) << parsed.error_message();
  EXPECT_EQ(parsed->command, "plugin:event|listen");
  EXPECT_EQ(parsed->invoke_key, "key");
  // The origin URL comes back normalised, so the bare origin gains a trailing slash.
  EXPECT_EQ(parsed->origin_url.href(), "https://studio.test/");
  EXPECT_EQ(parsed->callback, 12u);
  EXPECT_EQ(parsed->error, 13u);
  ASSERT_TRUE(parsed->payload.is_json());
  EXPECT_EQ(parsed->payload.json(), Json({{"a", 1}}));
  // Headers beyond the known ones are kept, and looking one up ignores case.
  EXPECT_EQ(parsed->headers.get("x-extra"), "1");
}

TEST(SchemeRequest, CommandKeyIsTheDecodedPathWithoutHostOrQuery) {
  struct Case {
    std::string url;
    std::string key;
  };
  // The command is the percent-decoded path without its leading slash, and host, query and
  // fragment are ignored. A valid UTF-8 sequence decodes to its character, an invalid byte becomes
  // U+FFFD, and an empty or missing path gives an empty command.
  for (const Case& c : std::vector<Case>{
           {"ipc://localhost/plugin%3Aapp%7Cversion", "plugin:app|version"},
           {"ipc://other-host/plugin:app|version?x=1#f", "plugin:app|version"},
           {"ipc://localhost/%E2%82%AC", "\xE2\x82\xAC"},
           {"ipc://localhost/%FF", "\xEF\xBF\xBD"},  // invalid UTF-8 is replaced
           {"ipc://localhost/", ""},
           {"ipc://localhost", ""},
       }) {
    auto request = complete_request();
    request.url = c.url;
    auto parsed = parse_scheme_request(request);
    ASSERT_TRUE(parsed) << c.url;
    EXPECT_EQ(parsed->command, c.key) << c.url;
  }
}

TEST(SchemeRequest, HeaderErrorsComeInTheirFixedOrder) {
  struct Case {
    const char* what;
    HttpRequest request;
    const char* error;
  };
  const std::string bad = "caf\xC3\xA9";  // not visible ASCII
  // Every case keeps the earlier headers valid, and the cases that drop several headers show what
  // is reported first: invoke key, then origin, then callback, then error. An unparsable
  // Content-Type is reported even before the missing key. Each header fails as missing, then as
  // not visible ASCII, then on its value. Ids must be decimal digits within u32, so 12a, -1,
  // 4294967296 and an empty string all fail. An invalid JSON body fails too, with the reader's own
  // text.
  std::vector<Case> cases{
      {"everything missing", without(complete_request(""), {"Pellor-Invoke-Key", "Origin", "Pellor-Callback", "Pellor-Error"}),
       "missing Pellor-Invoke-Key header"},
      {"unparsable content type first", with(without(complete_request(), {"Pellor-Invoke-Key"}), "Content-Type", "json"),
       "unknown content type"},
      {"key not text", with(complete_request(), "Pellor-Invoke-Key", bad), "Pellor invoke key header value must be a string"},
      {"origin missing", without(complete_request(), {"Origin", "Pellor-Callback"}), "missing Origin header"},
      {"origin not text", with(complete_request(), "Origin", bad), "Origin header value must be a string"},
      {"origin not a URL", with(complete_request(), "Origin", "studio.test"), "Origin header is not a valid URL"},
      {"callback missing", without(complete_request(), {"Pellor-Callback", "Pellor-Error"}), "missing Pellor-Callback header"},
      {"callback not text", with(complete_request(), "Pellor-Callback", bad), "Pellor callback header value must be a string"},
      {"callback 12a", with(complete_request(), "Pellor-Callback", "12a"), "Pellor callback header value must be a numeric string"},
      {"callback negative", with(complete_request(), "Pellor-Callback", "-1"), "Pellor callback header value must be a numeric string"},
      {"callback above u32", with(complete_request(), "Pellor-Callback", "4294967296"),
       "Pellor callback header value must be a numeric string"},
      {"error missing", without(complete_request(), {"Pellor-Error"}), "missing Pellor-Error header"},
      {"error not text", with(complete_request(), "Pellor-Error", bad), "Pellor error header value must be a string"},
      {"error empty", with(complete_request(), "Pellor-Error", ""), "Pellor error header value must be a numeric string"},
      {"bad body after headers", complete_request("application/json", "{"), nullptr},
  };
  for (const Case& c : cases) {
    auto parsed = parse_scheme_request(c.request);
    ASSERT_FALSE(parsed) << c.what;
    if (c.error) {
      EXPECT_EQ(parsed.error_message(), c.error) << c.what;
    }
  }
}

TEST(SchemeRequest, CallbackIdsCoverTheWholeU32Range) {
  // 4294967295 and 0 are the two ends of the u32 range, and both parse.
  auto parsed = parse_scheme_request(with(with(complete_request(), "Pellor-Callback", "4294967295"), "Pellor-Error", "0"));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->callback, 4294967295u);
  EXPECT_EQ(parsed->error, 0u);
}

TEST(SchemeRequest, PayloadFollowsTheWholeMediaType) {
  struct Case {
    std::string content_type;
    std::string body;
    bool raw;
    Json json;          // when !raw and no error
    const char* error;  // nullptr: parses
  };
  // Media types compare without case, and an empty JSON body reads as an empty object. A missing
  // Content-Type means raw bytes even when the body is JSON. Any other type, or any parameter such
  // as charset, is refused as not implemented. A type with no subtype is unknown, while a trailing
  // semicolon with no parameter counts as plain application/json.
  std::vector<Case> cases{
      {"application/json", "", false, Json::object(), nullptr},
      {"application/json", "[1,2]", false, Json::array({1, 2}), nullptr},
      {"Application/JSON", "null", false, nullptr, nullptr},
      {"application/octet-stream", "\x01\x02", true, {}, nullptr},
      {"", "{\"not\":\"json\"}", true, {}, nullptr},  // absent: octet-stream
      {"text/plain", "x", false, {}, "content type text/plain is not implemented"},
      {"application/json; charset=utf-8", "{}", false, {},
       "content type application/json; charset=utf-8 is not implemented"},
      {"application/octet-stream;x=1", "", false, {}, "content type application/octet-stream;x=1 is not implemented"},
      {"application/", "", false, {}, "unknown content type"},
      {"application/json;", "", false, Json::object(), nullptr},  // an empty parameter is no parameter
  };
  for (const Case& c : cases) {
    auto parsed = parse_scheme_request(complete_request(c.content_type, c.body));
    if (c.error) {
      ASSERT_FALSE(parsed) << c.content_type;
      EXPECT_EQ(parsed.error_message(), c.error);
      continue;
    }
    ASSERT_TRUE(parsed) << c.content_type << ": " << parsed.error_message();
    ASSERT_EQ(parsed->payload.is_json(), !c.raw) << c.content_type;
    if (c.raw)
      EXPECT_EQ(parsed->payload.raw(), Bytes(c.body.begin(), c.body.end()));
    else
      EXPECT_EQ(parsed->payload.json(), c.json) << c.content_type;
  }
}

TEST(SchemeRequest, ContentTypeThatIsNotTextCountsAsAbsent) {
  // The control character makes the header unreadable as text, so it counts as absent and the body
  // is kept as raw bytes even though it is not valid JSON.
  auto parsed = parse_scheme_request(complete_request("application/json\x01", "{"));
  ASSERT_TRUE(parsed) << parsed.error_message();
  EXPECT_FALSE(parsed->payload.is_json());
}

TEST(SchemeRequest, MalformedJsonBodyGivesTheReadersError) {
  // A truncated JSON body fails with the JSON reader's own message.
  auto parsed = parse_scheme_request(complete_request("application/json", "{\"a\":"));
  ASSERT_FALSE(parsed);
  EXPECT_NE(parsed.error_message().find("parse error"), std::string::npos) << parsed.error_message();
}

}  // namespace
}  // namespace corvane
