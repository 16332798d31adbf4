#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sugarloop::testing {

// The text of a level the game ships (resources/levels/N.txt); empty when there is none.
inline std::string ShippedLevelText(int level) {
    std::ifstream in(std::filesystem::path(SUGARLOOP_RESOURCE_DIR) / "levels" / (std::to_string(level) + ".txt"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace sugarloop::testing
