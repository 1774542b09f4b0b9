/*
 * Lets a test build a CommandModule from a name, a map from command names to functions, and a flag
 * saying whether the module runs on the webview thread. run passes each invocation to the function
 * stored under its command name.
 */
#pragma once
// A command module whose commands are test-supplied functions.
#include <functional>
#include <map>
#include <string>

#include "bridge/command_module.h"

namespace corvane::testing {

class ScriptedModule : public CommandModule {
 public:
  using Command = std::function<void(const Invocation&)>;

  ScriptedModule(std::string name, std::map<std::string, Command, std::less<>> commands,
                 bool on_webview_thread = false)
      : name_(std::move(name)), commands_(std::move(commands)), on_webview_thread_(on_webview_thread) {}

  std::string_view name() const override { return name_; }
  // std::less<> lets a string_view find a std::string key without building a temporary string.
  bool has_command(std::string_view command) const override { return commands_.count(command) > 0; }
  // Callers must check has_command first, because the find result is dereferenced without a check.
  void run(Invocation inv) override { commands_.find(inv.command_name())->second(inv); }
  bool runs_on_webview_thread() const override { return on_webview_thread_; }

 private:
  std::string name_;
  std::map<std::string, Command, std::less<>> commands_;
  bool on_webview_thread_;
};

}  // namespace corvane::testing
