#pragma once
// From the program's entry to its exit status.
#include <functional>
#include <iosfwd>
#include <memory>

#include "config/app_context.h"
#include "platform/platform.h"
#include "shell/context_thread.h"
#include "shell/shell.h"

namespace corvane {

// What start-up is made of; the entry point passes the real ones, tests fakes.
struct StartupParts {
  std::function<Result<AppContext>()> build_context;
  // Creates the native application on the calling (main) thread.
  std::function<Result<std::unique_ptr<platform::Application>>()> create_application;
  Shell::SetupHook setup_hook = &corvane::setup_hook;
  size_t context_stack_bytes = kContextThreadStackBytes;
};

// Builds the context on its own thread while this one waits, assembles the
// shell and runs the loop. Answers the process's exit status: 0 for a normal
// end, 101 after writing the report of a start-up failure to `report`.
int run_shell(const StartupParts& parts, std::ostream& report);

}  // namespace corvane
