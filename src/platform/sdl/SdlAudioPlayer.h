#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/AudioPlayer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace sugarloop {

class MixerLibrary;

// Plays the clips of the sound folder (<clip>.wav) through SDL_mixer, which is loaded when the
// first player is made. Without SDL_mixer or a sound device the game goes on silently; a clip
// that is missing is reported once.
class SdlAudioPlayer final : public AudioPlayer {
public:
    explicit SdlAudioPlayer(std::filesystem::path folder);
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    bool Ready() const { return ready; }

    void PlayOneShot(std::string_view clip, float volume = 1.0f) override;
    void PlayMusic(std::string_view clip, bool loop = true) override;
    void StopMusic() override;
    void SetSoundVolume(float volume) override;
    void SetMusicVolume(float volume) override;

private:
    Mix_Chunk* Chunk(std::string_view clip);
    std::filesystem::path FileFor(std::string_view clip) const;

    std::filesystem::path folder;
    const MixerLibrary* mix = nullptr;
    bool ready = false;
    float soundVolume = 1;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    Mix_Music* music = nullptr;
    std::string musicClip;
};

}  // namespace sugarloop
