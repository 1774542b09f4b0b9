/*
 * Checks navigation_allowed over a ModuleRegistry of recording modules. The address is parsed
 * once, and its serialisation is handed with the web view label to each module's allow_navigation
 * in registration order. The first refusal stops the walk, and an address that fails to parse is
 * allowed without asking any module.
 */
#include "shell/webview/navigation_decision.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvane {
namespace {

// A module whose navigation hook records each ask and answers `allow`.
class HookModule : public CommandModule {
 public:
  HookModule(std::string name, bool allow, std::vector<std::string>& asked)
      : name_(std::move(name)), allow_(allow), asked_(asked) {}
  std::string_view name() const override { return name_; }
  bool has_command(std::string_view) const override { return false; }
  void run(Invocation) override {}
  bool allow_navigation(std::string_view webview_label, const Url& url) override {
    asked_.push_back(name_ + " " + std::string(webview_label) + " " + url.href());
    return allow_;
  }

 private:
  std::string name_;
  bool allow_;
  // Held by reference, so the vector must outlive the registry; each test declares it before
  // building the registry.
  std::vector<std::string>& asked_;
};

// Modules are added in the order of `hooks`, which fixes the order in which they are asked.
ModuleRegistry modules(std::vector<std::pair<std::string, bool>> hooks, std::vector<std::string>& asked) {
  ModuleRegistry registry;
  for (auto& [name, allow] : hooks) registry.add(std::make_unique<HookModule>(name, allow, asked));
  return registry;
}

TEST(NavigationDecision, AsksEachModuleInRegistrationOrderWithTheParsedAddress) {
  std::vector<std::string> asked;
  auto registry = modules({{"path", true}, {"event", true}, {"app", true}}, asked);
  // The address is normalised before the modules see it: scheme and host are lower-cased, the
  // default port is dropped and "a/.." is removed.
  EXPECT_TRUE(navigation_allowed(registry, "main", "HTTPS://Other.Example:443/a/../b?q#f"));
  EXPECT_EQ(asked, (std::vector<std::string>{"path main https://other.example/b?q#f",
                                             "event main https://other.example/b?q#f",
                                             "app main https://other.example/b?q#f"}));
}

TEST(NavigationDecision, TheFirstDenialCancelsAndLaterModulesAreNotAsked) {
  std::vector<std::string> asked;
  auto registry = modules({{"path", true}, {"event", false}, {"app", true}}, asked);
  EXPECT_FALSE(navigation_allowed(registry, "main", "data:text/plain,x"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "event main data:text/plain,x");
}

TEST(NavigationDecision, AnAddressThatDoesNotParseIsAllowedWithoutAsking) {
  std::vector<std::string> asked;
  auto registry = modules({{"deny", false}}, asked);
  for (const char* address : {"", "not a url", "https://exa mple.com/", "http://[::1/"})
    EXPECT_TRUE(navigation_allowed(registry, "main", address)) << address;
  // A refusing module is registered, yet nothing was recorded, so unparsable addresses never reach
  // any hook.
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace corvane
