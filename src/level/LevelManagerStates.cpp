#include "board/AI.h"
#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelManager.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace sugarloop {

void LevelManager::gameStatus(GameState value) {
    GameStatus = value;
    switch (value) {
        case GameState::Playing:
            world().clock.timeScale = 1;
            if (AI::THIS) AI::THIS->CheckPossibleCombines();
            break;
        case GameState::Pause:
            world().clock.timeScale = 0;
            break;
        case GameState::WaitForPopup:
            InitLevel();
            OnLevelLoaded.Raise();
            break;
        default:
            break;
    }
}

void LevelManager::Update() {
    if (GameStatus != GameState::Playing) return;
    World& w = world();
    const Camera* camera = w.MainCamera();
    if (!camera) return;
    const auto pieceUnderPointer = [&]() -> Item* {
        Collider2D* hit = w.OverlapPoint(camera->ScreenToWorldPoint(w.input.mousePosition()));
        return hit ? hit->gameObject().GetComponent<Item>() : nullptr;
    };
    if (w.input.GetMouseButtonDown()) {
        OnStartPlay.Raise();
        Item* piece = pieceUnderPointer();
        if (!piece || dragBlocked || GameStatus != GameState::Playing) return;
        const Square* cell = piece->Cell();
        if (!cell || cell->Piece() != piece || cell->type == SquareTypes::WIREBLOCK) return;
        piece->dragThis = true;
        piece->mousePos = camera->ScreenToWorldPoint(w.input.mousePosition());
        piece->deltaPos = {};
    } else if (w.input.GetMouseButtonUp()) {
        if (Item* piece = pieceUnderPointer()) {
            piece->dragThis = false;
            piece->switchDirection = {};
        }
    }
}

}  // namespace sugarloop
