#pragma once

#include <string>
#include <string_view>

namespace sugarloop {

// Text made safe for a URL's path segment or query value: every byte but the unreserved ones
// ("A-Z a-z 0-9 - _ . ~") becomes %XX.
class PercentEncoding {
public:
    static std::string Encode(std::string_view text);
};

}  // namespace sugarloop
