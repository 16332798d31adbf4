#pragma once

#include <string>

namespace sugarloop {

// The two striped pictures of one piece colour.
struct StripedItem {
    std::string horizontal;
    std::string vertical;
};

}  // namespace sugarloop
