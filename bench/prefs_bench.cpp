// Preference writes on a real database file in a temporary directory: one SetInt (goal:
// under 1 ms median) and one write followed by Save (the power-loss-safe checkpoint).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/backend/sqlite/SqlitePreferenceStore.h"

namespace {

// A store in a fresh temporary directory, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grillory-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    dir = pattern;
    store = std::make_unique<SqlitePreferenceStore>(dir / "prefs.db");
    for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
  }
  ~BenchStore() {
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  std::filesystem::path dir;
  std::unique_ptr<SqlitePreferenceStore> store;
};

void BM_SetInt(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  for (auto _ : state) bench.store->SetInt("PlayerScore", ++value);
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SetIntThenSave(benchmark::State& state) {
  BenchStore bench;
  int value = 0;
  for (auto _ : state) {
    bench.store->SetInt("PlayerScore", ++value);
    bench.store->Save();
  }
}
BENCHMARK(BM_SetIntThenSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
