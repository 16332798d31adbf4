// The benchmarks' main(): Google Benchmark's own, which also answers --version.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>

#include "Version.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::printf("sugarloop-bench %.*s\n", static_cast<int>(sugarloop::Version.size()), sugarloop::Version.data());
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
