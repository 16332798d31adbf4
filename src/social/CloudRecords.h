#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CloudObject.h"
#include "platform/CloudQuery.h"

namespace sugarloop {

class CalendarClock;

// The player's cloud records: the classes, the finds that select them, how a download is read
// into UserData, and how a new player record is made.
class CloudRecords {
public:
    static constexpr std::string_view PlayerData = "playerdata";
    static constexpr std::string_view LevelScore = "FBUserScore";
    static constexpr int MaxLevelRecords = 2000;

    // The inventory fields a download copies into UserData::boosters, in that order.
    static constexpr std::array<std::string_view, 11> InventoryFields{
        "Boost_0", "Boost_1", "Boost_2", "Boost_3", "Boost_4", "Boost_5", "Boost_6", "Boost_7", "Gems_", "Lifes_", "UserLevels_"};

    // The counts a new player record starts from: stock by booster kind number, gems, lives and
    // the highest unlocked level.
    struct Inventory {
        std::array<int, 8> boosts{};
        int gems = 0;
        int lifes = 0;
        int levels = 0;
    };

    static CloudUserRef User(const std::string& userId) { return CloudUserRef{userId, {}}; }

    static CloudQuery PlayerDataOf(const std::string& userId);
    // The player's level records, level ascending, as many as a download takes.
    static CloudQuery LevelScoresOf(const std::string& userId);
    static CloudQuery LevelScoreOf(const std::string& userId, int level);
    // Friends' player records and a level's best friends' scores, by exact Facebook ids (the
    // player's own among them): membership, so that an id never matches another that contains it.
    static CloudQuery FriendsOnMap(const std::vector<std::string>& facebookIds);
    static CloudQuery FriendsLeaderBoard(const std::vector<std::string>& facebookIds, int level);

    // The first player record's inventory fields and extra values into UserData; a field the
    // record lacks is left out, with a warning.
    static void ReadPlayerData(const CloudObject& record);
    // Level records (level ascending) into UserData's stars and scores: of several records for one
    // level the first is taken; a record whose numbers do not read as integers is left out.
    static void ReadLevelResults(const std::vector<CloudObject>& records);

    // A new player record, every field set, the boosters in their creation order.
    static CloudObject NewPlayerData(const Inventory& inventory, const std::string& facebookId,
                                     const std::string& userId, const CloudMap& additionalData);
    // A level's first result record.
    static CloudObject NewLevelScore(const std::string& userId, const std::string& facebookId, int level, int score, int stars);
    // The profile's extra values for the cloud: "NextLifeTime", a local date-time text, becomes a
    // date-time; the others stay text.
    static CloudMap AdditionalData(const std::map<std::string, std::string>& otherData);
    // A downloaded extra value as the profile keeps it: a date-time as local date-time text.
    static std::string LocalText(const CloudValue& value, const CalendarClock& calendar);
};

}  // namespace sugarloop
