#pragma once

#include <string_view>

namespace sugarloop {

// Plays sound clips and music by clip name.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void PlayOneShot(std::string_view clip, float volume = 1.0f) = 0;
    virtual void PlayMusic(std::string_view clip, bool loop = true) = 0;
    virtual void StopMusic() = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace sugarloop
