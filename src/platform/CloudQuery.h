#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CloudObject.h"
#include "platform/CloudValue.h"

namespace sugarloop {

// A find over one class: filters that all must hold, an order, a limit, and the user-reference
// fields whose users come back with their readable fields.
class CloudQuery {
public:
    enum class FilterKind { Equal, Matches, In };
    struct Filter {
        std::string key;
        FilterKind kind = FilterKind::Equal;
        CloudValue value;                 // Equal: the value; Matches: the pattern as text
        std::vector<CloudValue> members;  // In
    };
    struct Order {
        std::string key;
        bool descending = false;
    };

    // Servers cap a find; larger limits are lowered to this.
    static constexpr int MaxLimit = 10000;
    static constexpr int DefaultLimit = 100;

    explicit CloudQuery(std::string className) : className(std::move(className)) {}

    CloudQuery& WhereEqualTo(std::string key, CloudValue value);
    // A regular expression over a text field (ECMAScript syntax, unanchored). Use Literal to put
    // outside text into a pattern.
    CloudQuery& WhereMatches(std::string key, std::string pattern);
    // The field equals one of the members exactly.
    CloudQuery& WhereContainedIn(std::string key, std::vector<CloudValue> members);
    CloudQuery& OrderByAscending(std::string key);
    CloudQuery& OrderByDescending(std::string key);
    CloudQuery& Limit(int count);
    CloudQuery& Include(std::string key);

    // The text with every pattern character escaped, so that it matches itself only.
    static std::string Literal(std::string_view text);

    const std::string& ClassName() const { return className; }
    const std::vector<Filter>& Filters() const { return filters; }
    const std::vector<Order>& Orders() const { return orders; }
    int LimitCount() const { return limit; }
    const std::vector<std::string>& Includes() const { return includes; }

    // For stores that evaluate queries themselves: whether an object passes every filter, and
    // the objects that pass, ordered and limited. A pattern that does not compile matches nothing.
    bool Matches(const CloudObject& object) const;
    std::vector<CloudObject> Apply(std::vector<CloudObject> objects) const;

private:
    std::string className;
    std::vector<Filter> filters;
    std::vector<Order> orders;
    int limit = DefaultLimit;
    std::vector<std::string> includes;
};

}  // namespace sugarloop
