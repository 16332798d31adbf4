/*
 * Writes the title from the stored level number and the goal line from the loaded level, each time
 * the panel is enabled. The two sources are separate: with no level manager the title is still
 * written and the goal line keeps its earlier text.
 */
#include "ui/MenuPlayInfo.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

void MenuPlayInfo::OnEnable() {
    const int number = world().Prefs().GetInt(ProfileKeys::OpenLevel.name, 1);
    if (title) title->text = "Level " + std::to_string(number);
    const LevelManager* level = LevelManager::THIS;
    if (!goal || !level) return;
    const std::string limit = level->limitType == LIMIT::TIME ? std::to_string(level->Limit) + " seconds"
                                                               : std::to_string(level->Limit) + " moves";
    switch (level->target) {
        // With star1 at 500 and a limit of 20 moves this reads "Score 500 points in 20 moves".
        case Target::SCORE: goal->text = "Score " + std::to_string(level->star1) + " points in " + limit; break;
        case Target::COLLECT: goal->text = "Collect the pieces shown in " + limit; break;
        case Target::INGREDIENT: goal->text = "Bring the ingredients down in " + limit; break;
        case Target::BLOCKS: goal->text = "Clear every block in " + limit; break;
    }
}

}  // namespace sugarloop
