#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CloudValue.h"

namespace sugarloop {

// One object of a named class in the cloud store: an id (empty until first saved) and fields in
// the order they were first set. Set marks a field as changed until a save has stored it; a save
// sends only the changed fields of an object that exists.
class CloudObject {
public:
    // The class of cloud users; the current user is an object of it.
    static constexpr std::string_view UserClass = "_User";

    CloudObject() = default;
    explicit CloudObject(std::string className, std::string objectId = {});

    const std::string& ClassName() const { return className; }
    const std::string& ObjectId() const { return objectId; }
    bool IsNew() const { return objectId.empty(); }

    // Nothing (a null value) for a field the object does not hold.
    const CloudValue& Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Set(std::string_view key, CloudValue value);
    // Whether the field was set since the object was loaded or last saved.
    bool IsDirty(std::string_view key) const;
    bool HasChanges() const { return !dirty.empty(); }

    // Fields in the order they were first set.
    const std::vector<std::pair<std::string, CloudValue>>& Fields() const { return fields; }

    // For backends: an object as stored, with no change pending.
    static CloudObject Stored(std::string className, std::string objectId,
                              std::vector<std::pair<std::string, CloudValue>> fields);
    void MarkSaved(std::string savedId);

private:
    std::string className;
    std::string objectId;
    std::vector<std::pair<std::string, CloudValue>> fields;
    std::set<std::string, std::less<>> dirty;
};

}  // namespace sugarloop
