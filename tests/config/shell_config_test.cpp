#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "config/shell_config.h"
#include "config/studio_service.h"

namespace corvane {
namespace {

class ShippedConfig : public ::testing::Test {
 protected:
  // A failed assertion here makes gtest skip the test body, so main() never reads an empty window
  // list.
  void SetUp() override {
    auto made = make_shell_config();
    ASSERT_TRUE(made.ok()) << made.error_message();
    config = std::move(made).value();
    ASSERT_EQ(config.app.windows.size(), 1u);
  }
  const WindowSettings& main() const { return config.app.windows.front(); }
  ShellConfig config;
};

TEST_F(ShippedConfig, NamesTheProduct) {
  EXPECT_EQ(config.product_name, "corvane-studio");
  EXPECT_EQ(config.version, "1.0.9");
  EXPECT_EQ(config.identifier, "com.corvane.studio");
  EXPECT_TRUE(config.module_settings.empty());
  EXPECT_FALSE(config.app.expose_global_api);
  EXPECT_FALSE(config.app.allow_private_apis);
  EXPECT_FALSE(config.app.tray_icon.has_value());
}

TEST_F(ShippedConfig, OpensOneMainWindowAtStartOnTheAppPathIndex) {
  EXPECT_EQ(main().label, "main");
  EXPECT_TRUE(main().create_at_start);
  EXPECT_EQ(main().title, "Corvane");
  // start_url is a variant; get_if gives null unless it holds an app-path URL.
  const auto* start = std::get_if<AppPathUrl>(&main().start_url);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->path, "index.html");
}

TEST_F(ShippedConfig, WindowIs800By600WithoutPositionOrLimits) {
  const WindowSettings& w = main();
  EXPECT_EQ(w.width, 800.0);
  EXPECT_EQ(w.height, 600.0);
  EXPECT_FALSE(w.x.has_value());
  EXPECT_FALSE(w.y.has_value());
  EXPECT_FALSE(w.center);
  // False only when none of the four limits is set.
  EXPECT_FALSE(w.min_width || w.min_height || w.max_width || w.max_height);
  EXPECT_FALSE(w.prevent_overflow.has_value());
  EXPECT_TRUE(w.resizable);
  EXPECT_FALSE(w.fullscreen);
  EXPECT_FALSE(w.maximized);
  EXPECT_TRUE(w.decorations);
  EXPECT_TRUE(w.shadow);
  EXPECT_TRUE(w.visible);
  EXPECT_TRUE(w.focused);
  EXPECT_FALSE(w.transparent);
  EXPECT_EQ(w.title_bar_style, TitleBarStyle::Visible);
  EXPECT_FALSE(w.theme.has_value());
}

TEST_F(ShippedConfig, SendsTheDesktopUserAgentExactly) {
  ASSERT_TRUE(main().user_agent.has_value());
  EXPECT_EQ(*main().user_agent,
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/120.0.0.0 Safari/537.36");
  EXPECT_EQ(main().user_agent->size(), 111u);
}

TEST_F(ShippedConfig, WebViewFlags) {
  const WindowSettings& w = main();
  EXPECT_FALSE(w.zoom_shortcuts_enabled);
  EXPECT_TRUE(w.link_preview);
  EXPECT_TRUE(w.autofill_enabled);
  EXPECT_TRUE(w.drag_drop_enabled);
  EXPECT_FALSE(w.incognito);
  EXPECT_FALSE(w.javascript_disabled);
  EXPECT_FALSE(w.https_app_scheme);
  EXPECT_FALSE(w.devtools.has_value());
  EXPECT_FALSE(w.proxy_url.has_value());
  EXPECT_FALSE(w.data_directory.has_value());
  EXPECT_FALSE(w.data_store_id.has_value());
}

TEST_F(ShippedConfig, SetsNoSecurityPolicyAndKeepsTheFileSchemeOff) {
  const SecuritySettings& s = config.app.security;
  EXPECT_FALSE(s.content_security_policy.has_value());
  EXPECT_FALSE(s.dev_content_security_policy.has_value());
  EXPECT_FALSE(s.freeze_prototype);
  EXPECT_FALSE(s.asset_protocol.enabled);
  EXPECT_TRUE(s.asset_protocol.scope.empty());
  // asset_csp_untouched is a variant; the shipped value must be the bool alternative, set to
  // false.
  ASSERT_TRUE(std::holds_alternative<bool>(s.asset_csp_untouched));
  EXPECT_FALSE(std::get<bool>(s.asset_csp_untouched));
  // The brownfield pattern matches the {"pattern":"brownfield"} literal that the page scripts
  // embed.
  EXPECT_TRUE(std::holds_alternative<BrownfieldPattern>(s.pattern));
  EXPECT_TRUE(s.capability_names.empty());
  EXPECT_FALSE(s.response_headers.has_value());
}

TEST_F(ShippedConfig, FrontendAddressKeepsItsQueryAndTheDevAddressHasNone) {
  const std::string host(studio_host());
  ASSERT_TRUE(config.build.frontend_location.has_value());
  // frontend_location is optional and a variant; here it must hold a FrontendUrl.
  const auto* frontend = std::get_if<FrontendUrl>(&*config.build.frontend_location);
  ASSERT_NE(frontend, nullptr);
  // The frontend keeps its ?v=3 query, the dev server address has none, and both share the studio
  // host.
  EXPECT_EQ(frontend->url.href(), "https://" + host + "/?v=3");
  EXPECT_EQ(frontend->url.scheme(), "https");
  EXPECT_EQ(frontend->url.path(), "/");
  EXPECT_EQ(frontend->url.query(), "v=3");

  ASSERT_TRUE(config.build.dev_server_url.has_value());
  EXPECT_EQ(config.build.dev_server_url->href(), "https://" + host + "/");
  EXPECT_FALSE(config.build.dev_server_url->query().has_value());
  EXPECT_EQ(config.build.dev_server_url->host(), frontend->url.host());
}

TEST_F(ShippedConfig, BundleMetadata) {
  const BundleSettings& b = config.bundle;
  EXPECT_TRUE(b.active);
  EXPECT_TRUE(std::holds_alternative<AllBundleKinds>(b.targets));
  EXPECT_EQ(b.icon_files, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png",
                                                     "icons/128x128@2x.png", "icons/icon.icns",
                                                     "icons/icon.ico"}));
  // Every one of these optional fields is unset.
  EXPECT_FALSE(b.publisher || b.homepage || b.copyright || b.license || b.category);
  EXPECT_EQ(b.macos.minimum_system_version, "10.13");
  EXPECT_TRUE(b.macos.hardened_runtime);
  // The DMG window is 660 by 400, with the app and application folder icons on the same row at y
  // 170.
  EXPECT_EQ(b.macos.dmg.window_size.width, 660u);
  EXPECT_EQ(b.macos.dmg.window_size.height, 400u);
  EXPECT_EQ(b.macos.dmg.app_position.x, 180u);
  EXPECT_EQ(b.macos.dmg.app_position.y, 170u);
  EXPECT_EQ(b.macos.dmg.application_folder_position.x, 480u);
  EXPECT_EQ(b.macos.dmg.application_folder_position.y, 170u);
  EXPECT_EQ(b.ios.minimum_system_version, "14.0");
  EXPECT_EQ(b.android.min_sdk_version, 24u);
  EXPECT_FALSE(b.android.version_code.has_value());
  EXPECT_FALSE(b.android.auto_increment_version_code);
}

TEST(ShellConfigForHost, BothAddressesShareTheGivenHost) {
  // A port in the host carries into both addresses and parses as the URL's port, 8443.
  auto config = make_shell_config("studio.example.test:8443");
  ASSERT_TRUE(config.ok()) << config.error_message();
  const auto& frontend = std::get<FrontendUrl>(*config->build.frontend_location).url;
  EXPECT_EQ(frontend.href(), "https://studio.example.test:8443/?v=3");
  EXPECT_EQ(frontend.port(), 8443);
  EXPECT_EQ(config->build.dev_server_url->href(), "https://studio.example.test:8443/");
}

TEST(ShellConfigForHost, AHostThatMakesTheAddressInvalidIsAnError) {
  // Each host breaks URL parsing: a space, an empty host, a port above 65535, or a port that is
  // not a number.
  for (const char* host : {"bad host", "", "studio.corvane.com:99999", "studio.corvane.com:port"}) {
    auto config = make_shell_config(host);
    ASSERT_FALSE(config.ok()) << host;
    EXPECT_NE(config.error_message().find("https://" + std::string(host) + "/"), std::string::npos)
        << config.error_message();
  }
}

}  // namespace
}  // namespace corvane
