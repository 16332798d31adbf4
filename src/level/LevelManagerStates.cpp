/*
 * Moves the game between menu, map, play and result screens and does the work that belongs to
 * entering each one. gameStatus is the centre: it records the new state, then prepares the level,
 * starts coroutines or raises events. Panels, music and screen changes go out through LevelEvents,
 * so this code does not touch their objects directly. Update turns the back key into state or
 * panel changes, and a press on the board into the start of a drag. PrepareGame clears the last
 * level's data before loading the next one.
 */
#include <spdlog/spdlog.h>

#include "board/AI.h"
#include "board/Item.h"
#include "board/Square.h"
#include "level/GlobalPanel.h"
#include "level/LevelEvents.h"
#include "level/LevelManager.h"
#include "level/MapReturnPolicy.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/UIEventSystem.h"
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

namespace {
constexpr int menuMusic = 0;
constexpr int levelMusic = 1;

}  // namespace

void LevelManager::PlayMusic(int index) const { world().Events<LevelEvents>().musicChanged.Raise(index); }

void LevelManager::ChangeScreen(std::string_view screen) const { world().Events<LevelEvents>().screenChanged.Raise(screen); }

void LevelManager::ShowPanel(std::string_view name, bool shown) const { world().Events<LevelEvents>().panelShown.Raise(name, shown); }

// Looks at the panel object itself, whereas ShowPanel only raises an event. A panel that is not
// found counts as hidden.
bool LevelManager::IsPanelShown(std::string_view name) const {
    const GameObject* panel = GlobalPanel(world(), name);
    return panel && panel->activeSelf();
}

// GameStatus changes before any entry work, so listeners and nested calls already see the new
// state.
void LevelManager::gameStatus(GameState value) {
    GameStatus = value;
    PlayerPrefs& prefs = world().Prefs();
    const int stored = prefs.GetInt(ProfileKeys::LevelStars(currentLevel), 0);
    switch (value) {
        case GameState::MainMenu:
            if (prefs.GetInt(ProfileKeys::OpenLevelTest.name, 0) > 0) {
                gameStatus(GameState::PrepareGame);
                prefs.SetInt(ProfileKeys::OpenLevelTest.name, 0);
                prefs.Save();
            }
            PlayMusic(menuMusic);
            ShowPanel("MainMenu", true);
            break;
        case GameState::Map:
            // A positive test key sends the player straight into a level instead of the map. The
            // key is cleared after the nested call, so it is still set while PrepareGame runs, and
            // the next return shows the map again.
            if (prefs.GetInt(ProfileKeys::OpenLevelTest.name, 0) <= 0) {
                EnableMap(true);
                OnMapState->Raise();
            } else {
                gameStatus(GameState::PrepareGame);
                prefs.SetInt(ProfileKeys::OpenLevelTest.name, 0);
                prefs.Save();
            }
            // Restarting by name stops a return to the map that is still waiting, so two do not
            // run side by side.
            StopCoroutine("ShowIntertitials");
            StartCoroutine("ShowIntertitials", ShowIntertitials());
            break;
        case GameState::PrepareGame:
            PlayMusic(levelMusic);
            PrepareGame();
            pauseTime = false;
            break;
        case GameState::Playing:
            // Pause sets the time scale to 0, so entering Playing has to set it back.
            world().clock.timeScale = 1;
            if (AI::THIS) AI::THIS->CheckPossibleCombines();
            break;
        case GameState::GameOver:
            // Remembered for ShowIntertitials, which takes the value and resets it on the return
            // to the map.
            adType = AD_TYPE::FAIL;
            ShowPanel("MenuFailed", true);
            OnLose->Raise();
            // Entering the state again shows the panel again, but while goAdOnce is set the result
            // is not reported twice. The Win case shares the flag.
            if (!goAdOnce) {
                goAdOnce = true;
                world().Events<LevelEvents>().resultReported.Raise(currentLevel, 0, stored);
                ChangeScreen("Level Failed");
                world().Events<LevelEvents>().levelFailed.Raise(currentLevel);
            }
            break;
        case GameState::Pause:
            world().clock.timeScale = 0;
            break;
        case GameState::PreWinAnimations:
            StartCoroutine("PreWinAnimationsCor", PreWinAnimationsCor());
            break;
        case GameState::Win:
            adType = AD_TYPE::WIN;
            ShowPanel("MenuComplete", true);
            OnMenuComplete->Raise();
            events.moments.Raise(BoardEvent::LevelWon);
            if (!goAdOnce) {
                ++InitScript::rateUsCounter;
                goAdOnce = true;
                ChangeScreen("Level Completed");
                world().Events<LevelEvents>().resultReported.Raise(currentLevel, Score, stored);
                const int best = prefs.GetInt(ProfileKeys::Score(prefs.GetInt(ProfileKeys::OpenLevel.name, 0)), 0);
                world().Events<LevelEvents>().levelEnded.Raise(currentLevel, best);
            }
            OnWin->Raise();
            break;
        case GameState::WaitForPopup:
            // The level is initialised before the event, so listeners of OnLevelLoaded can rely on
            // it.
            InitLevel();
            OnLevelLoaded->Raise();
            break;
        case GameState::PreFailed:
            ShowPanel("PreFailed", true);
            break;
        default:
            break;
    }
}

// The order matters: scores, goals and blocks are cleared before LoadLevel, so nothing of the last
// level remains where the new one sets no value. OnEnterGame comes last, when the block count is
// complete.
void LevelManager::PrepareGame() {
    ActivatedBoost(BoostType::None);
    Score = 0;
    stars = 0;
    moveID = 0;
    world().Events<LevelEvents>().levelPreparing.Raise();
    for (auto* panel : {blocksObject.Get(), ingrObject.Get(), scoreTargetObject.Get()}) {
        if (panel) panel->SetActive(false);
    }
    for (auto& star : starAnims) {
        if (star) star->SetActive(false);
    }
    collectItems.fill(CollectItems::None);
    ingrTarget.fill(Ingredients::None);
    ingrCountTarget.fill(0);
    TargetBlocks = 0;
    EnableMap(false);
    if (GameField) GameField->SetLocalPosition({});
    firstSquarePosition = {};
    squaresArray.assign(static_cast<size_t>(maxRows * maxCols), nullptr);
    LoadLevel();
    // Counted from the loaded records alone, with a double block needing two hits' worth: 5 single
    // and 3 double blocks give 11.
    TargetBlocks = 0;
    for (const SquareBlocks& record : levelSquaresFile) {
        if (record.block == SquareTypes::BLOCK) TargetBlocks += 1;
        if (record.block == SquareTypes::DOUBLEBLOCK) TargetBlocks += 2;
    }
    if (GameObject* canvas = world().Find("Canvas")) {
        if (GameObject* banner = canvas->Find("PrePlay")) banner->SetActive(true);
    }
    world().Events<LevelEvents>().limitShown.Raise(limitType);
    OnEnterGame->Raise();
}

void LevelManager::EnableMap(bool enable) {
    World& w = world();
    if (GameObject* map = mapObject.Get()) map->SetActive(enable);
    if (GameObject* board = levelObject.Get()) board->SetActive(!enable);
    Camera* camera = w.MainCamera();
    if (camera) {
        if (enable) {
            const float aspect = static_cast<float>(w.screenHeight) / static_cast<float>(w.screenWidth);
            // Used for a screen shape that matches no case below. The comparisons are exact: 1920
            // by 1080 gives 1.7777778 and size 7, while 1334 by 750 gives about 1.7787 and stays
            // at 6.35.
            float size = 6.35f;
            if (aspect == 1.6f) size = 6.25f;
            else if (aspect == 1.7777778f) size = 7;
            else if (aspect == 1.5f) size = 5.9f;
            else if (aspect == 1.3333334f) size = 5.25f;
            else if (aspect == 1.6666666f) size = 6.6f;
            else if (aspect == 1.25f) size = 4.9f;
            else if (aspect >= 1.9f && aspect <= 2.2f) size = 7.85f;
            camera->orthographicSize = size;
            GameObject& eye = camera->gameObject();
            eye.SetLocalPosition({0, eye.localPosition().y, eye.localPosition().z});
        } else {
            camera->orthographicSize = 6.02f;
            camera->gameObject().SetLocalPosition({0, 0, -10});
        }
    }
    if (GameField) {
        if (enable) GameField->SetActive(false);
        // Runs over a copy of the child list, since destroying a child may change the list itself.
        // The field is emptied in both directions, so a new level starts without the old board.
        for (GameObject* child : std::vector<GameObject*>(GameField->Children())) w.Destroy(child);
    }
}

void LevelManager::MenuPlayEvent() { OnMenuPlay->Raise(); }

// The ad policy runs the return to the map: blank cover, interstitial, and the bounded wait for
// it to close.
Routine LevelManager::ShowIntertitials() {
    // The fields are copied and reset before the wait, so a later return to the map does not act
    // on this one's values. They are reset even when there is no policy.
    MapReturnPolicy* policy = adPolicy;
    const AD_TYPE levelEnd = adType;
    const bool menuPlay = isMenuPlay;
    adType = AD_TYPE::NONE;
    isMenuPlay = false;
    if (policy) co_await policy->ReturnToMap(levelEnd, menuPlay);
}

void LevelManager::Update() {
    World& w = world();
    const bool back = w.input.GetBackKeyDown();
    // Outside play the back key works only while a result panel is shown; in other states it is
    // ignored.
    if (back && GameStatus != GameState::Playing) {
        const char* result = GameStatus == GameState::GameOver ? "MenuFailed" : GameStatus == GameState::Win ? "MenuComplete" : nullptr;
        if (result && IsPanelShown(result)) {
            gameStatus(GameState::Map);
            ShowPanel(result, false);
            ChangeScreen("Game Map");
            PlayMusic(menuMusic);
        }
        return;
    }
    if (back) {
        // The shop closes before the pause menu can open, and dragBlocked is released with it so
        // that pieces can be moved again.
        if (IsPanelShown("BoostShop")) {
            ShowPanel("BoostShop", false);
            dragBlocked = false;
        } else if (!IsPanelShown("MenuPause")) {
            ShowPanel("MenuPause", true);
        }
        return;
    }
    if (GameStatus != GameState::Playing) return;
    // Most frames have no press or release: they need no camera and no hit test.
    if (!w.input.GetMouseButtonDown() && !w.input.GetMouseButtonUp()) return;
    const Camera* camera = w.MainCamera();
    if (!camera) return;
    const auto pieceUnderPointer = [&]() -> Item* {
        Collider2D* hit = w.OverlapPoint(camera->ScreenToWorldPoint(w.input.mousePosition()));
        return hit ? hit->gameObject().GetComponent<Item>() : nullptr;
    };
    // A press on a button or panel is not a press on the board.
    if (UIEventSystem::Current && UIEventSystem::Current->PressTakenByUI()) return;
    if (w.input.GetMouseButtonDown()) {
        OnStartPlay->Raise();
        Item* piece = pieceUnderPointer();
        // The state is tested a second time because listeners of OnStartPlay may have changed it.
        if (!piece || dragBlocked || GameStatus != GameState::Playing) return;
        // A press used by a booster ends here and does not also start a drag.
        if (ApplyArmedBoosterTo(piece)) return;
        const Square* cell = piece->Cell();
        // The square and the piece must refer to each other; a piece that has left its square, or
        // sits in a WIREBLOCK square, cannot be dragged.
        if (!cell || cell->Piece() != piece || cell->type == SquareTypes::WIREBLOCK) return;
        piece->dragThis = true;
        piece->WakeUpdate();
        // Stored in world space, like the point used for the hit test, with the offset cleared so
        // that nothing remains from an earlier drag.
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
