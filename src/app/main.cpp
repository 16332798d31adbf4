#include <malloc.h>

#include <cstdio>
#include <exception>
#include <span>
#include <variant>

#include <spdlog/spdlog.h>

#include "app/AppOptions.h"
#include "app/DesktopGame.h"

int main(int argc, char** argv) {
    // Pictures are megabytes each and many are let go once drawn: they are mapped and given back
    // to the system, where by default freeing one raises the limit and the next stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    auto parsed = sugarloop::AppOptions::Parse(std::span<const char* const>(argv, static_cast<size_t>(argc)));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "sugarloop: %s\n", error->c_str());
        return 2;
    }
    auto& options = std::get<sugarloop::AppOptions>(parsed);
    if (options.help) {
        std::fputs(sugarloop::AppOptions::Usage.data(), stdout);
        return 0;
    }
    try {
        return sugarloop::DesktopGame(std::move(options)).Run();
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 1;
    }
}
