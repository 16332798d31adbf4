#include <nlohmann/json.hpp>

#include "platform/CloudJson.h"
#include "player/BoostKey.h"
#include "social/SocialLoginFixture.h"

namespace sugarloop {
namespace {

// The merge component on its own, with the profile and the social controller recording uploads.
class UserUpdatedDataTest : public SocialLoginFixture {
public:
    void SetUp() override {
        OpenGame();
        social->SetLoggedIn(true);
    }
    UserUpdatedData& Merge() { return *UserUpdatedData::Instance; }
    CloudMap FullAt(Seconds ahead) const { return {{"NextLifeTime", CloudDate{calendar.Now() + ahead}}}; }
};

TEST_F(UserUpdatedDataTest, NextLifeTimeRecomputesLivesAndTimerAfterTheCloudsLives) {
    struct Case {
        Seconds ahead;
        int lifes;
        float timer;
    };
    const Case cases[] = {
        {Seconds{1800}, 3, 900},  // exactly two lives short: the timer restarts
        {Seconds{100}, 4, 100},
        {Seconds{-60}, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead.count());
        Write(prefs, ProfileKeys::OnfirstLogin, 0);
        Write(prefs, ProfileKeys::Lifes, 5);
        // A cloud count below the local one does not lower it; the moment still recomputes.
        Merge().GetBoosterdataFromServer({{"Lifes_", "1"}}, FullAt(c.ahead));
        EXPECT_EQ(Read(prefs, ProfileKeys::Lifes), c.lifes);
        EXPECT_FLOAT_EQ(Read(prefs, ProfileKeys::RestLifeTimer), c.timer);
        EXPECT_EQ(InitScript::Lifes, c.lifes);
    }
}

TEST_F(UserUpdatedDataTest, TheCloudsStockAndGemsWinOnlyBeforeTheFirstSynchronisationAndJunkChangesNothing) {
    Write(prefs, ProfileKeys::OnfirstLogin, 0);
    Write(prefs, ProfileKeys::Gems, 10);
    prefs.SetInt(BoostKey(BoostType::Hand), 2);
    prefs.SetInt(BoostKey(BoostType::Bomb), 3);
    Merge().GetBoosterdataFromServer({{"Boost_6", "9"}, {"Boost_4", "lots"}, {"Gems_", "4"}, {"Boost_9", "1"}}, {});
    EXPECT_EQ(prefs.GetInt(BoostKey(BoostType::Hand)), 9);
    EXPECT_EQ(prefs.GetInt(BoostKey(BoostType::Bomb)), 3) << "text that is no number keeps the local stock";
    EXPECT_EQ(Read(prefs, ProfileKeys::Gems), 4);

    Write(prefs, ProfileKeys::OnfirstLogin, 1);
    Merge().GetBoosterdataFromServer({{"Gems_", "99"}}, FullAt(Seconds{100}));
    EXPECT_EQ(Read(prefs, ProfileKeys::Gems), 4) << "local values win once synchronised";
}

TEST_F(UserUpdatedDataTest, TheUploadAfterLoginCoversTheLevelsBelowTheUnlockedOneAtMostAHundred) {
    struct Case {
        int unlocked;
        int last;
    };
    for (const Case c : {Case{99, 98}, Case{100, 100}, Case{250, 100}, Case{1, 0}}) {
        SCOPED_TRACE(c.unlocked);
        social->SetLoggedIn(false);
        social->SetLoggedIn(true);
        Write(prefs, ProfileKeys::CurrentUnlockedLevel, c.unlocked);
        Merge().UpdateDataOnFbLogin();
        const auto& levels = social->PendingLevelData();
        ASSERT_EQ(static_cast<int>(levels.size()), c.last);
        if (c.last > 0) {
            EXPECT_EQ(levels.back().level, c.last);
        }
        // Then the inventory, in its order.
        ASSERT_EQ(social->PendingBoostData().size(), 11u);
        EXPECT_EQ(social->PendingBoostData().front().key, "Boost_4");
        EXPECT_EQ(social->PendingBoostData().back(), (SocialController::BoostField{"UserLevels_", std::to_string(c.unlocked)}));
    }
}

TEST_F(UserUpdatedDataTest, EachHundredthFinishedUploadStartsTheNextBlock) {
    Write(prefs, ProfileKeys::CurrentUnlockedLevel, 250);
    Merge().SendSplitData(150);
    EXPECT_TRUE(social->PendingLevelData().empty());
    Merge().SendSplitData(100);
    ASSERT_EQ(social->PendingLevelData().size(), 100u);
    EXPECT_EQ(social->PendingLevelData().front().level, 101);
    Merge().SendSplitData(200);
    EXPECT_EQ(social->PendingLevelData().back().level, 249) << "the last block stops below the unlocked level";
    social->SetLoggedIn(false);
    social->SetLoggedIn(true);
    Merge().SendSplitData(900);
    EXPECT_TRUE(social->PendingLevelData().empty());
}

}  // namespace
}  // namespace sugarloop
