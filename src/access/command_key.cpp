/*
 * Splits command keys of the form "plugin:<module>|<command>" into their parts and builds them
 * back from a module key and command; both functions use the same prefix and "|" separator.
 */
#include "access/command_key.h"

namespace corvane {
namespace {
constexpr std::string_view kModulePrefix = "plugin:";
constexpr std::string_view kCoreModulePrefix = "core:";
}  // namespace

CommandKeyParts split_command_key(std::string_view key) {
  if (!key.starts_with(kModulePrefix)) return {false, {}, {}};
  std::string_view rest = key.substr(kModulePrefix.size());
  const size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return {true, rest, {}};
  std::string_view command = rest.substr(bar + 1);
  // Anything after a second "|" is dropped: "plugin:log|write|x" gives module "log" and command
  // "write".
  return {true, rest.substr(0, bar), command.substr(0, command.find('|'))};
}

std::string module_command_key(std::string_view module_key, std::string_view command) {
  // Module keys without the "core:" prefix pass unchanged, so "log" gives "plugin:log|<command>".
  if (module_key.starts_with(kCoreModulePrefix)) module_key.remove_prefix(kCoreModulePrefix.size());
  std::string key;
  // The extra 1 is for the "|" separator.
  key.reserve(kModulePrefix.size() + module_key.size() + 1 + command.size());
  key.append(kModulePrefix).append(module_key).append("|").append(command);
  return key;
}

}  // namespace corvane
