/*
 * Plays named clips through the world's audio and keeps the first bank as Instance. That bank also
 * listens for gems being spent and plays the cash sound.
 */
#include "ui/SoundBase.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "player/ProfileEvents.h"

namespace sugarloop {

WorldLocal<SoundBase*> SoundBase::Instance = nullptr;

void SoundBase::Awake() {
    if (Instance && Instance != this) {
        world().Destroy(gameObject());
        // A second bank leaves before subscribing, so the cash sound is not doubled.
        return;
    }
    Instance = this;
    gemsSpentToken = world().Events<ProfileEvents>().gemsSpent.Add([this] { PlayOneShot(cash); });
}

void SoundBase::OnDestroy() {
    world().Events<ProfileEvents>().gemsSpent.Remove(gemsSpentToken);
    if (Instance == this) Instance = nullptr;
}

void SoundBase::PlayOneShot(const AudioClip& clip) const { world().Audio().PlayOneShot(clip); }

void SoundBase::PlayRandom(const std::vector<AudioClip>& clips, Random& random) const {
    if (clips.empty()) return;
    // Range has to leave out its upper bound: three clips need 0 to 2.
    PlayOneShot(clips[static_cast<size_t>(random.Range(0, static_cast<int>(clips.size())))]);
}

}  // namespace sugarloop
