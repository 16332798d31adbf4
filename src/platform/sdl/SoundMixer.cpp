/*
 * Adds up the playing voices and the music in 32 bits, then scales and clips the total to 16. A
 * voice without a clip is free: Play fills the first such voice, and Mix empties it again once its
 * last sample is used.
 */
#include "platform/sdl/SoundMixer.h"

#include <algorithm>
#include <limits>

namespace sugarloop {

namespace {
int Clamped(int volume) { return std::clamp(volume, 0, SoundMixer::fullVolume); }
}  // namespace

bool SoundMixer::Play(Samples clip, int volume) {
    // Nothing to play counts as success, not as a lack of voices.
    if (!clip || clip->empty()) return true;
    auto free = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.clip; });
    if (free == voices.end()) return false;
    *free = {std::move(clip), 0, Clamped(volume)};
    return true;
}

void SoundMixer::StopClips() { voices.fill({}); }

void SoundMixer::PlayMusic(MusicSource source) { music = std::move(source); }

void SoundMixer::StopMusic() { music = nullptr; }

void SoundMixer::SetMusicVolume(int volume) { musicVolume = Clamped(volume); }

void SoundMixer::Mix(std::span<int16_t> out) {
    sum.assign(out.size(), 0);
    for (Voice& voice : voices) {
        if (!voice.clip) continue;
        const std::vector<int16_t>& samples = *voice.clip;
        const size_t count = std::min(out.size(), samples.size() - voice.next);
        // Room enough: 24 voices and the music at full level reach 25 * 32768 * 128 = 104857600,
        // far below the 32-bit limit.
        for (size_t i = 0; i < count; ++i) sum[i] += samples[voice.next + i] * voice.volume;
        voice.next += count;
        if (voice.next == samples.size()) voice = {};
    }
    if (music) {
        musicBlock.resize(out.size());
        const size_t count = music(musicBlock);
        for (size_t i = 0; i < count; ++i) sum[i] += musicBlock[i] * musicVolume;
        // A short block means the music has ended, so its source is dropped.
        if (count < out.size()) music = nullptr;
    }
    constexpr int32_t low = std::numeric_limits<int16_t>::min(), high = std::numeric_limits<int16_t>::max();
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(sum[i] / fullVolume, low, high));
}

}  // namespace sugarloop
