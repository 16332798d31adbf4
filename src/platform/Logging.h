#pragma once

#include <spdlog/common.h>

namespace sugarloop {

// Where the log goes: standard error, so that what a program prints on standard output (a
// table, JSON, frame statistics) stays readable by other programs.
class Logging {
public:
    // Lines below `least` are dropped.
    static void ToStandardError(spdlog::level::level_enum least);
};

}  // namespace sugarloop
