#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sugarloop {

// The remote-configuration service: registered defaults, a fetch, and the fetched values made
// current by Activate. Reads fall back to the registered default for a key the service did not
// send or sent with an unusable type. The store is the same for every service; only the fetch differs.
class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;

    void SetDefaults(std::map<std::string, nlohmann::json, std::less<>> values) { defaults = std::move(values); }
    // Makes the last fetched values current; false when nothing new was fetched.
    bool Activate();
    bool GetBool(std::string_view key) const;
    double GetNumber(std::string_view key) const;

    // Asks the service unless a successful fetch is younger than `cacheSeconds`. `done` runs on
    // the game thread, from Poll, with whether the service answered; never from inside Fetch.
    virtual void Fetch(double cacheSeconds, std::function<void(bool fetched)> done) = 0;
    // Delivers finished fetches; called once per frame.
    virtual void Poll() = 0;

protected:
    // Stages a fetched object (key → value) for the next Activate. Game thread only.
    void Fetched(nlohmann::json object);

private:
    const nlohmann::json* Current(std::string_view key) const;

    std::map<std::string, nlohmann::json, std::less<>> defaults;
    nlohmann::json staged;
    nlohmann::json active = nlohmann::json::object();
};

}  // namespace sugarloop
