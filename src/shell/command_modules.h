#pragma once
// The shell's command modules, registered in a fixed order.
#include <array>
#include <string_view>

#include "bridge/command_module.h"
#include "bridge/page_listener_registry.h"
#include "config/app_context.h"
#include "util/result.h"

namespace corvane {

// Registration order. A name without a module in this build is skipped; the
// transport answers "plugin {} not found" for its commands.
inline constexpr std::array<std::string_view, 8> kModuleOrder = {"path",      "event", "window", "webview",
                                                                 "app",       "resources", "image", "menu"};

// What the modules are made from.
struct ModuleDependencies {
  const AppContext& context;
  PageListenerRegistry& listeners;
};

// Creates (and thereby initialises) each module in kModuleOrder and adds it
// to `registry`; the first failure stops it.
Status register_command_modules(ModuleRegistry& registry, const ModuleDependencies& deps);

}  // namespace corvane
