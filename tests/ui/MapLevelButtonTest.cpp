/*
 * Checks one button of a level grid against the profile: it opens when the level before has a
 * stored score and shows as many stars as are stored for the level itself. Each case fills the
 * store, builds the button by hand and steps one frame before reading it.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "ui/Level.h"

namespace sugarloop {
namespace {

struct ButtonCase {
    int number;
    int scoreBefore;  // stored best score of the level before
    int stars;        // stored stars of the level itself
    bool open;
};

class GridLevelButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(GridLevelButton, OpensOnTheScoreBeforeAndShowsItsStars) {
    const ButtonCase& c = GetParam();
    World world;
    world.Prefs().SetInt(ProfileKeys::Score(c.number - 1), c.scoreBefore);
    world.Prefs().SetInt(ProfileKeys::LevelStars(c.number), c.stars);
    GameObject& button = world.CreateObject("Level");
    GameObject& lock = world.CreateObject("Lock", &button);
    auto& label = world.CreateObject("Label", &button).AddComponent<Text>("");
    // The stars start hidden, so one found active was switched on by Level.
    for (int k = 1; k <= 3; ++k) world.CreateObject("Star" + std::to_string(k), &button).SetActive(false);
    auto& level = button.AddComponent<Level>();
    level.number = c.number;
    level.label = &label;
    level.lockimage = &lock;
    world.Step(1.0f / 60);
    EXPECT_EQ(lock.activeSelf(), !c.open);
    EXPECT_EQ(label.text, c.open ? std::to_string(c.number) : "");
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(button.Find("Star" + std::to_string(k))->activeSelf(), k <= c.stars) << "star " << k;
}

// Level 1 is open although the score before it is 0, while level 5 needs one, and a score of 1 is
// enough.
INSTANTIATE_TEST_SUITE_P(Stored, GridLevelButton,
                         ::testing::Values(ButtonCase{1, 0, 0, true}, ButtonCase{1, 0, 2, true}, ButtonCase{5, 0, 0, false},
                                           ButtonCase{5, 1, 3, true}, ButtonCase{12, 2400, 1, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.number) + "Stars" + std::to_string(info.param.stars); });

}  // namespace
}  // namespace sugarloop
