/*
 * Checks AccessAuthority::lookup_grants against hand-made tables, counting the entries returned
 * for each command, window, webview and origin. The local and remote helpers build entries with no
 * scope. Each lookup runs while the guard from lock() is held.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "access/access_authority.h"

namespace corvane {
namespace {

GrantEntry local(std::vector<std::string> windows, std::vector<std::string> webviews = {}) {
  return GrantEntry{{GrantContext::Kind::Local, {}}, std::move(windows), std::move(webviews), std::nullopt};
}
GrantEntry remote(std::string pattern, std::vector<std::string> windows) {
  return GrantEntry{{GrantContext::Kind::Remote, std::move(pattern)}, std::move(windows), {}, std::nullopt};
}

AccessTables fixture_tables() {
  AccessTables t;
  t.allowed_commands["plugin:x|local"] = {local({"main"})};
  t.allowed_commands["plugin:x|remote"] = {remote("https://*.example.com/*", {"*"})};
  t.allowed_commands["plugin:x|webview"] = {local({"nomatch"}, {"panel-*"})};
  // Window pattern m?i[mn] matches both main and maim, so this key gives two entries for window
  // main and one for maim.
  t.allowed_commands["plugin:x|two"] = {local({"main"}), local({"m?i[mn]"}, {"other"}), local({"x"})};
  t.allowed_commands["plugin:x|denied"] = {local({"main"})};
  // Its one deny entry names window nobody, yet the cases expect it to remove the local grant for
  // window main. The remote deny below leaves local requests granted.
  t.denied_commands["plugin:x|denied"] = {local({"nobody"})};
  t.allowed_commands["plugin:x|denied_remote"] = {local({"main"})};
  t.denied_commands["plugin:x|denied_remote"] = {remote("https://*", {"*"})};
  // Its remote pattern does not compile, so the case below expects no grant even for a URL that
  // looks like a match.
  t.allowed_commands["plugin:x|bad_pattern"] = {remote("https://[", {"*"})};
  return t;
}

struct LookupCase {
  const char* command;
  const char* window;
  const char* webview;
  const char* remote_url;  // nullptr: local content
  size_t grants;
};

TEST(LookupGrants, Cases) {
  const AccessAuthority authority(PermissionCatalogue{}, fixture_tables());
  // An entry counts when its context fits the origin and either its window pattern or its webview
  // pattern matches, as the webview cases and the zzz/other case show. Window names match
  // case-sensitively.
  const LookupCase cases[] = {
      {"plugin:x|local", "main", "main", nullptr, 1},
      {"plugin:x|local", "Main", "main", nullptr, 0},
      {"plugin:x|local", "main-2", "main", nullptr, 0},
      {"plugin:x|local", "main", "main", "https://a.example.com/", 0},
      {"plugin:x|remote", "any", "any", "https://a.example.com/page", 1},
      {"plugin:x|remote", "any", "any", "https://example.org/", 0},
      {"plugin:x|remote", "any", "any", nullptr, 0},
      {"plugin:x|webview", "main", "panel-1", nullptr, 1},
      {"plugin:x|webview", "main", "main", nullptr, 0},
      {"plugin:x|two", "main", "main", nullptr, 2},
      {"plugin:x|two", "maim", "zzz", nullptr, 1},
      {"plugin:x|two", "zzz", "other", nullptr, 1},
      {"plugin:x|denied", "main", "main", nullptr, 0},
      {"plugin:x|denied_remote", "main", "main", nullptr, 1},
      {"plugin:x|bad_pattern", "main", "main", "https://a.example.com/", 0},
      {"plugin:x|missing", "main", "main", nullptr, 0},
      {"plugin:x|local|more", "main", "main", nullptr, 0},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " window=" + c.window + " webview=" + c.webview +
                 " from=" + (c.remote_url ? c.remote_url : "local"));
    std::optional<Url> url;
    if (c.remote_url) url = Url::parse(c.remote_url).value();
    const RequestOrigin origin = url ? RequestOrigin::make_remote(*url) : RequestOrigin::make_local();
    auto held = authority.lock();
    EXPECT_EQ(authority.lookup_grants(c.command, c.window, c.webview, origin).size(), c.grants);
  }
}

TEST(LookupGrants, CopiesTheSelectedEntriesInTableOrder) {
  const AccessTables tables = fixture_tables();
  const AccessAuthority authority(PermissionCatalogue{}, tables);
  auto held = authority.lock();
  // Entries come back in the order the table holds them and equal the table's own values; the
  // third entry, for window x, is left out.
  const auto grants = authority.lookup_grants("plugin:x|two", "main", "main", RequestOrigin::make_local());
  ASSERT_EQ(grants.size(), 2u);
  EXPECT_EQ(grants[0], tables.allowed_commands.at("plugin:x|two")[0]);
  EXPECT_EQ(grants[1], tables.allowed_commands.at("plugin:x|two")[1]);
}

}  // namespace
}  // namespace corvane
