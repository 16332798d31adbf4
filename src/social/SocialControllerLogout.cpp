// Logout: everything of the account goes, the music and sound settings stay.
#include "platform/Wait.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "social/SocialController.h"
#include "social/SocialEvents.h"

namespace sugarloop {

void SocialController::FBLogout() {
    // Without a network there is no login to end, so nothing is wiped either.
    if (!network) return;
    ShowLoading(true);
    StartCoroutine("LoadAgain", LoadAgain());
}

Routine SocialController::LoadAgain() {
    co_await WaitSeconds{0.2f};
    PlayerPrefs& prefs = world().Prefs();
    // Both settings are held in locals across DeleteAll and DataReset and written back afterwards;
    // read any later, they would no longer be the player's choice.
    const int music = Read(prefs, ProfileKeys::Music);
    const int sound = Read(prefs, ProfileKeys::Sound);
    Friends.clear();
    DestroyMapAvatars();
    if (clearFriends) clearFriends();
    LogOutEverywhere();
    // The stored FBUserID goes as well, so AdoptAccount finds no earlier account at the next login
    // and keeps whatever progress was made logged out.
    prefs.DeleteAll();
    world().Events<SocialEvents>().progressCleared.Raise();
    if (InitScript::Instance) InitScript::Instance->DataReset();
    Write(prefs, ProfileKeys::Music, music);
    Write(prefs, ProfileKeys::Sound, sound);
    prefs.Save();
    world().Audio().SetMusicVolume(static_cast<float>(music));
    world().Audio().SetSoundVolume(static_cast<float>(sound));
    world().Events<SocialEvents>().loginChanged.Raise(false);
    if (hidePictureFrame) hidePictureFrame();
    ShowLoading(false);
    if (reloadScene) reloadScene();
}

}  // namespace sugarloop
