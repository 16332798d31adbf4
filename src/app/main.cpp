#include <cstdio>
#include <exception>
#include <span>
#include <variant>

#include <spdlog/spdlog.h>

#include "app/AppOptions.h"
#include "app/DesktopGame.h"
#include "platform/Version.h"

int main(int argc, char** argv) {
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
    if (options.version) {
        std::printf("sugarloop %.*s\n", static_cast<int>(sugarloop::Version.size()), sugarloop::Version.data());
        return 0;
    }
    try {
        return sugarloop::DesktopGame(std::move(options)).Run();
    } catch (const std::exception& e) {
        spdlog::critical("{}", e.what());
        return 1;
    }
}
