/*
 * Checks that the markers, the player marker and the stored CurrentUnlockedLevel agree with the
 * stars in the profile. A level is open if it is the first or the one before it has a star, and
 * the player stands on the highest open level. The map reads the store when it is shown and again
 * on Reload, so a star written in between does not appear until then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Text.h"
#include "ui/MapFixture.h"

namespace sugarloop::testing {
namespace {

struct ProgressCase {
    std::vector<int> stars;     // stored stars of levels 1, 2, ...
    std::vector<bool> locked;   // expected lock of levels 1 ... 5
    int player;                 // level the player marker stands on
};

class MapProgress : public MapScreen, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(MapProgress, MarkersShowStarsLocksAndThePlayer) {
    const ProgressCase& c = GetParam();
    Show(5, c.stars);
    world.Advance(0.2f);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameObject& marker = Marker(level);
        const bool locked = c.locked[static_cast<size_t>(level - 1)];
        EXPECT_EQ(marker.Find("Lock")->activeSelf(), locked);
        EXPECT_EQ(Picture(marker), locked ? "map_marker_locked" : "map_marker");
        EXPECT_EQ(marker.Find("Badge/Number")->GetComponent<Text>()->text, std::to_string(level)) << "locked markers too";
        if (locked) continue;
        // A case may list fewer stars than there are levels; a level past the end of the list has
        // nothing stored and counts as 0.
        const int stored = static_cast<size_t>(level) <= c.stars.size() ? c.stars[static_cast<size_t>(level - 1)] : 0;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(Picture(*marker.Find("Star" + std::to_string(k))), k <= stored ? "star" : "star_empty") << "star " << k;
    }
    const Vector3 you = world.Find("PlayerMarker")->GetComponent<RectTransform>()->CanvasRect().Center();
    // Distances are compared instead of positions, so the player marker may stand beside its level
    // as long as it is nearer to that one than to the other four.
    const auto distance = [&](int level) { return std::hypot(ScreenPointOf(level).x - you.x, ScreenPointOf(level).y - you.y); };
    for (int level = 1; level <= 5; ++level) {
        if (level == c.player) continue;
        EXPECT_LT(distance(c.player), distance(level)) << "the player marker stands by level " << c.player;
    }
    EXPECT_EQ(map->HighestUnlocked(), c.player);
    EXPECT_EQ(world.Prefs().GetInt("CurrentUnlockedLevel"), c.player);
}

// In the last case level 2 has no star, so level 3 is locked although it has two of its own, and
// those two open level 4, where the player stands. The test names are built from the player's
// level, so it has to differ between cases.
INSTANTIATE_TEST_SUITE_P(Stored, MapProgress,
                         ::testing::Values(ProgressCase{{}, {false, true, true, true, true}, 1},
                                           ProgressCase{{3, 1}, {false, false, false, true, true}, 3},
                                           ProgressCase{{2, 3, 1, 2, 3}, {false, false, false, false, false}, 5},
                                           // A level with a star opens the next one even past a gap.
                                           ProgressCase{{1, 0, 2}, {false, false, true, false, true}, 4}),
                         [](const auto& info) { return "PlayerOnLevel" + std::to_string(info.param.player); });

TEST_F(MapScreen, ReloadAndClearFollowTheStore) {
    Show(4, {3});
    EXPECT_EQ(map->HighestUnlocked(), 2);
    world.Prefs().SetInt(ProfileKeys::LevelStars(2), 2);
    world.Prefs().SetInt(ProfileKeys::LevelStars(3), 1);
    EXPECT_TRUE(Marker(3).Find("Lock")->activeSelf()) << "the map shows what it read last";
    // The new star of level 3 opens level 4, so the stored level rises from 2 to 4.
    map->Reload();
    EXPECT_FALSE(Marker(4).Find("Lock")->activeSelf());
    EXPECT_EQ(Picture(*Marker(2).Find("Star2")), "star");
    EXPECT_EQ(world.Prefs().GetInt("CurrentUnlockedLevel"), 4);

    world.Prefs().SetInt(ProfileKeys::Score(1), 5000);
    map->ClearProgress();
    for (int level = 1; level <= 4; ++level) EXPECT_FALSE(world.Prefs().HasKey(ProfileKeys::LevelStars(level))) << level;
    EXPECT_EQ(world.Prefs().GetInt(ProfileKeys::Score(1)), 5000) << "only the stars are cleared";
    EXPECT_TRUE(Marker(2).Find("Lock")->activeSelf());
    EXPECT_EQ(Picture(*Marker(1).Find("Star1")), "star_empty");
    EXPECT_EQ(world.Prefs().GetInt("CurrentUnlockedLevel"), 1);
}

// Show supplies texts for levels 1 to 7 only, so 8 has no marker, and 0 has none because the
// numbers start at 1.
TEST_F(MapScreen, OnlyTheLevelFilesThatExistGetMarkers) {
    Show(7);
    EXPECT_EQ(map->LevelCount(), 7);
    EXPECT_NE(map->LevelMarker(7), nullptr);
    EXPECT_EQ(map->LevelMarker(8), nullptr);
    EXPECT_EQ(map->LevelMarker(0), nullptr);
}

TEST_F(MapScreen, TheMapIsShownOnlyInTheMapState) {
    Show(3);
    GameObject* view = scene.canvas->Find("MapView");
    EXPECT_TRUE(view->activeInHierarchy());
    EXPECT_EQ(LevelsMap::OnLevelSelected->Count(), 1u) << "the start panel listens while the map is up";
    scene.level->EnableMap(false);
    EXPECT_FALSE(view->activeInHierarchy());
    EXPECT_EQ(LevelsMap::OnLevelSelected->Count(), 0u);
}

TEST_F(MapScreen, MarkersShowTheGoalOfTheirLevel) {
    // Both texts have MODE 3 and differ in the first number of LIMIT: with 1 the marker shows the
    // time icon, with 0 the blocks icon. The time limit thus wins over the goal.
    levelTexts[2] = OpenLevel(6, 6, "MODE 3\nLIMIT 1/60\nCOLOR LIMIT 5\nSTARS 100/200/300\n");
    levelTexts[3] = OpenLevel(6, 6, "MODE 3\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n");
    Show(3, {1, 1});
    world.Advance(0.2f);
    EXPECT_EQ(Picture(*Marker(1).Find("TargetIcon")), "icon_goal_score");
    EXPECT_EQ(Picture(*Marker(2).Find("TargetIcon")), "icon_limit_time");
    EXPECT_EQ(Picture(*Marker(3).Find("TargetIcon")), "icon_goal_blocks");
}

}  // namespace
}  // namespace sugarloop::testing
