/*
 * Tests serve_app_scheme, which answers a custom-scheme GET from an asset lookup, given either as
 * an AssetTable or as a callable that takes a path. It covers the error reply when an asset is
 * missing, the order of candidate paths, and the access-control-allow-origin header taken from the
 * page URL.
 */
#include "bridge/app_scheme.h"

#include <gtest/gtest.h>

#include "config/asset_table.h"

namespace corvane {
namespace {

// A GET with no headers and an empty body.
HttpRequest get(std::string url) { return HttpRequest{"GET", std::move(url), {}, {}}; }
std::string body_text(const HttpResponse& r) { return std::string(r.body.begin(), r.body.end()); }

// A miss answers 500 with text/plain and names the path it looked up. A trailing slash is dropped,
// query and fragment are ignored, percent escapes are decoded, and an empty path or a host other
// than localhost looks up index.html.
TEST(AppScheme, EmptyTableAnswersAssetNotFoundWithTheLookedUpPath) {
  AssetTable empty;
  struct Case {
    std::string url;
    std::string path;
  };
  for (const Case& c : std::vector<Case>{
           {"pellor://localhost/", "index.html"},
           {"pellor://localhost", "index.html"},
           {"pellor://localhost/app/?q=1#x", "app"},
           {"pellor://localhost/a%20b.js", "a b.js"},
           {"pellor://other/x", "index.html"},
       }) {
    auto response = serve_app_scheme("https://studio.test/", get(c.url), empty);
    EXPECT_EQ(response.status, 500) << c.url;
    EXPECT_EQ(response.headers.get("content-type"), "text/plain");
    EXPECT_EQ(body_text(response), "asset not found: " + c.path) << c.url;
  }
}

// For "docs/" the candidates are "docs", "docs.html", "docs/index.html", then the root
// "index.html". The first hit is served with 200 and a content type that fits its extension.
TEST(AppScheme, LookupTriesPathThenHtmlThenIndexThenRootIndex) {
  std::vector<std::string> tried;
  const uint8_t page[] = {'<', 'p', '>'};
  // Records every path asked for and answers only "index.html".
  auto lookup = [&](std::string_view path) -> std::optional<std::span<const uint8_t>> {
    tried.emplace_back(path);
    if (path == "index.html") return std::span<const uint8_t>(page);
    return std::nullopt;
  };
  auto response = serve_app_scheme("https://studio.test/", get("pellor://localhost/docs/"), lookup);
  EXPECT_EQ(tried, (std::vector<std::string>{"docs", "docs.html", "docs/index.html", "index.html"}));
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.headers.get("content-type"), "text/html");
  EXPECT_EQ(body_text(response), "<p>");
}

// The allowed origin is the page's scheme, host and port. The default port 443 of https is
// dropped, and a data: page gives "null".
TEST(AppScheme, AllowOriginIsTheWindowOrigin) {
  struct Case {
    std::string page;
    std::string origin;
  };
  for (const Case& c : std::vector<Case>{
           {"https://studio.test/path?q", "https://studio.test"},
           {"https://studio.test:8443/", "https://studio.test:8443"},
           {"https://studio.test:443/", "https://studio.test"},
           {"data:text/html,hi", "null"},
           {"pellor://localhost/index.html", "pellor://localhost"},
       }) {
    auto response = serve_app_scheme(c.page, get("pellor://localhost/"), AssetTable{});
    EXPECT_EQ(response.headers.get("access-control-allow-origin"), c.origin) << c.page;
  }
}

}  // namespace
}  // namespace corvane
