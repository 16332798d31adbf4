/*
 * Starts looping tracks, either on a direct Play call or when the level events announce a music
 * index.
 */
#include "ui/MusicBase.h"

#include "level/LevelEvents.h"
#include "platform/World.h"

namespace sugarloop {

WorldLocal<MusicBase*> MusicBase::Instance = nullptr;

void MusicBase::Awake() {
    Instance = this;
    musicToken = world().Events<LevelEvents>().musicChanged.Add([this](int index) { Play(index); });
}

void MusicBase::OnDestroy() {
    world().Events<LevelEvents>().musicChanged.Remove(musicToken);
    // Another holder may have taken over Instance since; its pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void MusicBase::Play(int index) {
    // An index outside the list leaves the current music playing.
    if (index < 0 || index >= static_cast<int>(music.size())) return;
    AudioPlayer& audio = world().Audio();
    audio.StopMusic();
    audio.PlayMusic(music[static_cast<size_t>(index)], true);
}

}  // namespace sugarloop
