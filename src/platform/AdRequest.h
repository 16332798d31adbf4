#pragma once

#include <string>
#include <vector>

namespace sugarloop {

// What an advertisement load asks for.
struct AdRequest {
    std::vector<std::string> keywords;
};

}  // namespace sugarloop
