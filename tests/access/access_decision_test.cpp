/*
 * Drives decide_access end to end against the context that build_context makes for the studio
 * host, and checks each outcome as one line of text. The Decision fixture parses the source URL
 * and uses one label for both window and webview. It passes the fixture key as the expected key,
 * so a test only varies the received one. Cases cover module, app and channel commands from local
 * and remote content, the grants a hand-over carries, and how a wrong invoke key is dropped and
 * reported on the diagnostics stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "access/access_authority.h"
#include "access/access_decision.h"
#include "config/app_context.h"

namespace corvane {
namespace {

constexpr std::string_view kKey = "k3y-0123456789abcdef";  // 20 characters, as the bridge makes them

// One readable line per outcome, so cases compare as texts.
std::string describe(const AccessOutcome& outcome) {
  // Has one call operator per AccessOutcome alternative. Only the number of grants is printed, so
  // tests that need the entries themselves compare them directly.
  struct {
    std::string operator()(const AccessDropped&) const { return "dropped"; }
    std::string operator()(const AccessRefused& r) const { return "refused: " + r.text; }
    std::string operator()(const ModuleHandOver& m) const {
      return "module " + m.module + " command " + m.command + " grants " + std::to_string(m.grants.size());
    }
    std::string operator()(const AppCommandHandOver& a) const {
      return "app " + a.command + " grants " + std::to_string(a.grants.size());
    }
  } visitor;
  return std::visit(visitor, outcome);
}

class Decision : public ::testing::Test {
 protected:
  void SetUp() override {
    auto built = build_context("studio.corvane.com");
    ASSERT_TRUE(built.ok()) << built.error_message();
    context = std::move(built).value();
  }

  // The received key defaults to kKey, the same value passed as the expected key, so the key check
  // passes unless a test supplies another. Url::parse(...).value() expects every source used here
  // to parse.
  std::string decide(std::string_view command, std::string_view from, std::string_view window = "main",
                     std::string_view key = kKey) {
    const Url url = Url::parse(from).value();
    // Webview and window labels both get the window argument, so window patterns and webview
    // patterns see the same name.
    const AccessRequest request{command, &url, key, /*webview_label=*/window, /*window_label=*/window};
    return describe(decide_access(*context.access_authority, context.config, request, kKey, diagnostics));
  }

  static constexpr std::string_view kStudio = "https://studio.corvane.com/?v=3";
  AppContext context;
  std::ostringstream diagnostics;
};

TEST_F(Decision, Outcomes) {
  struct Case {
    const char* command;
    const char* from;
    const char* window;
    const char* expected;
  };
  // Module commands need a grant for local content in window "main". They are looked up by the
  // whole key, so an extra segment, a core: prefix or a changed case gets them refused. A key
  // without the lower-case plugin: prefix is an app command: it is handed over with no grants from
  // local content in any window, but refused from remote content.
  const Case cases[] = {
      // Local studio content in the main window.
      {"plugin:app|version", "https://studio.corvane.com/?v=3", "main", "module app command version grants 1"},
      {"plugin:window|close", "https://studio.corvane.com/", "main",
       "refused: Command plugin:window|close not allowed by ACL"},
      {"plugin:tray|new", "https://studio.corvane.com/", "main", "module tray command new grants 1"},
      {"plugin:log|log", "https://studio.corvane.com/", "main", "refused: Command plugin:log|log not allowed by ACL"},
      {"plugin:app|version|x", "https://studio.corvane.com/", "main",
       "refused: Command plugin:app|version|x not allowed by ACL"},
      {"plugin:app", "https://studio.corvane.com/", "main", "refused: Command plugin:app not allowed by ACL"},
      {"plugin:App|version", "https://studio.corvane.com/", "main",
       "refused: Command plugin:App|version not allowed by ACL"},
      {"plugin:core:app|version", "https://studio.corvane.com/", "main",
       "refused: Command plugin:core:app|version not allowed by ACL"},
      {"plugin:nomodule|x", "https://studio.corvane.com/", "main",
       "refused: Command plugin:nomodule|x not allowed by ACL"},
      {"my_command", "https://studio.corvane.com/", "main", "app my_command grants 0"},
      {"Plugin:app|version", "https://studio.corvane.com/", "main", "app Plugin:app|version grants 0"},
      {"pluginapp|version", "pellor://localhost/index.html", "main", "app pluginapp|version grants 0"},
      {"plugin:path|join", "pellor://localhost/index.html", "main", "module path command join grants 1"},
      // Remote content.
      {"plugin:app|version", "http://studio.corvane.com/", "main",
       "refused: Command plugin:app|version not allowed by ACL"},
      {"plugin:app|version", "https://studio.corvane.com:444/", "main",
       "refused: Command plugin:app|version not allowed by ACL"},
      {"plugin:app|version", "https://elsewhere.example/", "main",
       "refused: Command plugin:app|version not allowed by ACL"},
      {"my_command", "https://elsewhere.example/", "main", "refused: Command my_command not allowed by ACL"},
      // Another window.
      {"plugin:app|version", "https://studio.corvane.com/", "Main",
       "refused: Command plugin:app|version not allowed by ACL"},
      {"plugin:app|version", "https://studio.corvane.com/", "second",
       "refused: Command plugin:app|version not allowed by ACL"},
      {"my_command", "https://studio.corvane.com/", "Main", "app my_command grants 0"},
      // Channel data passes the gate without grants, from anywhere.
      {"plugin:__PELLOR_CHANNEL__|fetch", "https://studio.corvane.com/", "main",
       "module __PELLOR_CHANNEL__ command fetch grants 0"},
      {"plugin:__PELLOR_CHANNEL__|fetch", "https://elsewhere.example/", "main",
       "module __PELLOR_CHANNEL__ command fetch grants 0"},
      {"plugin:__PELLOR_CHANNEL__|fetch", "https://studio.corvane.com/", "other",
       "module __PELLOR_CHANNEL__ command fetch grants 0"},
      {"plugin:__PELLOR_CHANNEL__|fetch|x", "https://elsewhere.example/", "main",
       "refused: Command plugin:__PELLOR_CHANNEL__|fetch|x not allowed by ACL"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decide(c.command, c.from, c.window), c.expected) << c.command << " from " << c.from << " in " << c.window;
  // None of these outcomes, refusals included, writes anything to the diagnostics stream.
  EXPECT_EQ(diagnostics.str(), "");
}

TEST_F(Decision, EveryGrantedKeyHandsOverFromLocalContentOnly) {
  // Every key granted by the shipped tables must hand over as a module command with one grant from
  // the studio page, and be refused from any other host.
  const auto& allowed = context.access_authority->tables().allowed_commands;
  for (const auto& [key, entries] : allowed) {
    const std::string local = decide(key, kStudio);
    EXPECT_TRUE(local.starts_with("module ") && local.ends_with(" grants 1")) << key << ": " << local;
    EXPECT_EQ(decide(key, "https://elsewhere.example/"), "refused: Command " + key + " not allowed by ACL");
  }
}

TEST_F(Decision, GrantsTravelWithTheHandOver) {
  const Url url = Url::parse(kStudio).value();
  const AccessRequest request{"plugin:window|title", &url, kKey, "main", "main"};
  const AccessOutcome outcome = decide_access(*context.access_authority, context.config, request, kKey, diagnostics);
  // The hand-over carries an entry equal to the table's single entry for this key.
  const auto* handover = std::get_if<ModuleHandOver>(&outcome);
  ASSERT_NE(handover, nullptr);
  ASSERT_EQ(handover->grants.size(), 1u);
  EXPECT_EQ(handover->grants[0], context.access_authority->tables().allowed_commands.at("plugin:window|title")[0]);
}

TEST_F(Decision, AWrongInvokeKeyIsDroppedWithOneLineNamingTheReceivedKey) {
  // A wrong key drops every kind of command, even channel data and app commands that otherwise
  // pass without grants, so the key check comes ahead of the command kind.
  for (const char* command : {"plugin:app|version", "plugin:window|close", "my_command",
                              "plugin:__PELLOR_CHANNEL__|fetch"}) {
    // Clears the stream so that each command's report is checked on its own.
    diagnostics.str("");
    EXPECT_EQ(decide(command, kStudio, "main", "wrong-key-0123456789"), "dropped") << command;
    const std::string line = diagnostics.str();
    EXPECT_NE(line.find("wrong-key-0123456789"), std::string::npos) << line;
    // The report names the received key but never the expected one.
    EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_TRUE(line.ends_with("\n")) << line;
  }
}

TEST_F(Decision, AReceivedKeyWithLineBreaksStillWritesOneLine) {
  // Line breaks inside the received key must not split the report. The text after them still
  // appears, yet the report holds exactly one newline.
  EXPECT_EQ(decide("plugin:app|version", kStudio, "main", "evil\nsecond line\r\n"), "dropped");
  const std::string line = diagnostics.str();
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  EXPECT_NE(line.find("second line"), std::string::npos) << line;
}

TEST_F(Decision, AnEmptyOrPrefixKeyIsWrongToo) {
  // The whole key is compared: an empty key and kKey without its last character are both dropped.
  EXPECT_EQ(decide("plugin:app|version", kStudio, "main", ""), "dropped");
  EXPECT_EQ(decide("plugin:app|version", kStudio, "main", kKey.substr(0, 19)), "dropped");
}

}  // namespace
}  // namespace corvane
