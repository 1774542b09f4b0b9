/*
 * Registers the shell's command modules in the order given by kModuleOrder. Each name is turned
 * into a factory, and names without a factory are skipped. Only "event" and "app" build a module;
 * the others ("path", "window" and so on) are skipped here.
 */
#include "shell/command_modules.h"

#include <functional>
#include <memory>

#include "bridge/event_module.h"
#include "modules/app_module.h"

namespace corvane {
namespace {

using ModuleFactory = std::function<Result<std::unique_ptr<CommandModule>>(const ModuleDependencies&)>;

// Returns an empty function for any name it does not know, which tells the caller to skip that
// name.
ModuleFactory factory_for(std::string_view name) {
  if (name == "event")
    return [](const ModuleDependencies& deps) -> Result<std::unique_ptr<CommandModule>> {
      return std::unique_ptr<CommandModule>(std::make_unique<EventModule>(deps.listeners));
    };
  if (name == "app")
    return [](const ModuleDependencies& deps) -> Result<std::unique_ptr<CommandModule>> {
      return std::unique_ptr<CommandModule>(
          std::make_unique<AppModule>(deps.context.product_info, deps.context.config.identifier));
    };
  // An empty std::function converts to false in the caller's `if (!make)`.
  return nullptr;
}

}  // namespace

Status register_command_modules(ModuleRegistry& registry, const ModuleDependencies& deps) {
  for (std::string_view name : kModuleOrder) {
    ModuleFactory make = factory_for(name);
    if (!make) continue;
    auto module = make(deps);
    // Stops at the first module that fails to build and returns its error. Modules added before it
    // stay in `registry`.
    if (!module) return module.error();
    registry.add(std::move(module).value());
  }
  return {};
}

}  // namespace corvane
