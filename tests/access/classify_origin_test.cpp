/*
 * Checks classify_origin, which sorts a URL into local or remote content for a shell config,
 * against several frontend setups. expect_origins parses each URL and requires a local result to
 * carry no remote_url. A remote result must carry the URL itself, compared by href.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/access_decision.h"
#include "config/shell_config.h"

namespace corvane {
namespace {

ShellConfig config_for(std::string_view host) {
  auto config = make_shell_config(host);
  EXPECT_TRUE(config.ok()) << config.error_message();
  return std::move(config).value();
}

struct OriginCase {
  const char* url;
  bool local;
};

void expect_origins(const ShellConfig& config, const std::vector<OriginCase>& cases,
                    const std::vector<std::string>& schemes = {}) {
  for (const OriginCase& c : cases) {
    SCOPED_TRACE(c.url);
    auto url = Url::parse(c.url);
    ASSERT_TRUE(url.ok()) << url.error_message();
    const RequestOrigin origin = classify_origin(*url, config, schemes);
    EXPECT_EQ(origin.local, c.local);
    if (c.local) {
      EXPECT_FALSE(origin.remote_url.has_value());
    } else {
      ASSERT_TRUE(origin.remote_url.has_value());
      EXPECT_EQ(origin.remote_url->href(), url->href());
    }
  }
}

TEST(ClassifyOrigin, AgainstTheStudioFrontend) {
  // Local content needs exactly the configured scheme, host and port once URL parsing has
  // normalized them. So a default port or an upper-case host still matches, while other schemes,
  // ports, subdomains and IP spellings do not. pellor URLs are local only with host localhost.
  const std::vector<OriginCase> cases = {
      {"https://studio.corvane.com/", true},
      {"https://studio.corvane.com/?v=3", true},
      {"https://studio.corvane.com/deep/page?x=1#f", true},
      {"https://studio.corvane.com:443/", true},  // the default port is no port
      {"https://STUDIO.corvane.com/", true},      // domains are lower-cased by parsing
      {"http://studio.corvane.com/", false},
      {"https://studio.corvane.com:8443/", false},
      {"https://other.example/", false},
      {"https://sub.studio.corvane.com/", false},
      {"wss://studio.corvane.com/", false},
      {"https://127.0.0.1/", false},
      {"https://[::1]/", false},
      {"pellor://localhost/anything", true},
      {"pellor://localhost", true},
      {"pellor://other", false},
      {"pellor://other/", false},
      {"pellor://127.0.0.1/", false},
      {"about:blank", false},
      {"data:text/html,hi", false},
  };
  expect_origins(config_for("studio.corvane.com"), cases);
}

TEST(ClassifyOrigin, AgainstAFrontendOnAnIpHostWithPort) {
  // With an IP host and port, the port is part of the match: the same IP without the port, or
  // localhost with it, is remote.
  const std::vector<OriginCase> cases = {
      {"https://127.0.0.1:47443/x", true},
      {"https://127.0.0.1/", false},
      {"https://localhost:47443/", false},
      {"pellor://localhost/x", true},
  };
  expect_origins(config_for("127.0.0.1:47443"), cases);
}

TEST(ClassifyOrigin, RegisteredSchemesAreLocal) {
  const ShellConfig config = config_for("studio.corvane.com");
  // Passing custom as a registered scheme makes any URL with that scheme local. The second call,
  // with no schemes passed, shows that the same URL is then remote.
  expect_origins(config, {{"custom://anything/x", true}, {"other://x", false}}, {"custom"});
  expect_origins(config, {{"custom://anything/x", false}});
}

TEST(ClassifyOrigin, WithoutAFrontendUrlTheAppPathIsTheBase) {
  ShellConfig config = config_for("studio.corvane.com");
  config.build.frontend_location = FrontendDirectory{"dist"};
  expect_origins(config, {{"https://studio.corvane.com/", false}, {"pellor://localhost/x", true}});
}

}  // namespace
}  // namespace corvane
