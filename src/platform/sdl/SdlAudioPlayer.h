#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/AudioPlayer.h"
#include "platform/SerialWorker.h"
#include "platform/sdl/MusicCache.h"
#include "platform/sdl/SoundMixer.h"
#include "platform/sdl/WavStream.h"

namespace sugarloop {

// Plays the clips of the sound folder (<clip>.wav) on SDL's audio device through a mixer of our
// own: the clips are plain PCM, so no decoder library is loaded for them. A clip is read when it
// first plays, music streams from its file: from its copy at the device's rate in the music cache
// once one is kept, else converted as it plays while a copy is made behind the game. Without a
// sound device the game goes on silently; a clip that is missing or damaged is reported once.
class SdlAudioPlayer final : public AudioPlayer {
public:
    // `musicCacheFolder` empty: music is always converted as it plays.
    explicit SdlAudioPlayer(std::filesystem::path folder, std::filesystem::path musicCacheFolder = {});
    ~SdlAudioPlayer() override;
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    bool Ready() const { return device != 0; }

    void PlayOneShot(std::string_view clip, float volume = 1.0f) override;
    void PlayMusic(std::string_view clip, bool loop = true) override;
    void StopMusic() override;
    void SetSoundVolume(float volume) override;
    void SetMusicVolume(float volume) override;

private:
    static void MixInto(void* player, unsigned char* stream, int bytes);
    SoundMixer::Samples Clip(std::string_view clip);
    std::filesystem::path FileFor(std::string_view clip) const;
    // Makes the music cache's copy of the track behind the game, once a session.
    void KeepConverted(const std::filesystem::path& track);

    std::filesystem::path folder;
    MusicCache musicCache;
    std::set<std::filesystem::path> offeredToCache;
    uint32_t device = 0;
    int rate = 0;
    float soundVolume = 1;
    // Touched by the device's thread: only under its lock.
    SoundMixer mixer;
    std::optional<WavStream> music;
    std::map<std::string, SoundMixer::Samples, std::less<>> clips;
    std::string musicClip;
    // Asked to stop when the player goes: a copy half made is dropped, not finished.
    std::stop_source quitting;
    // Last, so that it is gone before what its work reads: made with the first copy to make.
    std::optional<SerialWorker> converter;
};

}  // namespace sugarloop
