#pragma once
// Command keys: "plugin:<module>|<command>" names a module command; any other
// text names a command of the application itself.
#include <string>
#include <string_view>

namespace corvane {

// The command through which pages fetch channel data; it needs no grant.
inline constexpr std::string_view kChannelFetchCommand = "plugin:__PELLOR_CHANNEL__|fetch";

struct CommandKeyParts {
  bool is_module_command = false;
  std::string_view module;   // module commands only
  std::string_view command;  // the text between the first and a second "|"
};

// Views into `key`. The prefix test is exact and case-sensitive; without a
// "|" the command name is empty.
CommandKeyParts split_command_key(std::string_view key);

// The key of `command` of the module with key `module_key`: the "core:"
// prefix of the shell's own modules is left out ("core:app" -> "plugin:app|...").
std::string module_command_key(std::string_view module_key, std::string_view command);

}  // namespace corvane
