/*
 * Tests build_context, which assembles the AppContext from the config, product info, default
 * window icon, access authority with its command tables, and an asset table. The tests check that
 * each part is present, that no asset is served, and that a bad studio host fails with the
 * rejected address in the error. The certificate test reads the configured file itself and
 * compares the bytes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/app_context.h"
#include "config/studio_service.h"

namespace corvane {
namespace {

TEST(BuildContext, CarriesEveryPart) {
  auto built = build_context();
  ASSERT_TRUE(built.ok()) << built.error_message();
  AppContext context = std::move(built).value();  // movable despite the authority's lock

  EXPECT_EQ(context.config.app.windows.front().label, "main");
  EXPECT_EQ(context.product_info.version.to_string(), "1.0.9");
  ASSERT_TRUE(context.default_window_icon.has_value());
  // Same data pointer, so the context shares the icon's pixels rather than holding its own copy.
  EXPECT_EQ(context.default_window_icon->rgba.data(), default_window_icon().rgba.data());
  ASSERT_NE(context.access_authority, nullptr);
  // The authority's tables are read while its lock is held.
  auto lock = context.access_authority->lock();
  EXPECT_EQ(context.access_authority->tables().allowed_commands.size(), 92u);
  EXPECT_FALSE(context.access_authority->app_manifest_present());
}

TEST(BuildContext, ServesNoAssets) {
  auto context = build_context();
  ASSERT_TRUE(context.ok());
  const AssetTable& assets = context->asset_table;
  for (const char* path : {"index.html", "/index.html", "", "assets/app.js"})
    EXPECT_FALSE(assets.get(path).has_value()) << path;
  EXPECT_TRUE(assets.script_hashes("index.html").empty());
}

TEST(BuildContext, ABadStudioHostIsTheError) {
  auto context = build_context("bad host");
  ASSERT_FALSE(context.ok());
  EXPECT_NE(context.error_message().find("https://bad host/"), std::string::npos) << context.error_message();
}

TEST(StudioCertificate, PinnedPemIsTheConfiguredFileOrNothing) {
  const std::string path(studio_certificate_path());
  // With no certificate path configured, the pinned PEM must be empty; otherwise it must equal the
  // file's bytes exactly.
  if (path.empty()) {
    EXPECT_TRUE(studio_pinned_certificate_pem().empty());
    return;
  }
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(studio_pinned_certificate_pem(), text.str());
  EXPECT_NE(studio_pinned_certificate_pem().find("-----BEGIN CERTIFICATE-----"), std::string::npos);
}

}  // namespace
}  // namespace corvane
