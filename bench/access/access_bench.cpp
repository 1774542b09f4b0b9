// Cost of one access decision, and what it allocates. Global operator new is
// replaced to count allocations; each benchmark reports them per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

#include "access/access_authority.h"
#include "access/access_decision.h"
#include "config/app_context.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace corvane {
namespace {

constexpr std::string_view kKey = "k3y-0123456789abcdef";

struct Fixture {
  Fixture()
      : context(build_context("studio.corvane.com").value()),
        studio(Url::parse("https://studio.corvane.com/?v=3").value()),
        elsewhere(Url::parse("https://elsewhere.example/").value()) {}
  AppContext context;
  Url studio;
  Url elsewhere;
  std::ostringstream diagnostics;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void report_allocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs/op"] =
      benchmark::Counter(double(g_allocations.load() - before) / double(state.iterations()));
}

void run_decision(benchmark::State& state, std::string_view command, const Url& from) {
  Fixture& f = fixture();
  const AccessRequest request{command, &from, kKey, "main", "main"};
  const uint64_t before = g_allocations.load();
  for (auto _ : state) {
    AccessOutcome outcome = decide_access(*f.context.access_authority, f.context.config, request, kKey, f.diagnostics);
    benchmark::DoNotOptimize(outcome);
  }
  report_allocations(state, before);
}

// Granted: local studio content, a command of the tables. Allocates only the
// copied grant (its list and its window pattern list).
void BM_DecideGranted(benchmark::State& state) { run_decision(state, "plugin:app|version", fixture().studio); }
// Refused at the gate: allocates only the refusal text.
void BM_DecideRefused(benchmark::State& state) { run_decision(state, "plugin:window|close", fixture().studio); }
// Refused from remote content: also copies the caller's URL into the origin.
void BM_DecideRefusedRemote(benchmark::State& state) {
  run_decision(state, "plugin:app|version", fixture().elsewhere);
}

void run_lookup(benchmark::State& state, std::string_view command) {
  Fixture& f = fixture();
  const AccessAuthority& authority = *f.context.access_authority;
  const RequestOrigin origin = RequestOrigin::make_local();
  const uint64_t before = g_allocations.load();
  for (auto _ : state) {
    auto held = authority.lock();
    auto grants = authority.lookup_grants(command, "main", "main", origin);
    benchmark::DoNotOptimize(grants);
  }
  report_allocations(state, before);
}

// The table lookup alone: a miss allocates nothing, a hit only the copy.
void BM_LookupHit(benchmark::State& state) { run_lookup(state, "plugin:window|is_maximized"); }
void BM_LookupMiss(benchmark::State& state) { run_lookup(state, "plugin:window|close"); }

BENCHMARK(BM_DecideGranted);
BENCHMARK(BM_DecideRefused);
BENCHMARK(BM_DecideRefusedRemote);
BENCHMARK(BM_LookupHit);
BENCHMARK(BM_LookupMiss);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
