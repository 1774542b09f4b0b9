/*
 * Checks the access tables that resolve_access_tables builds, first from the shipped permission
 * catalogue with the main-window capability, then from a small hand-made catalogue. The
 * ShippedTables tests compare the allowed keys against the lists spelled out in granted_keys and
 * ungranted_keys. They require each grant to be one local entry for window "main" with no webview
 * pattern and no scope. The Resolver fixture gives module core:a groups that nest, reach into
 * module ext and refer to themselves. Its tests check group expansion, de-duplication, cycles,
 * deny tables, remote entries, scopes and errors.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "access/access_tables.h"
#include "access/capability.h"
#include "access/permission_catalogue.h"

namespace corvane {
namespace {

// Builds full keys in the plugin:module|command form the tables use; for example, keys("log",
// {"log"}) gives {"plugin:log|log"}.
std::vector<std::string> keys(const char* module, std::vector<const char*> commands) {
  std::vector<std::string> out;
  for (const char* c : commands) out.push_back(std::string("plugin:") + module + "|" + c);
  return out;
}

// Collected in a set, so a name listed twice would lower the size that the 92-key test asserts.
std::set<std::string> granted_keys() {
  std::set<std::string> all;
  for (const auto& list : {
           keys("app", {"bundle_type", "identifier", "name", "pellor_version", "register_listener",
                        "remove_listener", "supports_multiple_windows", "version"}),
           keys("event", {"emit", "emit_to", "listen", "unlisten"}),
           keys("image", {"from_bytes", "from_path", "new", "rgba", "size"}),
           keys("menu", {"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new",
                         "popup", "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu",
                         "set_as_help_menu_for_nsapp", "set_as_window_menu", "set_as_windows_menu_for_nsapp",
                         "set_checked", "set_enabled", "set_icon", "set_text", "text"}),
           keys("path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
                         "resolve_directory"}),
           keys("resources", {"close"}),
           keys("tray", {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
                         "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click",
                         "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}),
           keys("webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}),
           keys("window", {"activity_name", "available_monitors", "current_monitor", "cursor_position",
                           "get_all_windows", "inner_position", "inner_size", "internal_toggle_maximize",
                           "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
                           "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
                           "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
                           "primary_monitor", "scale_factor", "scene_identifier", "theme", "title"}),
       })
    all.insert(list.begin(), list.end());
  return all;
}

// Collected in a vector rather than a set, so the 72-count check would also catch a name listed
// twice.
std::vector<std::string> ungranted_keys() {
  std::vector<std::string> all;
  for (const auto& list : {
           keys("app", {"app_hide", "app_show", "default_window_icon", "fetch_data_store_identifiers",
                        "remove_data_store", "set_app_theme", "set_dock_visibility"}),
           keys("webview", {"clear_all_browsing_data", "create_webview", "create_webview_window", "print",
                            "reparent", "set_webview_auto_resize", "set_webview_background_color",
                            "set_webview_focus", "set_webview_position", "set_webview_size", "set_webview_zoom",
                            "webview_close", "webview_hide", "webview_show"}),
           keys("window", {"center", "close", "create", "destroy", "hide", "maximize", "minimize",
                           "request_user_attention", "set_always_on_bottom", "set_always_on_top",
                           "set_background_color", "set_badge_count", "set_badge_label", "set_closable",
                           "set_content_protected", "set_cursor_grab", "set_cursor_icon", "set_cursor_position",
                           "set_cursor_visible", "set_decorations", "set_effects", "set_enabled", "set_focus",
                           "set_focusable", "set_fullscreen", "set_icon", "set_ignore_cursor_events",
                           "set_max_size", "set_maximizable", "set_min_size", "set_minimizable",
                           "set_overlay_icon", "set_position", "set_progress_bar", "set_resizable", "set_shadow",
                           "set_simple_fullscreen", "set_size", "set_size_constraints", "set_skip_taskbar",
                           "set_theme", "set_title", "set_title_bar_style", "set_visible_on_all_workspaces",
                           "show", "start_dragging", "start_resize_dragging", "toggle_maximize", "unmaximize",
                           "unminimize"}),
           keys("log", {"log"}),
       })
    all.insert(all.end(), list.begin(), list.end());
  return all;
}

class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // main_window_capability is the only capability resolved, so every entry checked below must
    // come from it.
    auto resolved = resolve_access_tables(make_permission_catalogue(), {main_window_capability()});
    ASSERT_TRUE(resolved.ok()) << resolved.error_message();
    tables = std::move(resolved).value();
  }
  AccessTables tables;
};

// The first assertion pins the hand-written list itself. The loop then requires exactly one entry
// per key, and the final comparison requires the same key set, no more and no fewer.
TEST_F(ShippedTables, Grant92KeysEachOnceToLocalContentOfMain) {
  ASSERT_EQ(granted_keys().size(), 92u);
  std::set<std::string> actual;
  for (const auto& [key, entries] : tables.allowed_commands) {
    actual.insert(key);
    ASSERT_EQ(entries.size(), 1u) << key;
    const GrantEntry& entry = entries.front();
    EXPECT_EQ(entry.context.kind, GrantContext::Kind::Local) << key;
    EXPECT_EQ(entry.window_patterns, std::vector<std::string>{"main"}) << key;
    EXPECT_TRUE(entry.webview_patterns.empty()) << key;
    EXPECT_FALSE(entry.scope_id.has_value()) << key;
  }
  EXPECT_EQ(actual, granted_keys());
}

TEST_F(ShippedTables, HoldNothingElse) {
  // Shipped resolution leaves the deny, command-scope and global-scope tables empty and does not
  // mark an app manifest as present.
  EXPECT_TRUE(tables.denied_commands.empty());
  EXPECT_TRUE(tables.command_scopes.empty());
  EXPECT_TRUE(tables.global_scopes.empty());
  EXPECT_FALSE(tables.app_manifest_present);
}

TEST_F(ShippedTables, The72UngrantedCommandsAreAbsent) {
  const auto absent = ungranted_keys();
  EXPECT_EQ(absent.size(), 72u);
  // Each ungranted command must be missing from the allowed table as a key, not just present with
  // no entries.
  for (const std::string& key : absent) EXPECT_EQ(tables.allowed_commands.count(key), 0u) << key;
}

TEST_F(ShippedTables, TrayIsGrantedAndLogIsNot) {
  size_t tray = 0;
  for (const auto& [key, entries] : tables.allowed_commands) {
    // Adds one for each key with the tray prefix; the expected 12 equals the length of the tray
    // list in granted_keys.
    tray += key.starts_with("plugin:tray|");
    EXPECT_FALSE(key.starts_with("plugin:log|")) << key;
  }
  EXPECT_EQ(tray, 12u);
}

TEST_F(ShippedTables, KeysCompareWholeAndCaseSensitively) {
  EXPECT_EQ(tables.allowed_commands.count("plugin:app|version"), 1u);
  // These near-misses show that the lookup is an exact, case-sensitive match on the whole key. A
  // trailing space, an extra segment, a module prefix or a bare command name finds no entry.
  for (const char* key : {"plugin:App|version", "Plugin:app|version", "plugin:core:app|version",
                          "plugin:app|version|x", "plugin:app|version ", "app|version", "version"})
    EXPECT_EQ(tables.allowed_commands.count(key), 0u) << key;
}

// A small catalogue that exercises what the shipped data does not.
class Resolver : public ::testing::Test {
 protected:
  // Fill only the allow list or only the deny list of a CommandPermission, leaving the remaining
  // initializers empty.
  static CommandPermission allow(const std::string& id, const std::string& command) {
    return CommandPermission{id, {command}, {}, {}, {}, {}, {}};
  }
  static CommandPermission deny(const std::string& id, const std::string& command) {
    return CommandPermission{id, {}, {command}, {}, {}, {}, {}};
  }
  void SetUp() override {
    ModuleManifest a;
    a.permissions.emplace("allow-one", allow("allow-one", "one"));
    a.permissions.emplace("allow-two", allow("allow-two", "two"));
    a.permissions.emplace("deny-two", deny("deny-two", "two"));
    // The default group mixes a permission with the bare group name extra. extra in turn names
    // ext:default, a group of another module, so expanding core:a:default reaches three commands
    // across two modules.
    a.default_group = PermissionGroup{"default", "", {"allow-one", "extra"}};
    a.groups.emplace("extra", PermissionGroup{"extra", "", {"allow-two", "ext:default"}});
    a.groups.emplace("strict", PermissionGroup{"strict", "", {"deny-two"}});
    // loop names itself by its full reference, which gives resolution a cycle it has to end.
    a.groups.emplace("loop", PermissionGroup{"loop", "", {"allow-one", "core:a:loop"}});
    catalogue.emplace("core:a", std::move(a));

    ModuleManifest ext;
    ext.permissions.emplace("allow-go", allow("allow-go", "go"));
    ext.default_group = PermissionGroup{"default", "", {"allow-go"}};
    catalogue.emplace("ext", std::move(ext));
  }
  // Every test capability uses window pattern w* and webview pattern v, and the resolved entries
  // must copy these.
  static Capability capability(std::vector<std::string> permissions) {
    Capability c;
    c.windows = {"w*"};
    c.webviews = {"v"};
    c.permissions = std::move(permissions);
    return c;
  }
  PermissionCatalogue catalogue;
};

TEST_F(Resolver, ExpandsNestedGroupsAndResolvesBareMembersInTheGroupsModule) {
  auto tables = resolve_access_tables(catalogue, {capability({"core:a:default"})});
  ASSERT_TRUE(tables.ok()) << tables.error_message();
  std::set<std::string> actual;
  for (const auto& [key, entries] : tables->allowed_commands) actual.insert(key);
  // The keys drop the core: prefix of module core:a, while ext keeps its name.
  EXPECT_EQ(actual, (std::set<std::string>{"plugin:a|one", "plugin:a|two", "plugin:ext|go"}));
  const GrantEntry& entry = tables->allowed_commands.at("plugin:ext|go").front();
  EXPECT_EQ(entry.window_patterns, std::vector<std::string>{"w*"});
  EXPECT_EQ(entry.webview_patterns, std::vector<std::string>{"v"});
}

TEST_F(Resolver, AReferenceReachedTwiceGivesOneEntryAndCyclesEnd) {
  // allow-one is reached through loop, through default and directly, and loop reaches itself, yet
  // only one entry results.
  auto tables = resolve_access_tables(catalogue, {capability({"core:a:loop", "core:a:default", "core:a:allow-one"})});
  ASSERT_TRUE(tables.ok()) << tables.error_message();
  EXPECT_EQ(tables->allowed_commands.at("plugin:a|one").size(), 1u);
}

TEST_F(Resolver, DenyPermissionsFillTheDeniedTable) {
  auto tables = resolve_access_tables(catalogue, {capability({"core:a:strict"})});
  ASSERT_TRUE(tables.ok()) << tables.error_message();
  // Deny permissions add nothing to the allowed table; they only fill the denied table, under the
  // same key form.
  EXPECT_TRUE(tables->allowed_commands.empty());
  EXPECT_EQ(tables->denied_commands.count("plugin:a|two"), 1u);
}

TEST_F(Resolver, RemoteUrlsGiveRemoteEntries) {
  Capability c = capability({"core:a:allow-one"});
  // With local switched off, each remote URL pattern gives its own Remote entry, in the order the
  // capability lists them.
  c.local = false;
  c.remote_urls = {"https://*.example.com/*", "https://other.test/*"};
  auto tables = resolve_access_tables(catalogue, {c});
  ASSERT_TRUE(tables.ok()) << tables.error_message();
  const auto& entries = tables->allowed_commands.at("plugin:a|one");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].context, (GrantContext{GrantContext::Kind::Remote, "https://*.example.com/*"}));
  EXPECT_EQ(entries[1].context, (GrantContext{GrantContext::Kind::Remote, "https://other.test/*"}));
}

TEST_F(Resolver, AScopedPermissionGetsAScopeId) {
  CommandPermission scoped = allow("allow-scoped", "scoped");
  // Gives allow-scoped a scope whose allow list holds one JSON object. Resolution stores it in
  // command_scopes and points the entry at it through scope_id, while allow-one, unscoped in the
  // same capability, gets no id.
  scoped.scope = ScopeValues{std::vector<Json>{Json{{"path", "$HOME/*"}}}, std::nullopt};
  catalogue.at("core:a").permissions.emplace("allow-scoped", scoped);
  auto tables = resolve_access_tables(catalogue, {capability({"core:a:allow-scoped", "core:a:allow-one"})});
  ASSERT_TRUE(tables.ok()) << tables.error_message();
  const auto& entry = tables->allowed_commands.at("plugin:a|scoped").front();
  ASSERT_TRUE(entry.scope_id.has_value());
  ASSERT_EQ(tables->command_scopes.count(*entry.scope_id), 1u);
  EXPECT_EQ(tables->command_scopes.at(*entry.scope_id).allow->front()["path"], "$HOME/*");
  EXPECT_FALSE(tables->allowed_commands.at("plugin:a|one").front().scope_id.has_value());
}

TEST_F(Resolver, UnknownReferencesAreErrors) {
  // Each reference fails in a different way: a permission core:a lacks, an unknown module, a bare
  // name with no module at capability level, and another undefined core:a permission.
  for (const char* reference : {"core:a:missing", "nowhere:default", "allow-one", "core:a:allow-three"}) {
    auto tables = resolve_access_tables(catalogue, {capability({reference})});
    EXPECT_FALSE(tables.ok()) << reference;
  }
  // A group member that resolves to nothing is also an error, and the message names it qualified
  // by the group's module.
  catalogue.at("core:a").groups.emplace("broken", PermissionGroup{"broken", "", {"allow-none"}});
  auto tables = resolve_access_tables(catalogue, {capability({"core:a:broken"})});
  ASSERT_FALSE(tables.ok());
  EXPECT_NE(tables.error_message().find("core:a:allow-none"), std::string::npos) << tables.error_message();
}

}  // namespace
}  // namespace corvane
