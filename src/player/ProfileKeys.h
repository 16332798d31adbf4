#pragma once

#include <string>
#include <string_view>

#include "player/PrefKey.h"

namespace sugarloop {

// Every key of the player profile, spelt exactly as devices already store them (misspellings
// included). Keys carrying a level number are built by the functions at the end; they are ints
// that read 0 when absent. The booster stock keys are the kinds' names (BoostKey).
namespace ProfileKeys {

// Profile and economy
inline constexpr PrefKey<int> Lauched{"Lauched", 0};
inline constexpr PrefKey<int> Lifes{"Lifes", 0};  // 5 where the time of full lives is computed
inline constexpr PrefKey<int> Gems{"Gems", 0};
inline constexpr PrefKey<float> RestLifeTimer{"RestLifeTimer", 0};
inline constexpr PrefKey<std::string_view> DateOfExit{"DateOfExit", ""};

// Progress
inline constexpr PrefKey<int> OpenLevel{"OpenLevel", 0};
inline constexpr PrefKey<int> CurrentUnlockedLevel{"CurrentUnlockedLevel", 0};
inline constexpr PrefKey<int> OpenLevelTest{"OpenLevelTest", 0};

// Settings: 1 on, 0 off, used directly as volumes
inline constexpr PrefKey<int> Music{"Music", 0};
inline constexpr PrefKey<int> Sound{"Sound", 0};

// Interface flags
inline constexpr PrefKey<int> tutorialon{"tutorialon", 0};
inline constexpr PrefKey<int> RateUsOpened{"RateUsOpened", 0};
inline constexpr PrefKey<int> OpenIniteFriends{"OpenIniteFriends", 0};
inline constexpr PrefKey<int> OpenIniteMenuOnPlay{"OpenIniteMenuOnPlay", 0};

// Social and cloud
inline constexpr PrefKey<std::string_view> FBUserID{"FBUserID", ""};
inline constexpr PrefKey<int> OnfirstLogin{"OnfirstLogin", 0};
inline constexpr PrefKey<std::string_view> NimboNewUpdatedFlag_1{"NimboNewUpdatedFlag_1", ""};

// Advertisement counters
inline constexpr PrefKey<int> AD_FREQUENCY{"AD_FREQUENCY", 0};
inline constexpr PrefKey<int> ShowAdFrequency{"ShowAdFrequency", 0};

// Stars of a level, 0 to 3: "Level.007.StarsCount" (at least three digits).
std::string LevelStars(int level);
// Best score of a level: "Score7" (no leading zeros).
std::string Score(int level);
// Non-zero skips the cloud upload of the level's result: "LevelNimboStatus_7".
std::string LevelNimboStatus(int level);

}  // namespace ProfileKeys

}  // namespace sugarloop
