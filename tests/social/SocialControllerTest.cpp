#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "social/SocialController.h"

namespace sugarloop {
namespace {

using Field = SocialController::BoostField;

TEST(SocialController, UploadsNothingWhileNobodyIsLoggedIn) {
    World world;
    auto& social = world.CreateObject("SocialController").AddComponent<SocialController>();
    ASSERT_EQ(SocialController::Instance, &social);

    social.SendUserBoostData("Gems_", "5");
    social.SendUserOtherData("AdditionalData", {{"NextLifeTime", "2026-12-23T10:00:00+00:00"}});
    social.SendUserLevelData(3, 1200, 2);
    EXPECT_TRUE(social.PendingBoostData().empty());
    EXPECT_TRUE(social.PendingOtherData().empty());
    EXPECT_TRUE(social.PendingLevelData().empty());

    social.SetLoggedIn(true);
    social.SendUserLevelData(3, 1200, 2);
    EXPECT_EQ(social.PendingLevelData(), (std::vector<SocialController::LevelResult>{{3, 1200, 2}}));
    social.SendUserBoostData("Gems_", "5");
    social.SendUserBoostData("Boost_4", "3");
    social.SendUserOtherData("AdditionalData", {{"NextLifeTime", "2026-12-23T10:00:00+00:00"}});
    EXPECT_EQ(social.PendingBoostData(), (std::vector<Field>{{"Gems_", "5"}, {"Boost_4", "3"}}));
    ASSERT_EQ(social.PendingOtherData().size(), 1u);
    EXPECT_EQ(social.PendingOtherData()[0].value.at("NextLifeTime"), "2026-12-23T10:00:00+00:00");

    // What was meant for this account never reaches the next one.
    social.SetLoggedIn(false);
    EXPECT_TRUE(social.PendingBoostData().empty());
    EXPECT_TRUE(social.PendingOtherData().empty());
    EXPECT_TRUE(social.PendingLevelData().empty());
}

TEST(SocialController, TheFirstControllerStaysTheOnlyOne) {
    World world;
    auto& first = world.CreateObject("SocialController").AddComponent<SocialController>();
    world.CreateObject("Second").AddComponent<SocialController>();
    world.Step(0.01f);
    EXPECT_EQ(SocialController::Instance, &first);
    EXPECT_EQ(world.Find("Second"), nullptr);
}

}  // namespace
}  // namespace sugarloop
