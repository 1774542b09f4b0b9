#pragma once
// Builds the application context on a thread of its own with a large stack,
// while the calling thread waits for it.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "config/app_context.h"

namespace corvane {

inline constexpr std::string_view kContextThreadName = "generated pellor context creation";
inline constexpr size_t kContextThreadStackBytes = size_t{8} * 1024 * 1024;

// The thread could not be started; `os_error` is the system's description.
struct ContextThreadNotStarted {
  std::string os_error;
};
// Building failed on the thread; the thread already reported why.
struct ContextBuildFailed {};

using ContextOutcome = std::variant<AppContext, ContextThreadNotStarted, ContextBuildFailed>;

// Runs `build` on a new thread named kContextThreadName (as much of it as the
// system keeps) with a stack of `stack_bytes`, and waits for it. A failure of
// `build`, reported or thrown, is written to `report` by the thread itself.
ContextOutcome build_context_on_thread(const std::function<Result<AppContext>()>& build, std::ostream& report,
                                       size_t stack_bytes = kContextThreadStackBytes);

// Names the calling thread with the longest prefix of `name` the system
// accepts, and answers the name it set.
std::string set_current_thread_name(std::string_view name);

}  // namespace corvane
