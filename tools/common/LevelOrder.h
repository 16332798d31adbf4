#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace sugarloop::tools {

// Level 2 before level 10: files with numeric names in numeric order, then the others by name.
inline bool LevelOrder(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto isNumber = [](const std::string& name) {
        return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Without leading zeros: 007 is level 7.
    const auto significant = [](const std::string& digits) {
        return std::string_view(digits).substr(std::min(digits.find_first_not_of('0'), digits.size()));
    };
    const std::string x = a.stem().string(), y = b.stem().string();
    const bool xNumber = isNumber(x), yNumber = isNumber(y);
    if (xNumber != yNumber) return xNumber;
    if (xNumber) {
        const std::string_view sx = significant(x), sy = significant(y);
        if (sx.size() != sy.size()) return sx.size() < sy.size();
        if (sx != sy) return sx < sy;
    }
    return a.filename() < b.filename();
}

}  // namespace sugarloop::tools
