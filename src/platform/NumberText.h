#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace sugarloop {

// Numbers typed by a person (command lines): the whole text must be the number.
class NumberText {
public:
    // Nothing for "", "1x", " 1", "-1" read as an unsigned type, or a value out of T's range.
    template <typename T>
    static std::optional<T> Parse(std::string_view text) {
        T value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return value;
    }
};

}  // namespace sugarloop
