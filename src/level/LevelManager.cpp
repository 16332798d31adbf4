/*
 * Makes the controller reachable through THIS, keeps the list of live pieces and turns a level
 * number into a checked definition. LoadLevel picks the number, LoadDataFromLocal fetches the
 * text, and ProcessGameDataFromString reads it into this object's own LevelDefinition fields.
 * levelLoaded ends true only when the text was read whole and can be played; otherwise lastRead
 * holds the reason.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <string>

#include <spdlog/spdlog.h>

#include "board/Item.h"
#include "board/Square.h"
#include "level/LevelPlayability.h"
#include "level/LevelTextReader.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/ProfileEvents.h"
#include "player/ProfileKeys.h"

namespace sugarloop {

WorldLocal<LevelManager*> LevelManager::THIS = nullptr;
WorldLocal<LevelManager*> LevelManager::Instance = nullptr;
WorldLocal<GameStateEvents> LevelManager::OnMapState;
WorldLocal<GameStateEvents> LevelManager::OnEnterGame;
WorldLocal<GameStateEvents> LevelManager::OnLevelLoaded;
WorldLocal<GameStateEvents> LevelManager::OnMenuPlay;
WorldLocal<GameStateEvents> LevelManager::OnMenuComplete;
WorldLocal<GameStateEvents> LevelManager::OnStartPlay;
WorldLocal<GameStateEvents> LevelManager::OnWin;
WorldLocal<GameStateEvents> LevelManager::OnLose;

void LevelManager::Start() { gameStatus(GameState::MainMenu); }

void LevelManager::Awake() {
    THIS = Instance = this;
    continueToken = world().Events<ProfileEvents>().continueEarned.Add([this] { ContinueAfterFailure(); });
    for (int i = 0; i < 20; ++i) {
        GameObject* explosion = world().resources.Instantiate("Prefabs/Effects/ItemExpl", world());
        // A template that fails once would fail again, so the loop stops and the pool may hold
        // fewer than 20 explosions, or none.
        if (!explosion) break;
        explosion->SetPosition(gameObject().Position());
        if (auto* picture = explosion->GetComponent<SpriteRenderer>()) picture->enabled = false;
        itemExplPool.emplace_back(explosion);
    }
}

void LevelManager::OnDestroy() {
    // The callback captures `this`, so it must be removed before the controller goes away.
    world().Events<ProfileEvents>().continueEarned.Remove(continueToken);
    // If another controller has taken over THIS meanwhile, its pointers are left alone.
    if (THIS == this) THIS = Instance = nullptr;
}

void LevelManager::RegisterItem(Item* item) { allItems.push_back(item); }

void LevelManager::UnregisterItem(Item* item) { std::erase(allItems, item); }

void LevelManager::LoadLevel() {
    const int open = world().Prefs().GetInt(ProfileKeys::OpenLevel.name, 0);
    // An unset profile key reads as 0 and opens level 1.
    currentLevel = open == 0 ? 1 : open;
    LoadDataFromLocal(currentLevel);
}

void LevelManager::LoadDataFromLocal(int level) {
    levelLoaded = false;
    const std::string path = "Levels/" + std::to_string(level);
    const auto text = world().resources.LoadText(path);
    if (!text) {
        lastRead = {};
        lastRead.fault = "no level text under " + path;
        spdlog::error("level {}: {}", level, lastRead.fault);
        return;
    }
    ProcessGameDataFromString(*text);
    if (!levelLoaded) spdlog::error("level {}: {}", level, LevelFault{lastRead.stoppedAtLine, lastRead.fault}.Describe());
}

void LevelManager::ProcessGameDataFromString(std::string_view mapText) {
    levelLoaded = false;
    lastRead = LevelTextReader::ProcessGameDataFromString(mapText, *this);
    // A new size makes the old grid's indexes wrong, so it is replaced even when a later line
    // stops the read. A 9 by 9 level gets 81 null slots, which GenerateLevel fills later.
    if (lastRead.sizeLineRead) squaresArray.assign(static_cast<size_t>(maxCols * maxRows), nullptr);
    levelLoaded = lastRead.loaded;
    if (!levelLoaded) return;
    // Read whole is not enough: a level nobody can play would regenerate its board for ever.
    if (const auto unplayable = LevelPlayability::Check(*this, lastRead)) {
        // The fault goes where the reader puts its own, so LoadDataFromLocal logs both kinds in
        // the same way.
        lastRead.stoppedAtLine = unplayable->line;
        lastRead.fault = unplayable->text;
        levelLoaded = false;
    }
}

}  // namespace sugarloop
