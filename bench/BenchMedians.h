// Runs a program's benchmarks with their repetitions interleaved, so that drift (other load,
// the disk) hits every contender alike, and keeps each benchmark's median for a summary.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

using Medians = std::map<std::string, double>;  // microseconds, by benchmark name and arguments ("BM_X/28")

constexpr int kRepetitions = 9;

// Repetitions enough for a median, each benchmark reported by its aggregates only:
//   BENCHMARK(BM_Thing)->Unit(benchmark::kMicrosecond)->Apply(bench::compared);
inline void compared(benchmark::internal::Benchmark* b) { b->Repetitions(kRepetitions)->ReportAggregatesOnly(true); }

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  Medians medianMicros;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.aggregate_name != "median" || r.error_occurred) continue;
      double t = r.GetAdjustedRealTime();
      switch (r.time_unit) {
        case benchmark::kNanosecond: t /= 1000.0; break;
        case benchmark::kMillisecond: t *= 1000.0; break;
        case benchmark::kSecond: t *= 1e6; break;
        default: break;
      }
      const std::string& args = r.run_name.args;
      medianMicros[r.run_name.function_name + (args.empty() ? "" : "/" + args)] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Nothing when the command line had arguments the library does not know.
inline std::optional<Medians> runInterleaved(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  bool given = false;
  for (int i = 1; i < argc; ++i)
    given = given || std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
  if (!given) args.push_back(interleave.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return std::nullopt;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.medianMicros;
}

}  // namespace bench
