#include "social/SocialLoginFixture.h"

namespace sugarloop {
namespace {

using SessionRevoked = SocialLoginFixture;

// The cloud session stops working right after the login went through, while the download of the
// full synchronisation runs (a revoked session answers every request with an error): the player
// is logged out of both services with the failure message, and the local progress stays as it
// was, neither merged with the cloud's nor wiped.
TEST_F(SessionRevoked, MidSyncLogsOutCleanlyAndKeepsTheLocalProgress) {
    SeedCloud(ada, {{"Gems_", CloudValue("400")}, {"UserLevels_", CloudValue("30")}}, {{1, 5000, 3}, {2, 6000, 3}});
    OpenGame();
    prefs.SetInt(ProfileKeys::Score(1), 900);
    prefs.SetInt(ProfileKeys::LevelStars(1), 1);
    Write(prefs, ProfileKeys::CurrentUnlockedLevel, 2);
    Write(prefs, ProfileKeys::Gems, 42);
    ScriptLogin(ada);
    social->LoginToFacebook();
    for (int frame = 0; frame < 30 && !cloud.CurrentUser(); ++frame) Frames();
    ASSERT_TRUE(cloud.CurrentUser()) << "the cloud login went through";
    cloud.store.SetDown(true);
    Frames(30);

    EXPECT_FALSE(network->IsLoggedIn());
    EXPECT_FALSE(cloud.CurrentUser());
    EXPECT_FALSE(social->IsLoggedIn());
    ASSERT_FALSE(dialogs.Shown().empty());
    EXPECT_EQ(dialogs.Shown().back(), (RecordingNativeDialogs::Dialog{"Facebook Connection", "Failed to Connect", false}));
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Read(prefs, ProfileKeys::OnfirstLogin), 0);
    EXPECT_EQ(Read(prefs, ProfileKeys::Gems), 42);
    EXPECT_EQ(Read(prefs, ProfileKeys::CurrentUnlockedLevel), 2);
    EXPECT_EQ(prefs.GetInt(ProfileKeys::Score(1)), 900);
    EXPECT_EQ(prefs.GetInt(ProfileKeys::LevelStars(1)), 1);
    EXPECT_EQ(prefs.GetInt(ProfileKeys::Score(2)), 0);

    cloud.store.SetDown(false);
    const auto records = Stored("playerdata");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Get("Gems_").AsText(), "400") << "the cloud's record is not overwritten either";
}

}  // namespace
}  // namespace sugarloop
