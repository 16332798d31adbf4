/*
 * Keeps fields as a list in first-set order and, beside it, the set of keys changed since the last
 * save. Set updates both, Stored starts with no key marked, and MarkSaved clears the marks.
 */
#include "platform/CloudObject.h"

#include <algorithm>

namespace sugarloop {

CloudObject::CloudObject(std::string className, std::string objectId)
    : className(std::move(className)), objectId(std::move(objectId)) {}

const CloudValue& CloudObject::Get(std::string_view key) const {
    // The result is a reference, so a missing key needs a value that outlives the call.
    static const CloudValue nothing;
    for (const auto& [name, value] : fields) {
        if (name == key) return value;
    }
    return nothing;
}

bool CloudObject::Has(std::string_view key) const {
    return std::any_of(fields.begin(), fields.end(), [key](const auto& field) { return field.first == key; });
}

void CloudObject::Set(std::string_view key, CloudValue value) {
    // The key is marked even when the new value equals the held one.
    dirty.emplace(key);
    for (auto& [name, held] : fields) {
        if (name == key) {
            // Replacing in place keeps the field's position in the order.
            held = std::move(value);
            return;
        }
    }
    fields.emplace_back(std::string(key), std::move(value));
}

bool CloudObject::IsDirty(std::string_view key) const { return dirty.contains(key); }

CloudObject CloudObject::Stored(std::string className, std::string objectId,
                                std::vector<std::pair<std::string, CloudValue>> fields) {
    CloudObject object(std::move(className), std::move(objectId));
    object.fields = std::move(fields);
    return object;
}

void CloudObject::MarkSaved(std::string savedId) {
    objectId = std::move(savedId);
    dirty.clear();
}

}  // namespace sugarloop
