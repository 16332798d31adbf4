#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "player/ProfileKeys.h"
#include "social/CloudFixture.h"
#include "social/CloudRecords.h"

namespace sugarloop {
namespace {

using SocialUploads = CloudFixture;

TEST_F(SocialUploads, NothingGoesUpWhileNobodyIsLoggedIn) {
    social->SendUserBoostData("Gems_", "5");
    social->SendUserOtherData("AdditionalData", {{"NextLifeTime", "2026-12-23T10:00:00+00:00"}});
    social->SendUserLevelData(3, 1200, 2);
    Frames(3);
    EXPECT_TRUE(cloud.Writes().empty());
    EXPECT_EQ(SocialController::completedHits, 0);
}

TEST_F(SocialUploads, TheFirstExtraValuesMakeTheWholeRecordAndLaterPushesUpdateIt) {
    world.Prefs().SetInt("Bomb", 4);
    world.Prefs().SetInt("Gems", 33);
    world.Prefs().SetInt("CurrentUnlockedLevel", 12);
    Frames();  // the controller reads the profile's counts as it first runs
    const std::string me = LogIn();

    social->SendUserBoostData("Gems_", "40");
    Frames();
    EXPECT_TRUE(Stored("playerdata").empty()) << "a single field never makes a record";

    social->SendUserOtherData("AdditionalData", {{"NextLifeTime", "2026-12-23T11:15:00+01:00"}});
    Frames();
    auto records = Stored("playerdata");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Keys(records[0]), (std::vector<std::string>{"Boost_4", "Boost_0", "Boost_3", "Boost_6", "Boost_5", "Boost_7",
                                                          "Boost_1", "Boost_2", "Gems_", "Lifes_", "UserLevels_", "fbid",
                                                          "userid", "AdditionalData"}));
    EXPECT_EQ(records[0].Get("Boost_4"), CloudValue("4"));
    EXPECT_EQ(records[0].Get("Gems_"), CloudValue("33"));
    EXPECT_EQ(records[0].Get("UserLevels_"), CloudValue("12"));
    EXPECT_EQ(records[0].Get("fbid"), CloudValue(FacebookId));
    EXPECT_EQ(records[0].Get("userid"), CloudValue(CloudUserRef{me, {}}));
    const CloudMap& extra = *records[0].Get("AdditionalData").Map();
    EXPECT_EQ(extra.at("NextLifeTime"), CloudValue(CloudDate{calendar.Now() + std::chrono::minutes{15}}));

    social->SendUserBoostData("Gems_", "40");
    social->SendUserOtherData("AdditionalData", {{"NextLifeTime", "2026-12-23T10:00:00+00:00"}});
    Frames();
    records = Stored("playerdata");
    ASSERT_EQ(records.size(), 1u) << "an existing record is updated, not doubled";
    EXPECT_EQ(records[0].Get("Gems_"), CloudValue("40"));
    EXPECT_EQ(records[0].Get("AdditionalData").Map()->at("NextLifeTime"), CloudValue(CloudDate{calendar.Now()}));
}

TEST_F(SocialUploads, ALevelRecordKeepsTheBestScoreAndEveryUploadCounts) {
    LogIn();
    struct Step {
        int level, score, stars;
        int storedScore, storedStars;  // the level's record afterwards
    };
    const std::vector<Step> steps{
        {3, 1200, 2, 1200, 2},  // none yet: made
        {3, 800, 1, 1200, 2},   // lower: the cloud keeps its best
        {3, 1200, 3, 1200, 2},  // equal: left alone
        {3, 1500, 3, 1500, 3},  // higher: raised
        {4, 0, 0, 0, 0},        // a loss makes a zero record for a new level
        {4, 0, 0, 0, 0},        // and never lowers one
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        social->SendUserLevelData(step.level, step.score, step.stars);
        Frames();
        std::optional<CloudObject> record = LevelRecord(step.level);
        ASSERT_TRUE(record) << i;
        EXPECT_EQ(record->Get("score").AsInt(), step.storedScore) << i;
        EXPECT_EQ(record->Get("stars").AsInt(), step.storedStars) << i;
        EXPECT_EQ(SocialController::completedHits, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(Stored("FBUserScore").size(), 2u);
    EXPECT_EQ(Keys(*LevelRecord(4)), (std::vector<std::string>{"userid", "score", "level", "stars", "fbID"}));
    EXPECT_EQ(LevelRecord(4)->Get("fbID"), CloudValue(FacebookId));

    // A level marked on this device is not sent, but counts.
    world.Prefs().SetInt(ProfileKeys::LevelNimboStatus(9), 1);
    social->SendUserLevelData(9, 500, 1);
    Frames();
    EXPECT_FALSE(LevelRecord(9));
    EXPECT_EQ(SocialController::completedHits, 7);
}

TEST_F(SocialUploads, AnUploadWaitsFramesForTheCloudAndAFailedOneStillCounts) {
    LogIn();
    memory->HoldRequests(true);
    social->SendUserLevelData(5, 900, 2);
    Frames(5);
    EXPECT_EQ(social->UploadsRunning(), 1);
    EXPECT_EQ(SocialController::completedHits, 0);
    memory->RunPending();  // the find answers; the save is made and waits in turn
    Frames();
    memory->RunPending();
    Frames();
    EXPECT_EQ(social->UploadsRunning(), 0);
    EXPECT_EQ(LevelRecord(5)->Get("score").AsInt(), 900);
    EXPECT_EQ(SocialController::completedHits, 1);

    memory->HoldRequests(false);
    memory->SetDown(true);
    social->SendUserLevelData(6, 900, 2);
    social->SendUserBoostData("Gems_", "1");
    Frames();
    EXPECT_EQ(social->UploadsRunning(), 0);
    EXPECT_EQ(SocialController::completedHits, 2);
}

// An upload still under way when the player logs out and another logs in never reaches the new
// player's records, and cannot write the old player's as the new one.
TEST_F(SocialUploads, AnUploadUnderWayNeverReachesTheNextAccount) {
    const std::string first = LogIn();
    social->SendUserOtherData("AdditionalData", {});
    Frames();
    memory->HoldRequests(true);
    social->SendUserLevelData(2, 700, 1);
    social->SendUserBoostData("Gems_", "99");
    Frames();

    social->SetLoggedIn(false);
    memory->LogOut();
    const std::string second = memory->LogIn({"facebook", "20002", "token", {}}).Result().ObjectId();
    memory->RunPending();  // the old finds answer; what they start is saved as the new player
    memory->HoldRequests(false);
    memory->RunPending();
    Frames(3);

    EXPECT_EQ(social->UploadsRunning(), 0);
    EXPECT_FALSE(LevelRecord(2));
    const auto records = Stored("playerdata");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Get("userid").User()->objectId, first);
    EXPECT_EQ(records[0].Get("Gems_"), CloudValue("0"));
    EXPECT_NE(first, second);
}

// Which levels the upload after login sends, by the highest unlocked level: the first block at
// once, each further block of 100 when the hundredth upload before it has finished.
TEST_F(SocialUploads, TheUploadAfterLoginSendsTheFirstLevelsThenBlocksOfAHundred) {
    struct Case {
        int unlocked;
        int lastUploaded;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{99, 98}, Case{100, 100}, Case{150, 149}, Case{201, 200}, Case{250, 249}}) {
        memory = std::make_shared<MemoryCloudStore>();
        RecordingCloudStore fresh(memory);
        social->cloud = &fresh;
        SocialController::completedHits = 0;
        LogIn();
        world.Prefs().SetInt("CurrentUnlockedLevel", c.unlocked);
        world.Prefs().SetInt(ProfileKeys::Score(100), 0);
        merge->UpdateDataOnFbLogin();
        Frames();
        std::set<int> levels;
        for (const CloudObject& record : Stored("FBUserScore")) levels.insert(*record.Get("level").AsInt());
        EXPECT_EQ(levels.size(), static_cast<size_t>(c.lastUploaded)) << c.unlocked;
        if (!levels.empty()) {
            EXPECT_EQ(*levels.begin(), 1) << c.unlocked;
            EXPECT_EQ(*levels.rbegin(), c.lastUploaded) << c.unlocked;
        }
    }
    social->cloud = &cloud;
}

// The inventory's twelve pushes of one frame go up as one find and one save of the record, the
// first of them making it with the profile's values of that moment.
TEST_F(SocialUploads, TheInventoryOfOneFrameGoesUpAsOneFindAndOneSave) {
    Frames();  // the controller reads the profile's counts (the new record's) as it first runs
    LogIn();
    world.Prefs().SetInt("CurrentUnlockedLevel", 1);
    world.Prefs().SetInt("Gems", 17);
    InitScript::otherData["NextLifeTime"] = "2026-12-23T10:00:00+00:00";
    const std::vector<std::string> inventory{"AdditionalData", "Boost_0", "Boost_1", "Boost_2", "Boost_3", "Boost_4", "Boost_5",
                                             "Boost_6", "Boost_7", "Gems_", "Lifes_", "UserLevels_"};
    struct Step {
        int gems, bombs;
    };
    for (const Step step : {Step{17, 0}, Step{21, 2}}) {
        world.Prefs().SetInt("Gems", step.gems);
        world.Prefs().SetInt("Bomb", step.bombs);
        const size_t writes = cloud.Writes().size();
        const int finds = cloud.Finds(), saves = cloud.Saves();
        merge->SetBoosterdatatoServer();
        EXPECT_EQ(cloud.Finds(), finds) << "nothing leaves before the end of the frame";
        Frames();
        EXPECT_EQ(cloud.Finds() - finds, 1) << step.gems;
        EXPECT_EQ(cloud.Saves() - saves, 1) << step.gems;
        std::set<std::string> sent;
        for (size_t i = writes; i < cloud.Writes().size(); ++i) sent.insert(cloud.Writes()[i].key);
        for (const std::string& key : inventory) EXPECT_TRUE(sent.count(key)) << key << " at " << step.gems;
        const auto records = Stored("playerdata");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Get("Gems_"), CloudValue(std::to_string(step.gems)));
        EXPECT_EQ(records[0].Get("Boost_4"), CloudValue(std::to_string(step.bombs)));
    }

    // A field pushed twice in a frame goes up once, with its last value.
    social->SendUserBoostData("Gems_", "30");
    social->SendUserBoostData("Gems_", "29");
    Frames();
    EXPECT_EQ(Stored("playerdata")[0].Get("Gems_"), CloudValue("29"));
}

// Friends are found by their exact ids: an id that contains a friend's, or one that would be
// pattern syntax, matches nothing else.
TEST_F(SocialUploads, FriendsAreFoundByExactIds) {
    int score = 100;
    for (const char* id : {"1", "12", "21", "a.b", "axb"}) {
        memory->LogIn({"facebook", id, "token", {}});
        const CloudUserRef me{memory->CurrentUser()->ObjectId(), {}};
        CloudObject record("playerdata");
        record.Set("fbid", id);
        record.Set("userid", me);
        memory->Save(record);
        CloudObject result("FBUserScore");
        result.Set("userid", me);
        result.Set("level", 7);
        result.Set("score", score += 100);
        result.Set("fbID", id);
        memory->Save(result);
    }
    std::multiset<std::string> found;
    const auto friends = memory->Find(CloudRecords::FriendsOnMap({"1", "a.b", "9|1"}));
    for (const CloudObject& record : friends.Result()) {
        found.insert(record.Get("fbid").AsText());
    }
    EXPECT_EQ(found, (std::multiset<std::string>{"1", "a.b"}));

    // The leaderboard of a level: the same friends only, best score first.
    const auto board = memory->Find(CloudRecords::FriendsLeaderBoard({"1", "a.b"}, 7));
    std::vector<std::string> order;
    for (const CloudObject& record : board.Result()) order.push_back(record.Get("fbID").AsText());
    EXPECT_EQ(order, (std::vector<std::string>{"a.b", "1"}));
    EXPECT_TRUE(memory->Find(CloudRecords::FriendsLeaderBoard({"1", "a.b"}, 8)).Result().empty());
}

TEST(SocialControllerSingleton, TheFirstControllerStaysTheOnlyOne) {
    World world;
    auto& first = world.CreateObject("SocialController").AddComponent<SocialController>();
    world.CreateObject("Second").AddComponent<SocialController>();
    world.Step(0.01f);
    EXPECT_EQ(SocialController::Instance, &first);
    EXPECT_EQ(world.Find("Second"), nullptr);
}

}  // namespace
}  // namespace sugarloop
