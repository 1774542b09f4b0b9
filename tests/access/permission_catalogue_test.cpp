/*
 * Checks the catalogue that make_permission_catalogue builds, which maps module keys to manifests;
 * each manifest holds permissions keyed by identifier and an optional default group. The tests
 * cover the totals, each module's size, the rule that ties every permission to exactly one
 * command, the shape of the default groups, and the stored order of their members. Each test reads
 * a fresh catalogue from the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "access/permission_catalogue.h"

namespace corvane {
namespace {

class Catalogue : public ::testing::Test {
 protected:
  // Googletest builds a new fixture object for every test, so each test gets its own catalogue.
  PermissionCatalogue catalogue = make_permission_catalogue();
};

// Every command yields one allow and one deny permission, so 164 commands give 328 permissions and
// equal allowed and denied totals.
TEST_F(Catalogue, Holds11Manifests164CommandsAnd328Permissions) {
  EXPECT_EQ(catalogue.size(), 11u);
  size_t permissions = 0, allowed = 0, denied = 0;
  for (const auto& [key, manifest] : catalogue) {
    permissions += manifest.permissions.size();
    for (const auto& [id, permission] : manifest.permissions) {
      allowed += permission.allowed_commands.size();
      denied += permission.denied_commands.size();
    }
  }
  EXPECT_EQ(permissions, 328u);
  EXPECT_EQ(allowed, 164u);
  EXPECT_EQ(denied, 164u);
}

TEST_F(Catalogue, ModuleSizes) {
  struct Row {
    const char* key;
    size_t commands;
    size_t default_members;
  };
  // The command column adds up to the 164 of the test above. "core" has no commands of its own,
  // and its 9 default members are the other modules' defaults.
  const Row rows[] = {
      {"core", 0, 9},        {"core:app", 15, 8},  {"core:event", 4, 4},      {"core:image", 5, 5},
      {"core:menu", 22, 22}, {"core:path", 8, 8},  {"core:resources", 1, 1}, {"core:tray", 12, 12},
      {"core:webview", 18, 4}, {"core:window", 78, 28}, {"log", 1, 1},
  };
  for (const Row& row : rows) {
    auto it = catalogue.find(row.key);
    ASSERT_NE(it, catalogue.end()) << row.key;
    // Two permissions per command, so core:window with 78 commands must hold 156.
    EXPECT_EQ(it->second.permissions.size(), 2 * row.commands) << row.key;
    ASSERT_TRUE(it->second.default_group.has_value()) << row.key;
    EXPECT_EQ(it->second.default_group->members.size(), row.default_members) << row.key;
  }
}

TEST_F(Catalogue, EveryPermissionNamesItsOneCommand) {
  for (const auto& [key, manifest] : catalogue) {
    for (const auto& [id, permission] : manifest.permissions) {
      SCOPED_TRACE(key + ":" + id);
      EXPECT_EQ(permission.identifier, id);
      // The identifier must start with "allow-" or "deny-". The rest, with hyphens turned to
      // underscores, is the command name: "deny-set-icon-as-template" gives
      // "set_icon_as_template".
      const bool allow = id.starts_with("allow-");
      ASSERT_TRUE(allow || id.starts_with("deny-"));
      // 6 and 5 are the lengths of "allow-" and "deny-".
      std::string command = id.substr(allow ? 6 : 5);
      std::replace(command.begin(), command.end(), '-', '_');
      EXPECT_EQ(permission.allowed_commands, allow ? std::vector<std::string>{command} : std::vector<std::string>{});
      EXPECT_EQ(permission.denied_commands, allow ? std::vector<std::string>{} : std::vector<std::string>{command});
      // None of the optional fields of a permission is set.
      EXPECT_FALSE(permission.description || permission.scope || permission.platforms || permission.version);
      // Each allow has its deny and the other way round.
      EXPECT_TRUE(manifest.permissions.count((allow ? "deny-" : "allow-") + id.substr(allow ? 6 : 5)));
    }
  }
  const auto& window = catalogue.at("core:window").permissions;
  EXPECT_EQ(window.at("allow-set-icon").allowed_commands, std::vector<std::string>{"set_icon"});
  const auto& tray = catalogue.at("core:tray").permissions;
  EXPECT_EQ(tray.at("deny-set-icon-as-template").denied_commands,
            std::vector<std::string>{"set_icon_as_template"});
}

// Every manifest has only its "default" group, with an empty description and no global scope
// schema. No member names a deny permission.
TEST_F(Catalogue, GroupsAreDefaultOnlyWithEmptyDescriptionsAndNoDenyMembers) {
  for (const auto& [key, manifest] : catalogue) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(manifest.groups.empty());
    EXPECT_FALSE(manifest.global_scope_schema.has_value());
    ASSERT_TRUE(manifest.default_group.has_value());
    EXPECT_EQ(manifest.default_group->identifier, "default");
    EXPECT_EQ(manifest.default_group->description, "");
    for (const std::string& member : manifest.default_group->members) {
      EXPECT_EQ(member.find("deny-"), std::string::npos) << member;
      // Unprefixed members name a permission of the group's own module.
      if (member.find(':') == std::string::npos) {
        EXPECT_TRUE(manifest.permissions.count(member)) << member;
      }
    }
  }
}

// The "core" list is not alphabetical, so this shows members keep their stored order and are not
// sorted.
TEST_F(Catalogue, DefaultGroupsKeepTheirStoredOrder) {
  EXPECT_EQ(catalogue.at("core").default_group->members,
            (std::vector<std::string>{"core:path:default", "core:event:default", "core:window:default",
                                      "core:webview:default", "core:app:default", "core:image:default",
                                      "core:resources:default", "core:menu:default", "core:tray:default"}));
  EXPECT_EQ(catalogue.at("core:webview").default_group->members,
            (std::vector<std::string>{"allow-get-all-webviews", "allow-webview-position", "allow-webview-size",
                                      "allow-internal-toggle-devtools"}));
  EXPECT_EQ(catalogue.at("log").default_group->members, std::vector<std::string>{"allow-log"});
}

}  // namespace
}  // namespace corvane
