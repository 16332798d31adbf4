#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioPlayer.h"

namespace sugarloop {

// Headless audio: remembers what was played so tests can check the feedback a player hears.
class RecordingAudioPlayer : public AudioPlayer {
public:
    void PlayOneShot(std::string_view clip, float volume = 1.0f) override;
    void PlayMusic(std::string_view clip, bool loop = true) override;
    void StopMusic() override { music.clear(); }
    void SetSoundVolume(float volume) override { soundVolume = volume; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }

    int CountOf(std::string_view clip) const;
    void Clear() { played.clear(); }

    std::vector<std::string> played;
    std::string music;
    float soundVolume = 1;
    float musicVolume = 1;
};

}  // namespace sugarloop
