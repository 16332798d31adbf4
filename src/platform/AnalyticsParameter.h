#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace sugarloop {

// One named parameter of an analytics event: text or a 64-bit integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace sugarloop
