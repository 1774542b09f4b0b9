// Costs of the page bridge without a web engine: one granted command from
// the scheme request to its HTTP answer, and one emission to 100 listeners.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <sstream>

#include "bridge/ipc_dispatcher.h"
#include "bridge/page_listener_registry.h"
#include "bridge/scheme_request.h"
#include "config/app_context.h"

namespace corvane {
namespace {

constexpr std::string_view kKey = "0123456789abcdefghij";

// One open web view "main"; scripts are dropped, main-thread tasks run at once.
class InlineHost : public WebViewHost {
 public:
  Status evaluate_script(std::string_view, std::string script) override {
    bytes_ += script.size();
    return {};
  }
  std::optional<std::string> window_label_of(std::string_view label) const override {
    if (label == "main") return std::string("main");
    return std::nullopt;
  }
  void with_webview_labels(const std::function<void(const std::vector<std::string>&)>& fn) const override {
    std::lock_guard lock(mutex_);
    fn(labels_);
  }
  void post_to_main(std::function<void()> task) override { task(); }

  size_t bytes_ = 0;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> labels_{"main"};
};

class InlineRuntime : public TaskRuntime {
 public:
  void post(std::function<void()> task) override { task(); }
};

class VersionModule : public CommandModule {
 public:
  std::string_view name() const override { return "app"; }
  bool has_command(std::string_view command) const override { return command == "version"; }
  void run(Invocation inv) override { inv.resolve("1.0.9"); }
};

HttpRequest version_request() {
  HttpRequest request;
  request.method = "POST";
  request.url = "ipc://localhost/plugin%3Aapp%7Cversion";
  request.headers.add("Content-Type", "application/json");
  request.headers.add("Pellor-Invoke-Key", std::string(kKey));
  request.headers.add("Origin", "https://studio.test");
  request.headers.add("Pellor-Callback", "1234567");
  request.headers.add("Pellor-Error", "7654321");
  request.body = Bytes{'{', '}'};
  return request;
}

template <class Runtime>
void run_granted_command(benchmark::State& state, Runtime& runtime, bool wait) {
  AppContext context = build_context("studio.test").value();
  InlineHost host;
  std::ostringstream diagnostics;
  ModuleRegistry modules;
  modules.add(std::make_unique<VersionModule>());
  IpcDispatcher dispatcher(*context.access_authority, context.config, std::string(kKey), std::move(modules), host,
                           runtime, diagnostics);
  const HttpRequest request = version_request();

  std::mutex mutex;
  std::condition_variable answered;
  int status = 0;
  for (auto _ : state) {
    status = 0;
    dispatcher.serve_ipc_scheme("main", request, [&](HttpResponse response) {
      std::lock_guard lock(mutex);
      status = response.status;
      answered.notify_one();
    });
    if (wait) {
      std::unique_lock lock(mutex);
      answered.wait(lock, [&] { return status != 0; });
    }
    benchmark::DoNotOptimize(status);
  }
  if (status != 200) state.SkipWithError("command was not answered with 200");
}

// Parse, access decision, dispatch, module, HTTP answer, all on one thread.
void BM_GrantedCommandInline(benchmark::State& state) {
  InlineRuntime runtime;
  run_granted_command(state, runtime, false);
}
BENCHMARK(BM_GrantedCommandInline);

// The same with the module run on the thread pool, as the app runs it: adds
// the hand-over to a worker and the wake-up of the waiting caller.
void BM_GrantedCommandThreadPool(benchmark::State& state) {
  ThreadPoolRuntime runtime(2);
  run_granted_command(state, runtime, true);
}
BENCHMARK(BM_GrantedCommandThreadPool)->UseRealTime();

// The first step alone: reading the scheme request (URL, headers, Origin, body).
void BM_ParseSchemeRequest(benchmark::State& state) {
  const HttpRequest request = version_request();
  for (auto _ : state) {
    auto parsed = parse_scheme_request(request);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ParseSchemeRequest);

// One emit_all to 100 listeners of one web view: selection and delivery
// script, without evaluating it.
void BM_EmitTo100Listeners(benchmark::State& state) {
  InlineHost host;
  PageListenerRegistry registry(host);
  for (uint32_t i = 0; i < 100; ++i)
    if (!registry.listen("main", "pellor://resize", ListenerTarget::any(), i)) state.SkipWithError("listen failed");
  auto event = make_emitted_event("pellor://resize", Json{{"width", 800}, {"height", 600}});
  for (auto _ : state) {
    Status status = registry.emit_all(*event);
    benchmark::DoNotOptimize(status);
  }
  benchmark::DoNotOptimize(host.bytes_);
}
BENCHMARK(BM_EmitTo100Listeners);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
