#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace sugarloop {

// A text made into a test name, which takes letters, digits and '_' only: every word capitalised
// and run together, the rest dropped. "a drag that ends on a marker" → "ADragThatEndsOnAMarker".
inline std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStart = true;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

}  // namespace sugarloop
