// The benchmarks' main(): Google Benchmark's own, which also answers --version and keeps the
// game's log off the table of figures.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

#include <spdlog/spdlog.h>

#include "Version.h"
#include "platform/Logging.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::printf("sugarloop-bench %.*s\n", static_cast<int>(sugarloop::Version.size()), sugarloop::Version.data());
            return 0;
        }
    }
    sugarloop::Logging::ToStandardError(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
