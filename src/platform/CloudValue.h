#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sugarloop {

class CloudValue;

// A nested map field: text key → value.
using CloudMap = std::map<std::string, CloudValue, std::less<>>;

// A moment, kept to the millisecond as the cloud stores it.
struct CloudDate {
    std::chrono::sys_time<std::chrono::milliseconds> at;

    bool operator==(const CloudDate&) const = default;
};

// A reference to a cloud user. `fields` holds the user's readable fields when the query that
// returned it asked to include the user, and is empty otherwise.
struct CloudUserRef {
    std::string objectId;
    CloudMap fields;

    bool operator==(const CloudUserRef& other) const;
};

// One field of a cloud object: nothing, text, number, date-time, user reference or nested map.
class CloudValue {
public:
    using Storage = std::variant<std::monostate, std::string, double, CloudDate, CloudUserRef, CloudMap>;

    CloudValue() = default;
    CloudValue(std::string text) : storage(std::move(text)) {}
    CloudValue(const char* text) : storage(std::string(text)) {}
    CloudValue(std::string_view text) : storage(std::string(text)) {}
    CloudValue(double number) : storage(number) {}
    CloudValue(int number) : storage(static_cast<double>(number)) {}
    CloudValue(CloudDate date) : storage(date) {}
    CloudValue(CloudUserRef user) : storage(std::move(user)) {}
    CloudValue(CloudMap map) : storage(std::move(map)) {}

    const std::string* Text() const { return std::get_if<std::string>(&storage); }
    const double* Number() const { return std::get_if<double>(&storage); }
    const CloudDate* Date() const { return std::get_if<CloudDate>(&storage); }
    const CloudUserRef* User() const { return std::get_if<CloudUserRef>(&storage); }
    const CloudMap* Map() const { return std::get_if<CloudMap>(&storage); }

    // The value as the decimal integer it holds: a whole number, or text that is exactly one
    // (optional sign, digits). Nothing for anything else, or for a value outside int's range.
    std::optional<int> AsInt() const;
    // Text as it stands, a number in its shortest decimal form, a date as ISO 8601 UTC, a user as
    // its id; empty for nothing and for a map.
    std::string AsText() const;

    const Storage& Get() const { return storage; }
    bool operator==(const CloudValue&) const = default;

private:
    Storage storage;
};

}  // namespace sugarloop
