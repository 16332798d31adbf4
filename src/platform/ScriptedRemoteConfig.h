#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/RemoteConfigClient.h"

namespace sugarloop {

// Remote settings for tests: each fetch waits until the test answers it.
class ScriptedRemoteConfig final : public RemoteConfigClient {
public:
    void Fetch(double cacheSeconds, std::function<void(bool fetched)> done) override;
    void Poll() override;

    // Answers the oldest open fetch with the service's object, or with a failure (nullopt).
    // Delivered at the next Poll. False when no fetch is open.
    bool Answer(std::optional<nlohmann::json> object);

    // The cache lifetime of every fetch asked for, in order.
    const std::vector<double>& FetchesAsked() const { return asked; }

private:
    struct Open {
        std::function<void(bool)> done;
        std::optional<std::optional<nlohmann::json>> answer;
    };
    std::deque<Open> open;
    std::vector<double> asked;
};

}  // namespace sugarloop
