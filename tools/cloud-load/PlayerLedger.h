#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/CloudObject.h"

namespace sugarloop::tools {

// What one player sent to its cloud records and what the server acknowledged, for the check at
// the end: per level the best acknowledged score with its stars, per inventory field the last
// acknowledged value. A save that failed may still have been stored: what it sent is kept as
// "unconfirmed", allowed in the cloud but not required. Saves complete on HTTP workers.
class PlayerLedger {
public:
    struct LevelResult {
        int score = -1;
        int stars = 0;
    };
    struct Field {
        std::string acknowledged;
        bool known = false;
        std::set<std::string> unconfirmed;
    };

    void Saved(const CloudObject& sent, bool acknowledged);

    std::map<int, LevelResult> Levels() const;
    std::set<std::pair<int, int>> SentResults(int level) const;
    std::map<std::string, Field> Fields() const;

private:
    mutable std::mutex mutex;
    std::map<int, LevelResult> best;
    std::map<int, std::set<std::pair<int, int>>> sent;
    std::map<std::string, Field> fields;
};

}  // namespace sugarloop::tools
