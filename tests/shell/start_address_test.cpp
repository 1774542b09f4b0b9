/*
 * Checks resolve_start_address against a table of rows. Each row pairs a start address (an app
 * path, an external URL or a custom-scheme URL) with an optional frontend location. It then gives
 * either the expected href or the expected error text. The loop resolves every row, checks that
 * success or failure is as expected, and then compares the href or the error message. SCOPED_TRACE
 * names the row that failed.
 */
#include "shell/start_address.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Unwraps the parse result with value(). It is only used for literals that the table expects to
// parse.
Url url(std::string_view text) { return Url::parse(text).value(); }

// Wraps a parsed URL as the FrontendUrl alternative, so rows can write a frontend URL as plain
// text. The folder alternative is built directly in its own row.
std::optional<FrontendLocation> frontend(std::string_view text) { return FrontendUrl{url(text)}; }

struct Case {
  const char* name;
  WindowUrl start;
  std::optional<FrontendLocation> frontend;
  const char* expected;  // href, or the error text
  // Chooses the meaning of expected: true compares it with href(), false compares it with
  // error_message().
  bool ok;
};

TEST(ResolveStartAddress, Cases) {
  const Case cases[] = {
      {"index.html is the frontend address, query kept", AppPathUrl{"index.html"},
       frontend("https://studio.test/?v=3"), "https://studio.test/?v=3", true},
      {"another page replaces the last segment and drops the query", AppPathUrl{"settings.html"},
       frontend("https://studio.test/?v=3"), "https://studio.test/settings.html", true},
      {"a nested base keeps its folder", AppPathUrl{"b.html"}, frontend("https://studio.test/app/a?v=3"),
       "https://studio.test/app/b.html", true},
      {"an absolute path replaces the whole path", AppPathUrl{"/x/y"}, frontend("https://studio.test/app/?v=3"),
       "https://studio.test/x/y", true},
      {"without a frontend URL the app scheme is the base", AppPathUrl{"index.html"}, std::nullopt,
       "pellor://localhost", true},
      {"a folder frontend also uses the app scheme", AppPathUrl{"page.html"},
       FrontendLocation{FrontendDirectory{"dist"}}, "pellor://localhost/page.html", true},
      {"external URLs load unchanged", ExternalUrl{url("http://example.com/a?b#c")},
       frontend("https://studio.test/?v=3"), "http://example.com/a?b#c", true},
      {"custom schemes load unchanged", CustomSchemeUrl{url("about:blank")}, frontend("https://studio.test/?v=3"),
       "about:blank", true},
      {"data URLs are refused", CustomSchemeUrl{url("data:text/html,<p>hi</p>")},
       frontend("https://studio.test/?v=3"), "data URLs are not supported without the `webview-data-url` feature.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto resolved = resolve_start_address(c.start, c.frontend);
    // ASSERT returns from the whole test on a mismatch and skips later rows, so resolved is never
    // dereferenced when it holds an error.
    ASSERT_EQ(resolved.ok(), c.ok);
    if (c.ok)
      EXPECT_EQ(resolved->href(), c.expected);
    else
      EXPECT_EQ(resolved.error_message(), c.expected);
  }
}

}  // namespace
}  // namespace corvane
