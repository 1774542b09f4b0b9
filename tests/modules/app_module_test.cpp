/*
 * Tests AppModule, which answers app information commands from the product info and the config
 * identifier, by running each command through an Invocation whose responder stores the answer.
 * Also tests the parsing of bundle-type markers.
 */
#include "modules/app_module.h"

#include <gtest/gtest.h>

#include "config/app_context.h"
#include "modules/bundle_type.h"

namespace corvane {
namespace {

// Runs one command of the module and answers what reached the responder.
std::optional<CommandResponse> run(AppModule& module, const std::string& command) {
  std::optional<CommandResponse> answer;
  // Only an answer delivered before module.run returns is captured; otherwise nullopt comes back,
  // which the tests reject with ASSERT_TRUE.
  CommandResponder responder([&](CommandResponse response) { answer = std::move(response); });
  module.run(Invocation(command, "main", "main", CommandRequest{}, {}, responder, nullptr));
  return answer;
}

class AppModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected answers below come from the configuration this context is built from.
    auto context = build_context("studio.test");
    ASSERT_TRUE(context);
    module_ = std::make_unique<AppModule>(context->product_info, context->config.identifier);
  }
  std::unique_ptr<AppModule> module_;
};

TEST_F(AppModuleTest, AnswersEachCommand) {
  const std::pair<std::string, std::string> cases[] = {
      {"version", "\"1.0.9\""},
      {"name", "\"corvane-studio\""},
      {"pellor_version", "\"2.11.2\""},
      {"identifier", "\"com.corvane.studio\""},
      {"bundle_type", "null"},
      {"supports_multiple_windows", "true"},
  };
  EXPECT_EQ(module_->name(), "app");
  for (const auto& [command, json] : cases) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(module_->has_command(command));
    auto answer = run(*module_, command);
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->ok);
    // Each answer is a JSON text: strings keep their quotes, and a missing bundle type is null.
    EXPECT_EQ(answer->body.kind, ResponseBody::Kind::Json);
    EXPECT_EQ(answer->body.json, json);
  }
}

TEST_F(AppModuleTest, HasNoOtherCommands) {
  // Granted to the main window but not implemented: the transport answers
  // "Command {} not found" before the module is reached.
  for (const char* command : {"register_listener", "remove_listener", "Version", ""})
    EXPECT_FALSE(module_->has_command(command)) << command;
  // An unknown command still gets an answer, with ok false and the not-found error.
  auto answer = run(*module_, "register_listener");
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->ok);
  EXPECT_EQ(answer->error, Json("Command register_listener not found"));
}

// A marker is a fixed prefix plus a three-letter upper-case ending, which maps to a kind name or
// to none.
TEST(BundleType, ReadsTheMarkerEnding) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"CORVANE_STUDIO_PKG_KIND_DEB", "deb"},      {"CORVANE_STUDIO_PKG_KIND_RPM", "rpm"},
      {"CORVANE_STUDIO_PKG_KIND_APP", "appimage"}, {"CORVANE_STUDIO_PKG_KIND_MSI", "msi"},
      {"CORVANE_STUDIO_PKG_KIND_NSS", "nsis"},     {"CORVANE_STUDIO_PKG_KIND_UNK", std::nullopt},
      {"CORVANE_STUDIO_PKG_KIND_deb", std::nullopt},  // endings are upper case
      {"CORVANE_STUDIO_PKG_KIND_DEBX", std::nullopt},  // wrong length
      {"OTHER___STUDIO_PKG_KIND_DEB", std::nullopt},   // wrong prefix
  };
  for (const auto& [marker, kind] : cases) EXPECT_EQ(bundle_type_from_marker(marker), kind) << marker;
}

TEST(BundleType, TheBuildWritesAnUnknownEnding) {
  // The prefix is 24 characters, so with a three-letter ending the full marker is 27 characters
  // long.
  EXPECT_EQ(kBundleMarkerPrefix.size(), 24u);
  EXPECT_EQ(bundle_marker(), "CORVANE_STUDIO_PKG_KIND_UNK");
  EXPECT_EQ(bundle_marker().size(), kBundleMarkerLength);
}

}  // namespace
}  // namespace corvane
