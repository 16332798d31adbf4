/*
 * A player runs as a state machine that Advance moves by one step per call: log in, wait for the
 * uploads to settle, play a level, settle again. Nothing here blocks; a step that still waits
 * returns and is asked again next frame. The store counts failed requests, and a settled round
 * with failures goes through Retry back to the login, until the retries run out. The profile lives
 * in the player's own world, so it survives those logins.
 */
#include "SimulatedPlayer.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/GameObject.h"
#include "platform/http/ParseCloudStore.h"
#include "player/BoostKey.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "social/UserUpdatedData.h"

namespace sugarloop::tools {

namespace {

constexpr float FrameSeconds = 0.016f;

}  // namespace

// The random seed depends only on the number, so player 3 draws from the same seed in each run.
// The servers are dealt out in turn: with three of them, player 5 starts on index 2. The list must
// not be empty, as its size is the divisor.
SimulatedPlayer::SimulatedPlayer(int number, const std::string& runTag, const Connection& connection, const Plan& plan,
                                 LoadStats& stats, CalendarClock& calendar)
    : authId(connection.graph ? AccountId(connection.firstAccount + number) : runTag + "-" + std::to_string(number)),
      connection(connection),
      plan(plan),
      random(static_cast<std::mt19937::result_type>(number) * 7919u + 17u),
      stats(stats),
      calendar(calendar),
      store(nullptr, stats, ledger),
      world(static_cast<uint32_t>(number) + 1u),
      server(static_cast<size_t>(number) % connection.servers.size()) {
    // The store is built with no backend, because Backend() reads the server index, which is
    // initialized after the store.
    store.Replace(Backend());
    social = &world.CreateObject("SocialController").AddComponent<SocialController>();
    social->cloud = &store;
    social->facebookUserId = authId;
    merge = &world.CreateObject("UserUpdatedData").AddComponent<UserUpdatedData>(calendar);
    PlayerPrefs& prefs = world.Prefs();
    Write(prefs, ProfileKeys::CurrentUnlockedLevel, 1);
    Write(prefs, ProfileKeys::Gems, 10);
    Write(prefs, ProfileKeys::Lifes, 5);
    for (BoostType type : StockedBoosts) prefs.SetInt(BoostKey(type), 3);
    world.Step(FrameSeconds);
}

std::unique_ptr<CloudStore> SimulatedPlayer::Backend() const {
    return std::make_unique<ParseCloudStore>(connection.servers[server], connection.appId, connection.timeoutSeconds);
}

void SimulatedPlayer::Advance(bool mayPlay) {
    // During a pause the world isn't stepped either, so game time stands still for this player.
    if (Finished() || std::chrono::steady_clock::now() < nextAction) return;
    // The game's singletons are this player's while its frame and its moves run.
    const World::Scope current(world);
    world.Step(FrameSeconds);
    switch (phase) {
        case Phase::LogIn: AdvanceLogIn(); break;
        case Phase::Settling: AdvanceSettling(); break;
        case Phase::Playing:
            // Reached only after the last round has settled without failures, so a player that is
            // Done has no failed upload left to mend. The login and settling phases ignore mayPlay
            // and run to their end first.
            if (!mayPlay || played >= plan.levels) {
                phase = Phase::Done;
            } else {
                PlayLevel();
            }
            break;
        case Phase::Done:
        case Phase::GaveUp: break;
    }
}

std::optional<CloudAuth> SimulatedPlayer::Credentials() {
    if (!connection.graph) return CloudAuth{"anonymous", authId, {}, {}};
    // Once per player: the token lasts, and later cloud logins carry it again, as the game's do.
    if (!socialLogin) socialLogin = std::make_unique<GraphLogin>(*connection.graph, authId, world.Prefs(), calendar, *connection.browser);
    socialLogin->Poll();
    // Not finished is no failure: AdvanceLogIn returns and asks again next frame, without using up
    // a retry.
    if (!socialLogin->Finished()) return std::nullopt;
    const std::optional<SocialAccessToken> token = socialLogin->Token();
    if (!token) {
        spdlog::warn("player {}: {}", authId, socialLogin->Error());
        stats.SocialLoginFailed();
        // Dropped after its error has been logged, so that the next attempt starts a new device
        // login instead of finding the failed one.
        socialLogin.reset();
        Retry();
        return std::nullopt;
    }
    return CloudAuth{"facebook", token->userId, token->tokenString, token->expirationTime};
}

void SimulatedPlayer::AdvanceLogIn() {
    // An empty login means that no cloud login is running yet; this stays so while the social
    // login waits.
    if (!login) {
        const std::optional<CloudAuth> auth = Credentials();
        if (!auth) return;
        login = store.LogIn(*auth);
    }
    if (!login->IsCompleted()) return;
    const bool ok = !login->IsFaulted();
    if (ok) userId = login->Result().ObjectId();
    login.reset();
    // Clears the failure of the login itself, so that settling judges only the uploads that
    // follow.
    store.TakeFailures();
    if (!ok) {
        Retry();
        return;
    }
    social->SetLoggedIn(true);
    // Stays true through failed logins, so the new player's record is made at the first one that
    // succeeds. Later logins run the game's merge instead, which covers the uploads that failed.
    if (firstLogin) {
        // A new player's record, as the game makes it at its first login.
        social->SendUserOtherData("AdditionalData", InitScript::otherData);
    } else {
        merge->UpdateDataOnFbLogin();
    }
    firstLogin = false;
    phase = Phase::Settling;
}

void SimulatedPlayer::AdvanceSettling() {
    // Failures are judged only when no upload is running, since one still under way could fail
    // after the check.
    if (social->UploadsRunning() > 0) return;
    if (store.TakeFailures() > 0) {
        Retry();
        return;
    }
    // The limit is on failures in a row, so a clean round starts the count again.
    retries = 0;
    phase = Phase::Playing;
    const auto think = plan.think.count();
    // Drawn evenly from 0 to twice the mean: a think time of 100 ms gives pauses of 0 to 200 ms.
    if (think > 0) {
        nextAction = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(std::uniform_int_distribution<long long>(0, 2 * think)(random));
    }
}

void SimulatedPlayer::Retry() {
    // With 8 retries the eighth failure in a row still logs in again and the ninth ends the
    // player; with 0 the first one does.
    if (++retries > plan.maxRetries) {
        phase = Phase::GaveUp;
        return;
    }
    social->SetLoggedIn(false);
    // Wraps around: after index 2 of three servers comes 0, and a single server is simply tried
    // again.
    server = (server + 1) % connection.servers.size();
    // Destroys the old backend. Retry is called only once the login has ended or the uploads have
    // settled, so no answer to them is still awaited.
    store.Replace(Backend());
    phase = Phase::LogIn;
    nextAction = std::chrono::steady_clock::now() + plan.retryDelay;
}

void SimulatedPlayer::PlayLevel() {
    PlayerPrefs& prefs = world.Prefs();
    const int unlocked = Read(prefs, ProfileKeys::CurrentUnlockedLevel);
    // With only level 1 open there is nothing to replay, and the range from 1 to unlocked - 1
    // below would be empty.
    const bool replay = unlocked > 1 && std::bernoulli_distribution(plan.replayChance)(random);
    const int level = replay ? std::uniform_int_distribution(1, unlocked - 1)(random) : unlocked;
    const bool won = std::bernoulli_distribution(0.85)(random);
    const int score = won ? std::uniform_int_distribution(500, 20000)(random) : 0;
    const int stars = won ? std::uniform_int_distribution(1, 3)(random) : 0;
    ++played;

    // What the level's end keeps in the profile: the best score and stars, the next level opened.
    if (score > prefs.GetInt(ProfileKeys::Score(level))) prefs.SetInt(ProfileKeys::Score(level), score);
    if (stars > prefs.GetInt(ProfileKeys::LevelStars(level))) prefs.SetInt(ProfileKeys::LevelStars(level), stars);
    // Only a win on the newest level opens another; a replay leaves the progress as it is.
    if (won && level == unlocked) Write(prefs, ProfileKeys::CurrentUnlockedLevel, unlocked + 1);
    // A level costs a life when lost, and a booster or gems here and there.
    if (!won) Write(prefs, ProfileKeys::Lifes, std::max(0, Read(prefs, ProfileKeys::Lifes) - 1));
    const BoostType used = StockedBoosts[std::uniform_int_distribution<size_t>(0, StockedBoosts.size() - 1)(random)];
    prefs.SetInt(BoostKey(used), std::max(0, prefs.GetInt(BoostKey(used)) + std::uniform_int_distribution(-1, 1)(random)));
    // Changes by -2 to 4, so gems grow by one per play on average; the floor of 0 keeps a spend
    // from going negative.
    Write(prefs, ProfileKeys::Gems, std::max(0, Read(prefs, ProfileKeys::Gems) + std::uniform_int_distribution(-2, 4)(random)));
    prefs.Save();

    // Both calls start uploads that Settling then waits for. The level's own result is sent, even
    // when it is below the best one in the profile.
    social->SendUserLevelData(level, score, stars);
    merge->SetBoosterdatatoServer();
    phase = Phase::Settling;
}

}  // namespace sugarloop::tools
