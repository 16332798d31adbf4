/*
 * Checks which picture a Background puts on its Image for a given current level, with cases on
 * both sides of each change: 30 and 31, 60 and 61.
 */
#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/World.h"
#include "ui/Background.h"

namespace sugarloop {
namespace {

struct PictureCase {
    int level;
    const char* picture;
};

class LevelBackground : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LevelBackground, ChangesEveryThirtyLevels) {
    World world;
    auto& level = world.CreateObject("LevelManager").AddComponent<LevelManager>();
    level.currentLevel = GetParam().level;
    GameObject& back = world.CreateObject("Background");
    // The object stays off until the Image, the pictures and the current level are all in place.
    // The sprite is read straight after it is switched on, with no world step between, so the
    // picture must be chosen on activation.
    back.SetActive(false);
    auto& image = back.AddComponent<Image>();
    back.AddComponent<Background>().pictures = {"meadow", "beach", "snow"};
    back.SetActive(true);
    EXPECT_EQ(image.sprite, GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBackground,
                         ::testing::Values(PictureCase{1, "meadow"}, PictureCase{30, "meadow"}, PictureCase{31, "beach"},
                                           PictureCase{60, "beach"}, PictureCase{61, "snow"},
                                           // Past the last picture the last one stays.
                                           PictureCase{200, "snow"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace sugarloop
