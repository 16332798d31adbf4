#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/CloudStore.h"

namespace sugarloop::tools {

class SimulatedPlayer;

// The check after a run: each player's records as the server now holds them, read back through
// the REST API, against what that player sent and the server acknowledged.
class CloudAudit {
public:
    struct Counts {
        long long checked = 0;
        long long lost = 0;         // acknowledged, and missing or older in the cloud
        long long wrong = 0;        // a value the player never sent, or a duplicate record
        long long unconfirmed = 0;  // newer than the last acknowledgement: a save whose answer was lost
    };
    struct Result {
        Counts levels;
        Counts inventory;
        long long unreadable = 0;  // players whose records could not be read
        bool Clean() const { return levels.lost + levels.wrong + inventory.lost + inventory.wrong + unreadable == 0; }
    };

    static Result Check(CloudStore& reader, const std::vector<std::unique_ptr<SimulatedPlayer>>& players);
};

}  // namespace sugarloop::tools
