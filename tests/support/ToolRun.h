#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sugarloop::testing {

// One run of a command-line tool of the build: its exit status and what it printed.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;

    // Runs build/bin/`tool` with `args` (already quoted), keeping its error output in `scratch`.
    static ToolRun Of(const std::string& tool, const std::string& args, const std::filesystem::path& scratch) {
        const std::filesystem::path program = std::filesystem::path(SUGARLOOP_BIN_DIR) / tool;
        const std::filesystem::path errFile = scratch / "stderr.txt";
        ToolRun run;
        FILE* pipe = popen(("'" + program.string() + "' " + args + " 2>'" + errFile.string() + "'").c_str(), "r");
        if (pipe == nullptr) return run;
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        return run;
    }
};

}  // namespace sugarloop::testing
