/*
 * Collects field changes in the order of their first push, one entry per key, and writes them onto
 * a record on request.
 */
#include "social/PlayerFieldBatch.h"

#include <algorithm>

namespace sugarloop {

void PlayerFieldBatch::Add(std::string_view key, CloudValue value, bool createWhenNone) {
    // The latest creating push decides the extra values; a value that is no map still asks for a
    // record. Read here because the value is moved away below.
    if (createWhenNone) {
        const CloudMap* extra = value.Map();
        newRecordExtra = extra != nullptr ? *extra : CloudMap{};
    }
    const auto same = std::find_if(fields.begin(), fields.end(), [key](const auto& field) { return field.first == key; });
    if (same != fields.end()) {
        same->second = std::move(value);
    } else {
        fields.emplace_back(key, std::move(value));
    }
}

const CloudMap& PlayerFieldBatch::NewRecordExtra() const {
    static const CloudMap none;
    return newRecordExtra ? *newRecordExtra : none;
}

void PlayerFieldBatch::ApplyTo(CloudObject& record) const {
    for (const auto& [key, value] : fields) record.Set(key, value);
}

std::string PlayerFieldBatch::Keys() const {
    std::string keys;
    for (const auto& [key, value] : fields) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    return keys;
}

}  // namespace sugarloop
