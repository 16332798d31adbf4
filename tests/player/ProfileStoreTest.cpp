/*
 * Checks what the profile reads, writes and flushes at the first launch, at later starts and on a
 * reset. A test seeds the preferences before OpenGame to stand for an earlier run, with "Lauched"
 * at 1 so that the start is not treated as the first. Reads through `prefs` see the live values,
 * while Durable() and Crash() show which writes a flush had made permanent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "player/BoostKey.h"
#include "player/ProfileFixture.h"
#include "player/ProfileKeys.h"

namespace sugarloop {
namespace {

using ProfileStore = ProfileFixture;

TEST_F(ProfileStore, FreshInstallStartsWithFullLivesGemsBoostersAndSoundFlushed) {
    OpenGame();

    EXPECT_EQ(profile->GetLife(), 5);
    EXPECT_EQ(InitScript::Gems, 20);
    // Reading the flushed copy shows that the first launch saves by itself, without a pause or a
    // quit.
    const MemoryPlayerPrefs& stored = prefs.Durable();
    EXPECT_EQ(stored.GetInt("Lifes"), 5);
    EXPECT_EQ(stored.GetInt("Gems"), 20);
    EXPECT_EQ(stored.GetInt("Lauched"), 1);
    EXPECT_EQ(stored.GetInt("Music"), 1);
    EXPECT_EQ(stored.GetInt("Sound"), 1);
    for (BoostType type : StockedBoosts) EXPECT_EQ(stored.GetInt(BoostKey(type)), 2) << BoostKey(type);
    EXPECT_FALSE(prefs.HasKey("CurrentUnlockedLevel")) << "the map writes it when it places its marker";
    EXPECT_EQ(world->RecordedAudio().musicVolume, 1);
    EXPECT_EQ(world->RecordedAudio().soundVolume, 1);
    // The first launch told the cloud when the lives are full: now.
    EXPECT_EQ(InitScript::otherData->at("NextLifeTime"), calendar.NowText());
}

TEST_F(ProfileStore, SecondStartKeepsWhatThePlayerHas) {
    prefs.SetInt("Lauched", 1);
    prefs.SetInt("Lifes", 2);
    prefs.SetInt("Gems", 3);
    prefs.SetInt("Bomb", 0);
    OpenGame();

    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_EQ(InitScript::Gems, 3);
    EXPECT_EQ(profile->BoostCount(BoostType::Bomb), 0);
    // Seeding with SetInt does not flush, so the count covers the start alone.
    EXPECT_EQ(prefs.SaveCount(), 0) << "nothing to initialise, nothing flushed";
}

TEST_F(ProfileStore, StartsWithEveryGlobalPanelClosedAndNoReminderPending) {
    // The notifications outlive the scene, so one scheduled beforehand acts as a reminder left by
    // an earlier run.
    Notifications::Notification old;
    old.delaySeconds = 100;
    notifications.Schedule(old);
    OpenGame();

    for (GameObject* panel : InitScript::canvasGlobal.Here()->Children()) EXPECT_FALSE(panel->activeSelf()) << panel->name;
    EXPECT_TRUE(notifications.Scheduled().empty());
}

TEST_F(ProfileStore, SettingsFollowTheirKeysIndependently) {
    for (const auto& [music, sound] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        prefs.SetInt("Lauched", 1);
        prefs.SetInt("Music", music);
        prefs.SetInt("Sound", sound);
        OpenGame();
        EXPECT_EQ(world->RecordedAudio().musicVolume, static_cast<float>(music));
        EXPECT_EQ(world->RecordedAudio().soundVolume, static_cast<float>(sound));
        // The preferences survive the close, so each round builds a new scene that reads the two
        // keys afresh.
        CloseGame();
    }
}

// `friends` stays set just for a stored 1: a 2 or a 7 becomes 0. The other two flags keep what was
// stored and become 0 when nothing was.
struct FlagCase {
    std::optional<int> stored;
    int friends;   // "OpenIniteFriends" after the start
    int keptOrZero;  // "OpenIniteMenuOnPlay" and "RateUsOpened" after the start
};

class InterfaceFlags : public ProfileFixture, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(InterfaceFlags, AreNormalisedAtStartButNotFlushed) {
    const FlagCase c = GetParam();
    prefs.SetInt("Lauched", 1);
    if (c.stored) {
        for (const char* key : {"OpenIniteFriends", "OpenIniteMenuOnPlay", "RateUsOpened"}) prefs.SetInt(key, *c.stored);
    }
    // Flushing the seeds gives Crash() a known state to return to. A key absent here must be
    // absent again afterwards, which shows that the start wrote it without flushing.
    prefs.Save();
    OpenGame();

    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs.GetInt("OpenIniteFriends", -1), c.friends);
    EXPECT_EQ(prefs.GetInt("OpenIniteMenuOnPlay", -1), c.keptOrZero);
    EXPECT_EQ(prefs.GetInt("RateUsOpened", -1), c.keptOrZero);
    // Only the next flush makes them permanent.
    prefs.Crash();
    EXPECT_EQ(prefs.HasKey("OpenIniteFriends"), c.stored.has_value());
}

INSTANTIATE_TEST_SUITE_P(Values, InterfaceFlags,
                         ::testing::Values(FlagCase{std::nullopt, 0, 0}, FlagCase{0, 0, 0}, FlagCase{1, 1, 1},
                                           FlagCase{2, 0, 2}, FlagCase{7, 0, 7}),
                         [](const auto& info) { return info.param.stored ? "Stored" + std::to_string(*info.param.stored) : std::string("NothingStored"); });

TEST_F(ProfileStore, FirstLaunchFlagsReachTheStoreWithTheNextFlush) {
    OpenGame();
    // The first-launch flush came before the flags were written.
    EXPECT_FALSE(prefs.Durable().HasKey("OpenIniteFriends"));
    // Adding gems flushes, and a flush covers the whole store, so the flags written at the start
    // go with it.
    profile->AddGems(1);
    EXPECT_EQ(prefs.Durable().GetInt("OpenIniteFriends", -1), 0);
}

TEST(LevelKeys, StarsKeyCarriesAtLeastThreeDigitsTheOthersNone) {
    struct Case {
        int level;
        const char* stars;
        const char* score;
    };
    // Zeros pad the level to three digits, 7 to 007, and a longer number such as 1234 is not cut.
    for (const Case& c : {Case{1, "Level.001.StarsCount", "Score1"}, Case{7, "Level.007.StarsCount", "Score7"},
                          Case{123, "Level.123.StarsCount", "Score123"},
                          Case{1234, "Level.1234.StarsCount", "Score1234"}}) {
        EXPECT_EQ(InitScript::GetLevelKey(c.level), c.stars);
        EXPECT_EQ(ProfileKeys::Score(c.level), c.score);
    }
    EXPECT_EQ(ProfileKeys::LevelNimboStatus(7), "LevelNimboStatus_7");
}

TEST_F(ProfileStore, SavedStarsAreWhatTheMapReads) {
    OpenGame();
    profile->SaveLevelStarsCount(7, 3);
    EXPECT_EQ(prefs.GetInt("Level.007.StarsCount"), 3);
}

TEST_F(ProfileStore, LogoutLeavesAFreshProfileWithoutBoostersButWithTheSettings) {
    OpenGame();
    profile->SpendLife(1);
    profile->SpendGems(15);
    prefs.SetInt("Music", 0);
    prefs.SetInt("Sound", 1);
    prefs.SetInt("CurrentUnlockedLevel", 12);
    prefs.SetInt(InitScript::GetLevelKey(3), 2);

    // What the logout does: keep the settings, delete everything, reset, write the settings back.
    const int music = prefs.GetInt("Music");
    // Both settings are read before DeleteAll, which removes them.
    const int sound = prefs.GetInt("Sound");
    prefs.DeleteAll();
    // DataReset sets "Lauched" to 1, so the next start is not a first launch and hands out no
    // boosters; the counts stay at 0 after the delete.
    profile->DataReset();
    // The settings go back after the reset, which puts both at 1 and would otherwise overwrite the
    // music choice of 0.
    prefs.SetInt("Music", music);
    prefs.SetInt("Sound", sound);
    prefs.Save();
    CloseGame();
    OpenGame();

    EXPECT_EQ(profile->GetLife(), 5);
    EXPECT_EQ(InitScript::Gems, 20);
    for (BoostType type : StockedBoosts) EXPECT_EQ(profile->BoostCount(type), 0) << BoostKey(type);
    EXPECT_EQ(prefs.GetInt("CurrentUnlockedLevel"), 1);
    EXPECT_FALSE(prefs.HasKey(InitScript::GetLevelKey(3)));
    EXPECT_EQ(world->RecordedAudio().musicVolume, 0);
    EXPECT_EQ(world->RecordedAudio().soundVolume, 1);
}

TEST_F(ProfileStore, DataResetRestoresTheEconomyButNotTheBoostersAndPushesNothing) {
    OpenGame();
    // Taking one from the starting stock of 2 leaves 1, a value that would give away a refill.
    profile->SpendBoost(BoostType::Hand);
    profile->SpendGems(20);
    profile->SpendLife(1);
    prefs.SetInt("Music", 0);
    Frames();
    // A frame has run, so that pushes caused by the spending are out before they are counted. An
    // equal count after the reset then means that the reset pushed nothing.
    const size_t pushes = BoostPushes().size();

    profile->DataReset();
    Frames();

    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(InitScript::Gems, 20);
    const MemoryPlayerPrefs& stored = prefs.Durable();
    EXPECT_EQ(stored.GetInt("Lifes"), 5);
    EXPECT_EQ(stored.GetInt("Gems"), 20);
    EXPECT_EQ(stored.GetInt("Music"), 1);
    EXPECT_EQ(stored.GetInt("Sound"), 1);
    EXPECT_EQ(stored.GetInt("Lauched"), 1);
    EXPECT_EQ(stored.GetInt("CurrentUnlockedLevel"), 1);
    EXPECT_EQ(stored.GetInt("Hand"), 1);
    EXPECT_EQ(world->RecordedAudio().musicVolume, 1);
    EXPECT_EQ(BoostPushes().size(), pushes);
}

}  // namespace
}  // namespace sugarloop
