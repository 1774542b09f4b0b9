/*
 * Drives start-up in a fixed order: build the context on a separate thread, create the native
 * application, assemble the shell, then run the loop. Each failure writes one line to the report
 * and returns 101.
 */
#include "shell/run_shell.h"

#include <ostream>
#include <variant>


namespace corvane {

namespace {
constexpr int kStartupFailure = 101;
}

int run_shell(const StartupParts& parts, std::ostream& report) {
  ContextOutcome outcome = build_context_on_thread(parts.build_context, report, parts.context_stack_bytes);
  if (auto* not_started = std::get_if<ContextThreadNotStarted>(&outcome)) {
    report << "unable to create thread with 8MiB stack: " << not_started->os_error << std::endl;
    return kStartupFailure;
  }
  if (std::holds_alternative<ContextBuildFailed>(outcome)) {
    report << "the generated Pellor `Context` panicked during creation" << std::endl;
    return kStartupFailure;
  }

  auto app = parts.create_application();
  if (!app) {
    report << "error while running pellor application: " << app.error_message() << std::endl;
    return kStartupFailure;
  }
  // Reaching here means the outcome holds an AppContext, which moves out of the variant into the
  // shell.
  auto shell = std::make_unique<Shell>(std::move(std::get<AppContext>(outcome)), **app, report);
  if (auto status = shell->assemble(); !status) {
    report << "error while running pellor application: " << status.error_message() << std::endl;
    return kStartupFailure;
  }
  int status = shell->run(parts.setup_hook);
  // The shell is released here, while app is still alive, so its destructor stops the runtime and
  // drops windows before the application goes.
  shell.reset();
  return status;
}

}  // namespace corvane
