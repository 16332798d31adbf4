/*
 * Builds a query by chained calls and can evaluate it over objects in memory. The builder methods
 * append to the query and return it; Apply then filters with Matches, sorts, and cuts to the
 * limit, in that order. It does not look at the includes.
 */
#include "platform/CloudQuery.h"

#include <algorithm>
#include <regex>

namespace sugarloop {

namespace {

// Numbers by value, texts and dates in their own order; values of different kinds by kind, so
// the order is total and the same in every store.
bool Less(const CloudValue& a, const CloudValue& b) {
    // The index is the position in CloudValue::Storage, so nothing sorts before text and text
    // before numbers; reordering the variant would change the sort order.
    if (a.Get().index() != b.Get().index()) return a.Get().index() < b.Get().index();
    if (const double* number = a.Number()) return *number < *b.Number();
    if (const CloudDate* date = a.Date()) return date->at < b.Date()->at;
    // User references compare by id here. Maps all give empty text, so they tie with each other.
    return a.AsText() < b.AsText();
}

bool PatternMatches(const std::string& pattern, const CloudValue& value) {
    const std::string* text = value.Text();
    // Only text can match: the number 12 does not match the pattern "12".
    if (text == nullptr) return false;
    try {
        return std::regex_search(*text, std::regex(pattern, std::regex::ECMAScript));
    } catch (const std::regex_error&) {
        return false;
    }
}

}  // namespace

CloudQuery& CloudQuery::WhereEqualTo(std::string key, CloudValue value) {
    filters.push_back({std::move(key), FilterKind::Equal, std::move(value), {}});
    return *this;
}

CloudQuery& CloudQuery::WhereMatches(std::string key, std::string pattern) {
    filters.push_back({std::move(key), FilterKind::Matches, CloudValue(std::move(pattern)), {}});
    return *this;
}

CloudQuery& CloudQuery::WhereContainedIn(std::string key, std::vector<CloudValue> members) {
    filters.push_back({std::move(key), FilterKind::In, {}, std::move(members)});
    return *this;
}

CloudQuery& CloudQuery::OrderByAscending(std::string key) {
    orders.push_back({std::move(key), false});
    return *this;
}

CloudQuery& CloudQuery::OrderByDescending(std::string key) {
    orders.push_back({std::move(key), true});
    return *this;
}

CloudQuery& CloudQuery::Limit(int count) {
    // A negative count becomes 0, with which Apply returns no objects.
    limit = std::clamp(count, 0, MaxLimit);
    return *this;
}

CloudQuery& CloudQuery::Include(std::string key) {
    includes.push_back(std::move(key));
    return *this;
}

std::string CloudQuery::Literal(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        // For example, a.b becomes a\.b, so the dot no longer stands for any character.
        if (std::string_view(R"(\^$.|?*+()[]{})").find(c) != std::string_view::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool CloudQuery::Matches(const CloudObject& object) const {
    // With no filters all_of is true, so every object passes.
    return std::all_of(filters.begin(), filters.end(), [&object](const Filter& filter) {
        // A missing field reads as nothing, so an Equal filter whose value is nothing also matches
        // objects without the field.
        const CloudValue& value = object.Get(filter.key);
        switch (filter.kind) {
        case FilterKind::Equal:
            return value == filter.value;
        case FilterKind::Matches:
            return PatternMatches(filter.value.AsText(), value);
        case FilterKind::In:
            return std::find(filter.members.begin(), filter.members.end(), value) != filter.members.end();
        }
        return false;
    });
}

std::vector<CloudObject> CloudQuery::Apply(std::vector<CloudObject> objects) const {
    std::erase_if(objects, [this](const CloudObject& object) { return !Matches(object); });
    // Stable, so objects that tie on every order keep their incoming sequence.
    std::stable_sort(objects.begin(), objects.end(), [this](const CloudObject& a, const CloudObject& b) {
        for (const Order& order : orders) {
            const CloudValue& x = a.Get(order.key);
            const CloudValue& y = b.Get(order.key);
            // The first order whose values differ decides; when neither is less, the loop goes on
            // to the next one.
            if (Less(x, y)) return !order.descending;
            if (Less(y, x)) return order.descending;
        }
        return false;
    });
    // Cutting comes after sorting, so the objects kept are the first ones in the requested order.
    if (objects.size() > static_cast<size_t>(limit)) objects.resize(static_cast<size_t>(limit));
    return objects;
}

}  // namespace sugarloop
