/*
 * Checks how command keys split into module and command, and how a module name turns into a key.
 */
#include <gtest/gtest.h>

#include "access/command_key.h"

namespace corvane {
namespace {

TEST(SplitCommandKey, Cases) {
  struct Case {
    const char* key;
    bool module_command;
    const char* module;
    const char* command;
  };
  // Only the exact lower-case plugin: prefix makes a module command. The module ends at the first
  // bar and the command at the next, so later segments are dropped and a missing part comes back
  // empty.
  const Case cases[] = {
      {"plugin:app|version", true, "app", "version"},
      {"plugin:app|version|extra", true, "app", "version"},
      {"plugin:app", true, "app", ""},
      {"plugin:app|", true, "app", ""},
      {"plugin:|x", true, "", "x"},
      {"plugin:__PELLOR_CHANNEL__|fetch", true, "__PELLOR_CHANNEL__", "fetch"},
      {"Plugin:app|version", false, "", ""},
      {"pluginapp|version", false, "", ""},
      {"plugin", false, "", ""},
      {"my_command", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const CommandKeyParts parts = split_command_key(c.key);
    EXPECT_EQ(parts.is_module_command, c.module_command);
    EXPECT_EQ(parts.module, c.module);
    EXPECT_EQ(parts.command, c.command);
  }
}

TEST(ModuleCommandKey, LeavesOutTheCorePrefixOnly) {
  // Only a leading core: is removed; vendor:core:x keeps its whole name.
  EXPECT_EQ(module_command_key("core:app", "version"), "plugin:app|version");
  EXPECT_EQ(module_command_key("log", "log"), "plugin:log|log");
  EXPECT_EQ(module_command_key("vendor:core:x", "y"), "plugin:vendor:core:x|y");
}

}  // namespace
}  // namespace corvane
