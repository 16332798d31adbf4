/*
 * Rebuilds the board when no move is left and recolours pieces until no run remains. NoMatchesCor
 * shows the banner and sets the RegenLevel status, ReGenLevel clears plain pieces, and
 * RegenMatchesCor refills, recolours and returns to Playing. The cascade uses the last step alone
 * for its new pieces.
 */
#include <spdlog/spdlog.h>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

void LevelManager::NoMatches() { StartCoroutine(NoMatchesCor()); }

Routine LevelManager::NoMatchesCor() {
    if (GameStatus != GameState::Playing) co_return;
    events.moments.Raise(BoardEvent::NoMatches);
    if (GameObject* banner = world().Find("Canvas/NoMoreMatches")) banner->SetActive(true);
    else if (GameObject* canvas = world().Find("Canvas")) {
        if (GameObject* hidden = canvas->Find("NoMoreMatches")) hidden->SetActive(true);
    }
    // Has to be set before ReGenLevel, which reads it to clear the pieces without effects.
    gameStatus(GameState::RegenLevel);
    co_await WaitSeconds{1};
    ReGenLevel();
}

void LevelManager::ReGenLevel() {
    DragBlocked(true);
    if (GameStatus != GameState::Playing) DestroyItems(GameStatus == GameState::RegenLevel);
    // Only starts the routine, so OnLevelLoaded is raised before the recolouring is over.
    RegenMatches(false);
    OnLevelLoaded->Raise();
}

void LevelManager::RegenMatches(bool onlyFallingItems) { StartCoroutine(RegenMatchesCor(onlyFallingItems)); }

Routine LevelManager::RegenMatchesCor(bool onlyFallingItems) {
    // Gives the cleared pieces time to leave, since the refill skips cells that are still
    // occupied.
    if (GameStatus == GameState::RegenLevel) co_await WaitSeconds{0.5f};
    if (onlyFallingItems) {
        onlyFalling = true;
    } else {
        GenerateNewItems(false);
    }
    co_await NextPhysicsStep{};

    // With a single colour no recolouring can break a run; give up rather than loop for ever.
    constexpr int maxRounds = 100;
    int rounds = 0;
    for (auto* runs = &GetMatches(FindSeparating::NONE, 3); !runs->empty(); runs = &GetMatches(FindSeparating::NONE, 3)) {
        if (++rounds > maxRounds) {
            spdlog::warn("level {}: runs remain after {} recolourings; leaving them to match", currentLevel, maxRounds);
            break;
        }
        // A copy, because the next GetMatches reuses the list.
        const auto snapshot = *runs;
        for (const auto& run : snapshot) {
            // The offset k spreads the requested colours along the run: three pieces of colour 2
            // ask for 2, 3 and 4.
            for (size_t k = 0; k < run.size(); ++k) run[k]->GenColor(run[k]->COLOR + static_cast<int>(k), false);
        }
    }
    co_await NextPhysicsStep{};

    SetPreBoosts();
    // During a cascade dragging stays blocked here, as FallingDown releases it once the board has
    // settled.
    if (!onlyFallingItems) DragBlocked(false);
    onlyFalling = false;
    if (GameStatus == GameState::RegenLevel) gameStatus(GameState::Playing);
}

}  // namespace sugarloop
