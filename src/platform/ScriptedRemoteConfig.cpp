/*
 * Fetches wait in a queue: Answer fills the oldest one without an answer, and Poll delivers from
 * the front, stopping at the first unanswered one.
 */
#include "platform/ScriptedRemoteConfig.h"

namespace sugarloop {

void ScriptedRemoteConfig::Fetch(double cacheSeconds, std::function<void(bool fetched)> done) {
    asked.push_back(cacheSeconds);
    open.push_back({std::move(done), std::nullopt});
}

bool ScriptedRemoteConfig::Answer(std::optional<nlohmann::json> object) {
    for (Open& fetch : open) {
        if (fetch.answer) continue;
        fetch.answer = std::move(object);
        return true;
    }
    return false;
}

void ScriptedRemoteConfig::Poll() {
    while (!open.empty() && open.front().answer) {
        // Taken off the queue before the callbacks run, so they may call Fetch again.
        Open fetch = std::move(open.front());
        open.pop_front();
        bool fetched = fetch.answer->has_value();
        if (fetched) Fetched(std::move(**fetch.answer));
        if (fetch.done) fetch.done(fetched);
    }
}

}  // namespace sugarloop
