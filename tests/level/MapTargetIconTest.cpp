/*
 * Checks which picture a level's icon on the map ends up with, judged by the name of the marker
 * above it and the text stored for a level. Each case stores its text, hangs an icon with an Image
 * and a MapTargetIcon under the marker, then advances time past the moment the picture is swapped.
 * Where no text is found, the expected picture is the score goal.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/World.h"
#include "ui/MapTargetIcon.h"
#include "support/CaseName.h"

namespace sugarloop {
namespace {

struct IconCase {
    const char* marker;
    const char* text;  // null: no such level
    const char* picture;
};

class GoalIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(GoalIcon, ShowsTheGoalOfItsLevel) {
    const IconCase& c = GetParam();
    World world;
    // The text goes under number 12 whatever the marker is called, so Level999 finds none even
    // though its case supplies some.
    if (c.text) world.resources.SetText("Levels/12", c.text);
    GameObject& marker = world.CreateObject(c.marker);
    GameObject& icon = world.CreateObject("TargetIcon", &marker);
    auto& image = icon.AddComponent<Image>("unset");
    icon.AddComponent<MapTargetIcon>();
    world.Advance(0.05f);
    EXPECT_EQ(image.sprite, "unset") << "the picture changes a tenth of a second in";
    // The total is now 0.05 + 0.1 = 0.15 s, past the tenth of a second that the first check stayed
    // short of.
    world.Advance(0.1f);
    EXPECT_EQ(image.sprite, c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GoalIcon,
    ::testing::Values(IconCase{"Level12", "MODE 3\nSIZE 9/9\nLIMIT 0/20\n", "icon_goal_blocks"},
                      IconCase{"Level12", "MODE 1\nLIMIT 1/60\n", "icon_limit_time"},
                      // Reading stops at the faulty line; what it read before stands.
                      IconCase{"Level12", "MODE 2\nLIMIT x/1\n", "icon_goal_ingredient"},
                      IconCase{"Level12", nullptr, "icon_goal_score"},
                      IconCase{"Level999", "MODE 3\n", "icon_goal_score"}),
    [](const auto& info) {
        return std::string(info.param.marker) + (info.param.text ? "" : "WithoutText") + "Shows" + CaseName(info.param.picture);
    });

}  // namespace
}  // namespace sugarloop
