#include "ui/MapLevelClick.h"

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/UIEventSystem.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "ui/LevelsMap.h"
#include "ui/MessagePanel.h"
#include "ui/PanelActions.h"

namespace sugarloop {

// The event outlives the map's objects, so a world torn down without disabling them must not leave
// a handler behind.
MapLevelClick::~MapLevelClick() { Unsubscribe(); }

void MapLevelClick::OnEnable() {
    Unsubscribe();
    token = LevelsMap::OnLevelSelected->Add([this](int level) { OnLevelClicked(level); });
}

void MapLevelClick::OnDisable() { Unsubscribe(); }

void MapLevelClick::Unsubscribe() {
    if (token != 0) LevelsMap::OnLevelSelected->Remove(token);
    token = 0;
}

void MapLevelClick::OnLevelClicked(int level) {
    if (UIEventSystem::Current && UIEventSystem::Current->PressTakenByUI()) return;
    World& w = world();
    GameObject* panels = w.Find("CanvasGlobal");
    if (!panels) return;
    if (PanelActions::AnyGlobalOpen(w)) return;
    GameObject* startPanel = panels->Find("MenuPlay");
    if (!startPanel || startPanel->activeSelf()) return;
    PlayerPrefs& prefs = w.Prefs();
    Write(prefs, ProfileKeys::OpenLevel, level);
    prefs.Save();
    if (LevelManager* controller = LevelManager::THIS) {
        // Read before anything is offered: a level that cannot be played must not cost a life.
        controller->LoadLevel();
        if (!controller->levelLoaded) {
            MessagePanel::LevelRefused(w, *controller);
            return;
        }
        controller->MenuPlayEvent();
    }
    startPanel->SetActive(true);
    LevelsMap::scrollingEnabled = false;
}

}  // namespace sugarloop
