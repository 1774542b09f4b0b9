/*
 * Runs the context builder on a thread it creates, with a stack of a chosen size, and blocks until
 * that thread is joined. The result travels back through a ThreadJob that lives on the caller's
 * stack. This works because pthread_join returns only after the thread has finished using it.
 */
#include "shell/context_thread.h"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <optional>
#include <ostream>

namespace corvane {
namespace {

// `context` is filled only on success. Both the thread and the caller use its being empty to mean
// failure.
struct ThreadJob {
  const std::function<Result<AppContext>()>* build;
  std::ostream* report;
  std::optional<AppContext> context;
};

void* run_job(void* data) {
  auto* job = static_cast<ThreadJob*>(data);
  set_current_thread_name(kContextThreadName);
  std::string failure;
  try {
    auto built = (*job->build)();
    if (built)
      job->context.emplace(std::move(built).value());
    else
      failure = built.error_message();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  // Both an error Result and an exception end here as a single report line. On success nothing is
  // written.
  if (!job->context) *job->report << "thread '" << kContextThreadName << "' failed: " << failure << std::endl;
  return nullptr;
}

}  // namespace

// Tries shorter and shorter prefixes until the system accepts one. For the 33-byte
// kContextThreadName, lengths 33 down to 16 are refused, so the first 15 bytes are set. An empty
// `name`, or a name refused at every length, returns "".
std::string set_current_thread_name(std::string_view name) {
  // Linux keeps 15 bytes and refuses longer names outright.
  for (size_t length = name.size(); length > 0; --length) {
    std::string candidate(name.substr(0, length));
    if (pthread_setname_np(pthread_self(), candidate.c_str()) == 0) return candidate;
  }
  return {};
}

ContextOutcome build_context_on_thread(const std::function<Result<AppContext>()>& build, std::ostream& report,
                                       size_t stack_bytes) {
  ThreadJob job{&build, &report, std::nullopt};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // If setting the stack size fails, the thread is never created and that error is reported. The
  // attributes are destroyed on both paths.
  int error = pthread_attr_setstacksize(&attributes, stack_bytes);
  pthread_t thread;
  if (error == 0) error = pthread_create(&thread, &attributes, &run_job, &job);
  pthread_attr_destroy(&attributes);
  if (error != 0) return ContextThreadNotStarted{std::strerror(error)};
  pthread_join(thread, nullptr);
  // The thread has already written its report, so only the kind of failure is returned.
  if (!job.context) return ContextBuildFailed{};
  return std::move(*job.context);
}

}  // namespace corvane
