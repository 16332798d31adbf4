/*
 * Fills a cloud with drawn progress for the app users of a social graph. Seed walks the accounts
 * and derives a seed for each one; SeedPlayer draws all the values, then logs in as that player,
 * adds the records that are missing and logs out. Requests go through Await one at a time, so each
 * login is over before the next account's begins. A failed request ends the run by exception, and
 * a later run skips the records already stored.
 */
#include "DemoCloudSeeder.h"

#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/CloudStore.h"
#include "platform/Random.h"
#include "social/CloudRecords.h"

namespace sugarloop::tools {

namespace {

// Blocks, polling once a millisecond, until the task completes. A fault becomes an error such as
// "player 12: login: reason", with what naming the step.
template <typename T>
T Await(CloudTask<T> task, const std::string& playerId, const char* what) {
    while (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds{1});
    if (task.IsFaulted()) throw std::runtime_error("player " + playerId + ": " + what + ": " + task.Error());
    return std::move(task).Result();
}

struct LevelResult {
    int score = 0;
    int stars = 0;
};

}  // namespace

DemoCloudSeeder::Counts DemoCloudSeeder::Seed(const SocialGraph& graph) {
    Counts counts;
    std::uint32_t index = 0;
    for (const SocialGraph::Account& account : graph.Accounts()) {
        // Each player's draws depend on the seed and the player's place only, so that adding a
        // player to the graph leaves the others' progress as it was.
        ++index;
        if (!account.appUser) continue;
        // Seed 1 and the third account give 7919 + 3 = 7922. The arithmetic is unsigned, so a
        // large seed wraps around.
        SeedPlayer(account, seed * 7919U + index, counts);
        ++counts.players;
    }
    return counts;
}

void DemoCloudSeeder::SeedPlayer(const SocialGraph::Account& account, std::uint32_t playerSeed, Counts& counts) {
    // Every draw comes before the first request and in a fixed order, so what the cloud already
    // holds cannot shift the numbers. Reordering the draws changes every player's progress for a
    // given seed.
    Random random(playerSeed);
    CloudRecords::Inventory inventory;
    for (int& stock : inventory.boosts) stock = random.Range(0, 6);
    inventory.gems = random.Range(0, 300);
    inventory.lifes = random.Range(1, 6);
    inventory.levels = random.Range(4, 41);
    std::vector<LevelResult> results;
    // The reached level itself gets no result: levels = 4 gives results for 1, 2 and 3.
    for (int level = 1; level < inventory.levels; ++level) {
        results.push_back({random.Range(1000, 20000), random.Range(1, 4)});
    }

    CloudObject user = Await(cloud.LogIn(CloudAuth{"facebook", account.id, {}, {}}), account.id, "login");
    const std::string userId = user.ObjectId();
    // Friends' leaderboards show the owner's display name.
    if (user.Get("displayname").AsText() != account.name) {
        user.Set("displayname", account.name);
        Await(cloud.Save(user), account.id, "display name");
    }
    if (Await(cloud.Find(CloudRecords::PlayerDataOf(userId)), account.id, "player record").empty()) {
        Await(cloud.Save(CloudRecords::NewPlayerData(inventory, account.id, userId, {})), account.id, "player record");
        ++counts.playerRecords;
    }
    std::set<int> stored;
    for (const CloudObject& record : Await(cloud.Find(CloudRecords::LevelScoresOf(userId)), account.id, "level records")) {
        if (auto level = record.Get("level").AsInt()) stored.insert(*level);
    }
    for (int level = 1; level < inventory.levels; ++level) {
        if (stored.contains(level)) continue;
        // results starts with level 1 at index 0.
        const LevelResult& result = results[static_cast<size_t>(level - 1)];
        Await(cloud.Save(CloudRecords::NewLevelScore(userId, account.id, level, result.score, result.stars)), account.id,
              "level record");
        ++counts.levelRecords;
    }
    Await(cloud.LogOut(), account.id, "logout");
}

}  // namespace sugarloop::tools
