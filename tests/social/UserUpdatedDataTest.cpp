/*
 * Tests how a player's cloud fields and level records are merged into the local prefs. Fields
 * handed to GetBoosterdataFromServer go straight into the merge, while level records first pass
 * through ReadLevelResults, which fills the UserData maps that GetLeveldataFromServer is then
 * given, so reading has to come before merging. Lives and gems exist twice, in the prefs and in
 * InitScript, and the merge has to keep both in step.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "player/BoostKey.h"
#include "player/ProfileKeys.h"
#include "social/CloudFixture.h"
#include "social/CloudRecords.h"
#include "support/LogCapture.h"

namespace sugarloop {
namespace {

using namespace std::chrono_literals;

class CloudMerge : public CloudFixture {
protected:
    void SetUp() override {
        // Frames run before the seeding, so anything they store under these keys is replaced by
        // the known values.
        Frames();
        prefs().SetInt("Lifes", 3);
        prefs().SetInt("Gems", 20);
        prefs().SetInt("ExtraTime", 2);
        // These outlive a single test, so they are set again here to agree with the prefs.
        InitScript::Lifes = 3;
        InitScript::Gems = 20;
    }
    PlayerPrefs& prefs() { return world.Prefs(); }
    CloudMap FullAt(std::chrono::seconds fromNow) { return {{"NextLifeTime", CloudDate{calendar.Now() + fromNow}}}; }
};

TEST_F(CloudMerge, AFirstLoginTakesTheCloudsInventoryAndTheLargerLives) {
    EXPECT_EQ(Read(prefs(), ProfileKeys::OnfirstLogin), 0) << "set when the merge first runs";
    // Boost_3 arrives in the pref ExtraTime. Each field carries a value different from the local
    // one, so a field wrongly taken or skipped shows.
    merge->GetBoosterdataFromServer({{"Boost_3", "7"}, {"Gems_", "50"}, {"Lifes_", "2"}, {"UserLevels_", "40"}}, {});
    EXPECT_EQ(prefs().GetInt("ExtraTime"), 7);
    EXPECT_EQ(prefs().GetInt("Gems"), 50);
    EXPECT_EQ(InitScript::Gems, 50);
    EXPECT_EQ(prefs().GetInt("Lifes"), 3) << "fewer lives in the cloud never lower them";
    EXPECT_EQ(prefs().GetInt("CurrentUnlockedLevel"), 0) << "the unlocked level is never taken";

    // OnfirstLogin has not been written as 1 yet, so a higher count still raises the lives, here
    // from 3 to 4.
    merge->GetBoosterdataFromServer({{"Lifes_", "4"}}, {});
    EXPECT_EQ(prefs().GetInt("Lifes"), 4);
    EXPECT_EQ(InitScript::Lifes, 4);

    // Once synchronised, local values win.
    Write(prefs(), ProfileKeys::OnfirstLogin, 1);
    // Both sources offer five lives, the count and a moment of full lives already past, yet the
    // local 4 has to stay.
    merge->GetBoosterdataFromServer({{"Boost_3", "0"}, {"Gems_", "0"}, {"Lifes_", "5"}}, FullAt(-60s));
    EXPECT_EQ(prefs().GetInt("ExtraTime"), 7);
    EXPECT_EQ(prefs().GetInt("Gems"), 50);
    EXPECT_EQ(prefs().GetInt("Lifes"), 4);
}

TEST_F(CloudMerge, LivesFollowTheCloudsMomentOfFullLivesEvenAfterALowerCount) {
    struct Case {
        std::chrono::seconds fromNow;
        int lifes;
        float timer;
    };
    // The expected values follow from five lives at most and 900 seconds for each. With 1800s to
    // go two lives are missing, leaving 3 and a full 900 on the timer; 100s means one missing and
    // 100 left. 5000s is more than five lives' worth, so the count stops at 0 and the timer gets
    // 5000 - 5 * 900 = 500. State carries over between cases, so the count must be able to fall as
    // well as rise.
    for (const Case& c : {Case{1800s, 3, 900}, Case{100s, 4, 100}, Case{-60s, 5, 0}, Case{0s, 5, 0}, Case{900s, 4, 900},
                          Case{5000s, 0, 500}}) {
        merge->GetBoosterdataFromServer({{"Lifes_", "1"}}, FullAt(c.fromNow));
        EXPECT_EQ(prefs().GetInt("Lifes"), c.lifes) << c.fromNow.count();
        EXPECT_FLOAT_EQ(prefs().GetFloat("RestLifeTimer"), c.timer) << c.fromNow.count();
        EXPECT_EQ(InitScript::Lifes, c.lifes);
        EXPECT_EQ(InitScript::otherData->at("NextLifeTime"), calendar.LocalText(calendar.Now() + c.fromNow));
    }
}

// A record damaged or written by something else: what cannot be read leaves the local value.
TEST_F(CloudMerge, AFieldThatIsNoIntegerLeavesTheLocalValueWithAWarning) {
    // Has to exist before the merge, since it only sees what is logged while it is the default
    // logger.
    LogCapture log;
    // Each bad value would change something if read loosely: 12 from "12abc", 0 from the empty
    // text, and 5 from "5.5", which would beat the local 3 lives.
    merge->GetBoosterdataFromServer({{"Gems_", "12abc"}, {"Boost_3", ""}, {"Boost_9", "4"}, {"Lifes_", "5.5"}},
                                    {{"NextLifeTime", "next tuesday"}});
    EXPECT_EQ(prefs().GetInt("Gems"), 20);
    EXPECT_EQ(prefs().GetInt("ExtraTime"), 2);
    EXPECT_EQ(prefs().GetInt("Lifes"), 3);
    EXPECT_TRUE(log.HasWarning({"\"Gems_\"", "12abc"}));
    EXPECT_TRUE(log.HasWarning({"\"Boost_9\""}));
    EXPECT_TRUE(log.HasWarning({"next tuesday"}));

    // A record that lacks fields passes on only those it has.
    CloudObject record("playerdata");
    record.Set("Gems_", "31");
    CloudRecords::ReadPlayerData(record);
    EXPECT_EQ(UserData::boosters.Here(), (UserData::Fields{{"Gems_", "31"}}));
    EXPECT_TRUE(log.HasWarning({"\"Boost_0\""}));
}

TEST_F(CloudMerge, EveryLevelWithACloudRecordTakesItsResultsAndTheFirstOfTwinsWins) {
    prefs().SetInt(ProfileKeys::Score(1), 5000);
    prefs().SetInt(ProfileKeys::LevelStars(1), 3);
    prefs().SetInt(ProfileKeys::Score(2), 700);
    std::vector<CloudObject> records;
    // Level 1 comes twice, the worse result first, so keeping the best or the last would give 9000
    // instead of 1000. Level 3 holds its numbers as text, which still counts, while the unreadable
    // score of level 4 keeps it out of levelScores.
    for (auto [level, score, stars] : std::vector<std::tuple<CloudValue, CloudValue, CloudValue>>{
             {1, 1000, 1}, {1, 9000, 3}, {3, "2500", "2"}, {4, "lots", 1}}) {
        CloudObject record("FBUserScore");
        record.Set("level", level);
        record.Set("score", score);
        record.Set("stars", stars);
        records.push_back(record);
    }
    CloudRecords::ReadLevelResults(records);
    EXPECT_EQ(UserData::levelScores.Here(), (std::map<int, int>{{1, 1000}, {3, 2500}}));
    merge->GetLeveldataFromServer(UserData::levelStars, UserData::levelScores);
    EXPECT_EQ(prefs().GetInt(ProfileKeys::Score(1)), 1000) << "the cloud wins, even when worse";
    EXPECT_EQ(prefs().GetInt(ProfileKeys::LevelStars(1)), 1);
    EXPECT_EQ(prefs().GetInt(ProfileKeys::Score(2)), 700) << "a level without a record keeps its result";
    EXPECT_EQ(prefs().GetInt(ProfileKeys::LevelStars(3)), 2);
}

// A whole round through the cloud: a better local result is overwritten by the cloud's at the
// next full synchronisation, and the upload that follows finds nothing to raise.
TEST_F(CloudMerge, AFullSynchronisationDownloadsMergesAndUploadsNothingBetter) {
    const std::string me = LogIn();
    social->SendUserLevelData(1, 800, 1);
    Frames();
    // Better than the 800 just sent, so the merge below has something to overwrite.
    prefs().SetInt(ProfileKeys::Score(1), 1200);
    prefs().SetInt(ProfileKeys::LevelStars(1), 2);
    prefs().SetInt("CurrentUnlockedLevel", 2);

    const auto scores = memory->Find(CloudRecords::LevelScoresOf(me));
    CloudRecords::ReadLevelResults(scores.Result());
    merge->GetLeveldataFromServer(UserData::levelStars, UserData::levelScores);
    EXPECT_EQ(prefs().GetInt(ProfileKeys::Score(1)), 800);
    // Runs after the merge, when the local score is already back at 800, so the stored record must
    // still read 800 and not 1200.
    merge->UpdateDataOnFbLogin();
    Frames();
    EXPECT_EQ(LevelRecord(1)->Get("score").AsInt(), 800);
    EXPECT_EQ(Stored("playerdata").size(), 1u) << "the extra values made the record";
}

}  // namespace
}  // namespace sugarloop
