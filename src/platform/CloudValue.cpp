/*
 * Reads a value as an integer or as text and defines when two user references are equal. Both
 * readers try the kinds they support in turn, and any other kind gives nothing or empty text.
 */
#include "platform/CloudValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <spdlog/fmt/fmt.h>

#include "platform/CloudJson.h"

namespace sugarloop {

// Two references are the same user whether or not one came with the user's fields.
bool CloudUserRef::operator==(const CloudUserRef& other) const { return objectId == other.objectId; }

std::optional<int> CloudValue::AsInt() const {
    if (const double* number = Number()) {
        // Range is checked before the cast, which is undefined for a double that int cannot hold.
        // NaN fails the first test, being unequal to itself.
        if (std::trunc(*number) != *number || *number < std::numeric_limits<int>::min() ||
            *number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(*number);
    }
    const std::string* text = Text();
    if (text == nullptr || text->empty()) return std::nullopt;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // from_chars takes a minus sign but no plus, so the plus is stepped over: "+7" gives 7.
    if (*begin == '+') ++begin;
    int value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Overflow sets `error`; `stop` short of the end refuses text such as "12a".
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string CloudValue::AsText() const {
    if (const std::string* text = Text()) return *text;
    if (const double* number = Number()) return fmt::format("{}", *number);
    if (const CloudDate* date = Date()) return CloudJson::FormatDate(*date);
    if (const CloudUserRef* user = User()) return user->objectId;
    return {};
}

}  // namespace sugarloop
