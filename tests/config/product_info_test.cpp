/*
 * Tests make_product_info on the shipped shell config. Name, semantic version parts and package
 * metadata come from the configuration, and a version text that does not parse, such as 1.0 with
 * no patch number, is an error that quotes the text.
 */
#include <gtest/gtest.h>

#include "config/product_info.h"

namespace corvane {
namespace {

ShellConfig shipped_config() {
  auto config = make_shell_config("studio.corvane.com");
  EXPECT_TRUE(config.ok());
  return std::move(config).value();
}

TEST(ProductInfo, TakesNameAndVersionFromTheConfiguration) {
  auto info = make_product_info(shipped_config());
  ASSERT_TRUE(info.ok()) << info.error_message();
  EXPECT_EQ(info->name, "corvane-studio");
  EXPECT_EQ(info->version.major, 1u);
  EXPECT_EQ(info->version.minor, 0u);
  EXPECT_EQ(info->version.patch, 9u);
  EXPECT_TRUE(info->version.pre_release.empty());
  EXPECT_TRUE(info->version.build_metadata.empty());
  EXPECT_EQ(info->version.to_string(), "1.0.9");
  EXPECT_EQ(info->authors, "you");
  EXPECT_EQ(info->description, "A Pellor App");
  EXPECT_EQ(info->package_name, "app");
}

TEST(ProductInfo, AnInvalidVersionTextIsAnError) {
  ShellConfig config = shipped_config();
  config.version = "1.0";
  auto info = make_product_info(config);
  ASSERT_FALSE(info.ok());
  // The error quotes the rejected version text.
  EXPECT_NE(info.error_message().find("\"1.0\""), std::string::npos) << info.error_message();
}

}  // namespace
}  // namespace corvane
