#pragma once

// --help and --version, answered alike by every tool: the text on stdout and exit status 0.

#include <iostream>
#include <optional>
#include <string_view>

#include "platform/Version.h"

namespace sugarloop::tools {

// The exit status when an argument asks for the usage or the version, else nothing.
inline std::optional<int> AnswerHelpOrVersion(int argc, char** argv, std::string_view name, std::string_view usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << name << " " << Version << "\n";
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace sugarloop::tools
