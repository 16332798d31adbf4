#pragma once

// What the command-line tools share: reading a whole file, and the frame of main() that turns a
// bad command line into its usage text (exit 2) and a failure into one line (exit 1).

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sugarloop::tools {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

template <typename Parse, typename Run>
int ToolMain(std::string_view name, std::string_view usage, Parse&& parse, Run&& run) {
    decltype(parse()) options;
    try {
        options = parse();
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
