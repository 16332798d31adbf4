#include "ui/MusicBase.h"

#include "platform/World.h"

namespace sugarloop {

WorldLocal<MusicBase*> MusicBase::Instance = nullptr;

void MusicBase::Awake() { Instance = this; }

void MusicBase::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MusicBase::Play(int index) {
    if (index < 0 || index >= static_cast<int>(music.size())) return;
    AudioPlayer& audio = world().Audio();
    audio.StopMusic();
    audio.PlayMusic(music[static_cast<size_t>(index)], true);
}

}  // namespace sugarloop
