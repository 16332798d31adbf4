#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace sugarloop {

// Mixes the clips that are playing and one music track into mono 16-bit samples at the output's
// rate. Knows nothing of devices: the audio player calls Mix from the device's thread and the
// rest from the game's, holding the device's lock around each.
class SoundMixer {
public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;
    // Fills the span with the music's next samples and returns how many it wrote: fewer once the
    // music has ended.
    using MusicSource = std::function<size_t(std::span<int16_t>)>;

    static constexpr int voiceCount = 24;
    static constexpr int fullVolume = 128;

    // Starts a clip on a free voice at `volume` (0 to fullVolume); false when every voice is busy.
    bool Play(Samples clip, int volume);
    void StopClips();

    void PlayMusic(MusicSource source);
    void StopMusic();
    bool MusicPlaying() const { return static_cast<bool>(music); }
    void SetMusicVolume(int volume);

    // The next samples of everything playing, summed and clipped to 16 bits.
    void Mix(std::span<int16_t> out);

private:
    struct Voice {
        Samples clip;
        size_t next = 0;
        int volume = 0;
    };

    std::array<Voice, voiceCount> voices;
    MusicSource music;
    int musicVolume = fullVolume;
    std::vector<int32_t> sum;
    std::vector<int16_t> musicBlock;
};

}  // namespace sugarloop
