#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GraphLogin.h"
#include "MeasuredCloudStore.h"
#include "PlayerLedger.h"
#include "platform/CloudTask.h"
#include "platform/World.h"

namespace sugarloop {
class CalendarClock;
class HttpClient;
class SocialController;
class UserUpdatedData;
}  // namespace sugarloop

namespace sugarloop::tools {

// One headless player: a scene of its own with the game's SocialController and UserUpdatedData
// over its own session, logging in with its account on the Graph host (or anonymously without
// one), playing levels with random results and sending
// each result and the inventory through the game's uploads. A round whose requests failed is
// mended the way the game does it: log in again (on the next server, as a load balancer would
// send it) and run the upload after login. Driven one frame at a time from the main thread.
class SimulatedPlayer {
public:
    struct Plan {
        int levels = 50;
        double replayChance = 0.2;
        std::chrono::milliseconds think{0};
        int maxRetries = 8;
        std::chrono::milliseconds retryDelay{500};
    };
    struct Connection {
        std::vector<std::string> servers;
        std::string appId;
        double timeoutSeconds = 10;
        // The Graph host the players log in with, and the approvals' browser; none: anonymous logins.
        std::optional<GraphLogin::Host> graph;
        HttpClient* browser = nullptr;
        // Player n logs in as the Graph account AccountId(firstAccount + n).
        int firstAccount = 0;
    };
    // The Graph accounts of load players, as --write-graph makes them.
    static std::string AccountId(int number) { return "player-" + std::to_string(number); }

    SimulatedPlayer(int number, const std::string& runTag, const Connection& connection, const Plan& plan,
                    LoadStats& stats, CalendarClock& calendar);
    SimulatedPlayer(const SimulatedPlayer&) = delete;
    SimulatedPlayer& operator=(const SimulatedPlayer&) = delete;

    // The first login waits this long.
    void StartAfter(std::chrono::milliseconds delay) { nextAction = std::chrono::steady_clock::now() + delay; }
    // One frame; with `mayPlay` false no new level is started and the player ends once settled.
    void Advance(bool mayPlay);

    bool Finished() const { return phase == Phase::Done || phase == Phase::GaveUp; }
    bool GaveUp() const { return phase == Phase::GaveUp; }
    int LevelsPlayed() const { return played; }
    const std::string& UserId() const { return userId; }
    const PlayerLedger& Ledger() const { return ledger; }

private:
    enum class Phase { LogIn, Settling, Playing, Done, GaveUp };

    void AdvanceLogIn();
    // What the cloud login carries: the social login's token once it has one, or an anonymous id.
    std::optional<CloudAuth> Credentials();
    void AdvanceSettling();
    void PlayLevel();
    // After a failed round: the next server, a pause, and a login again; or the end.
    void Retry();
    std::unique_ptr<CloudStore> Backend() const;

    const std::string authId;
    const Connection connection;
    const Plan plan;
    std::mt19937 random;
    LoadStats& stats;
    CalendarClock& calendar;

    PlayerLedger ledger;
    MeasuredCloudStore store;
    World world;
    SocialController* social = nullptr;
    UserUpdatedData* merge = nullptr;

    Phase phase = Phase::LogIn;
    std::unique_ptr<GraphLogin> socialLogin;
    std::optional<CloudTask<CloudObject>> login;
    bool firstLogin = true;
    size_t server;
    int retries = 0;
    int played = 0;
    std::chrono::steady_clock::time_point nextAction{};
    std::string userId;
};

}  // namespace sugarloop::tools
