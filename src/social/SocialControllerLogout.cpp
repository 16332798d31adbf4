// Logout: everything of the account goes, the music and sound settings stay.
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "ui/LevelsMap.h"
#include "ui/UISettingsMap.h"

namespace sugarloop {

void SocialController::FBLogout() {
    if (!network) return;
    ShowLoading(true);
    StartCoroutine("LoadAgain", LoadAgain());
}

Routine SocialController::LoadAgain() {
    co_await WaitSeconds{0.2f};
    PlayerPrefs& prefs = world().Prefs();
    const int music = Read(prefs, ProfileKeys::Music);
    const int sound = Read(prefs, ProfileKeys::Sound);
    Friends.clear();
    DestroyMapAvatars();
    if (clearFriends) clearFriends();
    LogOutEverywhere();
    prefs.DeleteAll();
    if (LevelsMap::Instance) LevelsMap::Instance->ClearProgress();
    if (InitScript::Instance) InitScript::Instance->DataReset();
    Write(prefs, ProfileKeys::Music, music);
    Write(prefs, ProfileKeys::Sound, sound);
    prefs.Save();
    world().Audio().SetMusicVolume(static_cast<float>(music));
    world().Audio().SetSoundVolume(static_cast<float>(sound));
    if (UISettingsMap::instance) UISettingsMap::instance->FacebookInteractions(false);
    if (hidePictureFrame) hidePictureFrame();
    ShowLoading(false);
    if (reloadScene) reloadScene();
}

}  // namespace sugarloop
