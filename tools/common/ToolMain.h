#pragma once

// What the command-line tools share: reading a whole file, and the frame of main() that answers
// --help and --version, turns a bad command line into its usage text (exit 2) and a failure
// into one line (exit 1).

#include <exception>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Version.h"
#include "platform/TextFile.h"

namespace sugarloop::tools {

inline std::string ReadFile(const std::string& path) {
    std::string problem;
    auto text = TextFile::Read(path, &problem);
    if (!text) throw std::runtime_error("cannot read " + path + ": " + problem);
    return std::move(*text);
}

// `parse` reads the arguments after the program's name; `run` does the work and gives the exit status.
template <typename Parse, typename Run>
int ToolMain(std::string_view name, std::string_view usage, int argc, char** argv, Parse&& parse, Run&& run) {
    const std::span<char*> args(argv + std::min(argc, 1), argv + argc);
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << name << " " << Version << "\n";
            return 0;
        }
    }
    decltype(parse(args)) options;
    try {
        options = parse(args);
    } catch (const std::exception& problem) {
        std::cerr << name << ": " << problem.what() << "\n\n" << usage;
        return 2;
    }
    try {
        return run(options);
    } catch (const std::exception& problem) {
        std::cerr << name << ": " << problem.what() << "\n";
        return 1;
    }
}

}  // namespace sugarloop::tools
