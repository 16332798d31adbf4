#include "level/LevelManager.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

void LevelManager::PopupScore(int value, Vector3 /*pos*/, int /*color*/) {
    Score += value;
    CheckStars();
}

void LevelManager::CheckStars() {
    if (Score >= star1 && stars <= 0) stars = 1;
    if (Score >= star2 && stars <= 1) stars = 2;
    if (Score >= star3 && stars <= 2) stars = 3;
}

void LevelManager::CheckCollectedTarget(GameObject* /*obj*/) {}

void LevelManager::CheckWinLose() {}

void LevelManager::InitTargets() {}

Routine LevelManager::TimeTick() {
    for (;;) {
        if (GameStatus == GameState::Map) co_return;
        if (GameStatus == GameState::Playing && limitType == LIMIT::TIME && !pauseTime) {
            Limit -= 1;
            CheckWinLose();
        }
        co_await WaitSeconds{1};
    }
}

}  // namespace sugarloop
