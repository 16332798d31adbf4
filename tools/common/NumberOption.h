#pragma once

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/NumberText.h"

namespace sugarloop::tools {

// The value of a numeric option, or an error that names the option, the value and what it takes:
// "--runs wants a whole number from 1 to 2147483647, not '1x'".
template <typename T>
T NumberOption(std::string_view option, std::string_view text, T least = std::numeric_limits<T>::min(),
               T most = std::numeric_limits<T>::max()) {
    const auto value = NumberText::Parse<T>(text);
    if (value && *value >= least && *value <= most) return *value;
    throw std::invalid_argument(std::string(option) + " wants a whole number from " + std::to_string(least) + " to " +
                                std::to_string(most) + ", not '" + std::string(text) + "'");
}

}  // namespace sugarloop::tools
