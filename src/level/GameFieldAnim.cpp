/*
 * Sets the level to Playing when the "EndAnimGamField" event queued by LevelManager::AnimateField
 * arrives; other messages are refused.
 */
#include "level/GameFieldAnim.h"

#include "level/LevelManager.h"

namespace sugarloop {

void GameFieldAnim::EndAnimGamField() {
    if (LevelManager::THIS) LevelManager::THIS->gameStatus(GameState::Playing);
}

bool GameFieldAnim::HandleMessage(std::string_view message) {
    if (message != "EndAnimGamField") return false;
    EndAnimGamField();
    return true;
}

}  // namespace sugarloop
