/*
 * Builds the preference keys that carry a level number; level 1234 gives "Level.1234.StarsCount",
 * since the padding sets only a minimum width.
 */
#include "player/ProfileKeys.h"

#include <cstdio>

namespace sugarloop::ProfileKeys {

std::string LevelStars(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "Level.%03d.StarsCount", level);
    return key;
}

std::string Score(int level) { return "Score" + std::to_string(level); }

std::string LevelNimboStatus(int level) { return "LevelNimboStatus_" + std::to_string(level); }

}  // namespace sugarloop::ProfileKeys
