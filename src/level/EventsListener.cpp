/*
 * Counts how often each level event was raised while the component is enabled. The index i ties
 * the three arrays together: Events()[i] is watched through tokens[i] and counted in heard[i].
 */
#include "level/EventsListener.h"

#include "level/LevelManager.h"

namespace sugarloop {

namespace {
std::array<GameStateEvents*, 8> Events() {
    return {&LevelManager::OnMapState.Here(),     &LevelManager::OnEnterGame.Here(), &LevelManager::OnLevelLoaded.Here(),
            &LevelManager::OnMenuPlay.Here(),     &LevelManager::OnMenuComplete.Here(), &LevelManager::OnStartPlay.Here(),
            &LevelManager::OnWin.Here(),          &LevelManager::OnLose.Here()};
}
}  // namespace

void EventsListener::OnEnable() {
    // A second subscription would overwrite the tokens, and the first set could no longer be
    // removed.
    if (listening) return;
    const auto events = Events();
    for (size_t i = 0; i < events.size(); ++i) tokens[i] = events[i]->Add([this, i] { ++heard[i]; });
    listening = true;
}

void EventsListener::OnDisable() {
    if (!listening) return;
    const auto events = Events();
    for (size_t i = 0; i < events.size(); ++i) events[i]->Remove(tokens[i]);
    listening = false;
}

}  // namespace sugarloop
