#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CloudObject.h"
#include "platform/CloudValue.h"

namespace sugarloop {

// The field pushes to one player's record that were queued in one frame. They go up together as
// one find and one save: the record ends as it would after the pushes one by one, in a twelfth
// of the requests. A later push of a field replaces the value of an earlier one.
class PlayerFieldBatch {
public:
    explicit PlayerFieldBatch(std::string userId) : userId(std::move(userId)) {}

    const std::string& UserId() const { return userId; }
    // Closed once it has left: later pushes start a batch of their own.
    bool IsOpen() const { return open; }
    void Close() { open = false; }

    // `createWhenNone`: a player without a record gets one, its extra values from a map value.
    void Add(std::string_view key, CloudValue value, bool createWhenNone);
    bool CreatesWhenNone() const { return newRecordExtra.has_value(); }
    const CloudMap& NewRecordExtra() const;

    // Sets every field of the batch on the record.
    void ApplyTo(CloudObject& record) const;
    // The keys, for the log.
    std::string Keys() const;

private:
    const std::string userId;
    bool open = true;
    std::vector<std::pair<std::string, CloudValue>> fields;
    std::optional<CloudMap> newRecordExtra;
};

}  // namespace sugarloop
