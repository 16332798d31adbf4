/*
 * Translates between the game's data and the cloud's records. One group of functions builds
 * queries for player records and level scores, another reads fetched records into the shared
 * UserData, and a third builds new records for saving. The two directions must agree on field
 * names and value types: inventory counts travel as text, level results as whole numbers. The
 * Facebook id is "fbid" in player records but "fbID" in level scores.
 */
#include "social/CloudRecords.h"

#include <spdlog/spdlog.h>

#include "platform/CalendarClock.h"
#include "social/UserData.h"

namespace sugarloop {

namespace {

std::vector<CloudValue> Members(const std::vector<std::string>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace

CloudQuery CloudRecords::PlayerDataOf(const std::string& userId) {
    CloudQuery query{std::string(PlayerData)};
    query.WhereEqualTo("userid", User(userId));
    return query;
}

CloudQuery CloudRecords::LevelScoresOf(const std::string& userId) {
    CloudQuery query{std::string(LevelScore)};
    // ReadLevelResults relies on this order, because it recognises duplicates only when they are
    // neighbours.
    query.WhereEqualTo("userid", User(userId)).OrderByAscending("level").Limit(MaxLevelRecords);
    return query;
}

CloudQuery CloudRecords::LevelScoreOf(const std::string& userId, int level) {
    CloudQuery query{std::string(LevelScore)};
    query.WhereEqualTo("userid", User(userId)).WhereEqualTo("level", level);
    return query;
}

CloudQuery CloudRecords::FriendsOnMap(const std::vector<std::string>& facebookIds) {
    CloudQuery query{std::string(PlayerData)};
    query.WhereContainedIn("fbid", Members(facebookIds));
    return query;
}

// Gives the five best scores among these ids for one level, highest first, and asks for the record
// behind "userid" to come along.
CloudQuery CloudRecords::FriendsLeaderBoard(const std::vector<std::string>& facebookIds, int level) {
    CloudQuery query{std::string(LevelScore)};
    query.WhereContainedIn("fbID", Members(facebookIds))
        .WhereEqualTo("level", level)
        .OrderByDescending("score")
        .Limit(5)
        .Include("userid");
    return query;
}

void CloudRecords::ReadPlayerData(const CloudObject& record) {
    // Emptied first, so the list holds just the fields this record has; a missing one adds no
    // entry.
    UserData::boosters->clear();
    for (std::string_view field : InventoryFields) {
        if (!record.Has(field)) {
            spdlog::warn("cloud: the player record has no \"{}\"; the local value stays", field);
            continue;
        }
        UserData::boosters->emplace_back(std::string(field), record.Get(field).AsText());
    }
    const CloudMap* extra = record.Get("AdditionalData").Map();
    // A value that is not a map leaves an empty one, so nothing from an earlier record remains.
    UserData::otherdata_Server = extra != nullptr ? *extra : CloudMap{};
}

void CloudRecords::ReadLevelResults(const std::vector<CloudObject>& records) {
    UserData::levelStars->clear();
    UserData::levelScores->clear();
    std::optional<int> previous;
    for (const CloudObject& record : records) {
        std::optional<int> level = record.Get("level").AsInt();
        std::optional<int> stars = record.Get("stars").AsInt();
        std::optional<int> score = record.Get("score").AsInt();
        if (!level || !stars || !score) {
            spdlog::warn("cloud: level record {} does not hold whole numbers for level, stars and score; it is left out",
                         record.ObjectId());
            continue;
        }
        // The first valid record of a level wins: for levels 1, 2, 2, 3 the second 2 is skipped. A
        // record left out above does not set previous, so a valid one for the same level after it
        // still counts.
        if (level == previous) continue;
        previous = level;
        UserData::levelStars[*level] = *stars;
        UserData::levelScores[*level] = *score;
    }
}

CloudObject CloudRecords::NewPlayerData(const Inventory& inventory, const std::string& facebookId,
                                        const std::string& userId, const CloudMap& additionalData) {
    CloudObject record{std::string(PlayerData)};
    // The kinds cover 0 to 7, so the inventory needs at least eight boosts.
    for (int kind : {4, 0, 3, 6, 5, 7, 1, 2}) {
        record.Set("Boost_" + std::to_string(kind), std::to_string(inventory.boosts[static_cast<size_t>(kind)]));
    }
    record.Set("Gems_", std::to_string(inventory.gems));
    record.Set("Lifes_", std::to_string(inventory.lifes));
    record.Set("UserLevels_", std::to_string(inventory.levels));
    record.Set("fbid", facebookId);
    record.Set("userid", User(userId));
    record.Set("AdditionalData", additionalData);
    return record;
}

CloudObject CloudRecords::NewLevelScore(const std::string& userId, const std::string& facebookId, int level, int score,
                                         int stars) {
    CloudObject record{std::string(LevelScore)};
    record.Set("userid", User(userId));
    // Score, level and stars are stored as numbers, which is what ReadLevelResults asks for.
    record.Set("score", score);
    record.Set("level", level);
    record.Set("stars", stars);
    record.Set("fbID", facebookId);
    return record;
}

// Turns "NextLifeTime" into a date when its text can be parsed; if it cannot, it is stored as text
// like the other entries, so no key is lost.
CloudMap CloudRecords::AdditionalData(const std::map<std::string, std::string>& otherData) {
    CloudMap map;
    for (const auto& [key, text] : otherData) {
        std::optional<CalendarClock::TimePoint> at;
        if (key == "NextLifeTime") at = CalendarClock::ParseLocalText(text);
        if (at) {
            map.emplace(key, CloudDate{*at});
        } else {
            map.emplace(key, text);
        }
    }
    return map;
}

// The way back from AdditionalData: a date becomes local text, cut down to whole seconds, so
// 12:00:05.9 reads as 12:00:05. Other values give their plain text.
std::string CloudRecords::LocalText(const CloudValue& value, const CalendarClock& calendar) {
    if (const CloudDate* date = value.Date()) {
        return calendar.LocalText(std::chrono::floor<std::chrono::seconds>(date->at));
    }
    return value.AsText();
}

}  // namespace sugarloop
