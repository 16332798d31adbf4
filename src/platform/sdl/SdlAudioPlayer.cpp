/*
 * Feeds SDL's audio callback from a mixer that the game's thread controls. The mixer and the music
 * stream it reads are shared by both threads, so the game changes them under DeviceLock; clips and
 * tracks are opened before the lock is taken, so that the callback does not wait for it. A device
 * of 0 means there is no sound, and playing or stopping then returns at once. One-shot clips are
 * read whole and cached by name, while music is streamed and, without a usable cached copy, also
 * handed to the converter.
 */
#include "platform/sdl/SdlAudioPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <utility>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {
// Input outside 0 to 1 is clamped, then rounded to the nearest mixer step: 0.4 gives 51.2 and so
// 51.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * SoundMixer::fullVolume)); }

// Keeps separators and dots out of the path FileFor builds: "click_2" passes, "a/b" and
// "click.wav" do not. The unsigned char matters because isalnum is undefined for negative values.
bool IsClipName(std::string_view clip) {
    return !clip.empty() && std::all_of(clip.begin(), clip.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Holds the device's callback off while the game changes what it mixes.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device;
};
}  // namespace

SdlAudioPlayer::SdlAudioPlayer(std::filesystem::path folder, std::filesystem::path musicCacheFolder)
    : folder(std::move(folder)), musicCache(std::move(musicCacheFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("no sound: {}", SDL_GetError());
        return;
    }
    // Every clip is mono: SDL spreads the one channel over the device's speakers.
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioPlayer::MixInto;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The last 0 allows no deviation from the wanted format: SDL converts where the hardware
    // differs, so MixInto can count on mono 16-bit samples.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        spdlog::warn("no sound: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate = obtained.freq;
    SDL_PauseAudioDevice(device, 0);
}

SdlAudioPlayer::~SdlAudioPlayer() {
    // Comes before the early return and before the members go, so a copy under way is told to stop
    // before the converter is destroyed.
    quitting.request_stop();
    if (device == 0) return;
    // Closing ends the callback while the mixer and the music it uses still exist.
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioPlayer::MixInto(void* player, unsigned char* stream, int bytes) {
    auto& self = *static_cast<SdlAudioPlayer*>(player);
    self.mixer.Mix(std::span(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)));
}

std::filesystem::path SdlAudioPlayer::FileFor(std::string_view clip) const {
    return folder / (std::string(clip) + ".wav");
}

SoundMixer::Samples SdlAudioPlayer::Clip(std::string_view clip) {
    if (auto it = clips.find(clip); it != clips.end()) return it->second;
    SoundMixer::Samples samples;
    std::string error = "\"" + std::string(clip) + "\" is not a clip name";
    if (IsClipName(clip)) {
        if (auto read = WavStream::ReadAll(FileFor(clip), rate, error)) {
            samples = std::make_shared<const std::vector<int16_t>>(std::move(*read));
        }
    }
    if (!samples) spdlog::warn("no sound clip \"{}\": {}", clip, error);
    // A failed clip is stored too, as null, so the next call finds it above and neither reads the
    // file nor warns again.
    clips.emplace(std::string(clip), samples);
    return samples;
}

void SdlAudioPlayer::PlayOneShot(std::string_view clip, float volume) {
    if (device == 0) return;
    SoundMixer::Samples samples = Clip(clip);
    if (!samples) return;
    const DeviceLock lock(device);
    // The volume is fixed as the clip starts; a later SetSoundVolume does not reach it. The result
    // is ignored: with every voice busy the clip is dropped.
    mixer.Play(std::move(samples), MixerVolume(volume * soundVolume));
}

void SdlAudioPlayer::PlayMusic(std::string_view clip, bool loop) {
    if (device == 0) return;
    {
        // The mixer drops its source on the device's thread when a track ends, hence the lock.
        // musicClip still names the ended track then, so the name alone would not do. A track
        // still playing goes on unbroken and keeps its earlier loop setting.
        const DeviceLock lock(device);
        if (mixer.MusicPlaying() && clip == musicClip) return;
    }
    // From here the old track is gone, even if the new one turns out to have a bad name or no
    // readable file.
    StopMusic();
    if (!IsClipName(clip)) return;
    const std::filesystem::path track = FileFor(clip);
    std::string error;
    std::optional<WavStream> stream;
    if (const std::optional<std::filesystem::path> converted = musicCache.Find(track, rate)) {
        stream = WavStream::Open(*converted, rate, loop, error);
    }
    if (!stream) {
        stream = WavStream::Open(track, rate, loop, error);
        if (!stream) {
            spdlog::warn("no music \"{}\": {}", clip, error);
            return;
        }
        KeepConverted(track);
    }
    const DeviceLock lock(device);
    music = std::move(stream);
    musicClip = clip;
    // The source reads the stream through the music member, so the stream is in place first, and
    // StopMusic drops the source before the stream.
    mixer.PlayMusic([this](std::span<int16_t> out) { return music->Fill(out); });
}

void SdlAudioPlayer::KeepConverted(const std::filesystem::path& track) {
    // A cache that cannot be written is not tried again and again.
    if (!musicCache.Keeps() || !offeredToCache.insert(track).second) return;
    if (!converter) converter.emplace();
    converter->Post([this, track, stop = quitting.get_token()] {
        // Behind the game: its frames come first.
        SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        musicCache.Store(track, rate, stop);
    });
}

void SdlAudioPlayer::StopMusic() {
    if (device == 0) return;
    const DeviceLock lock(device);
    mixer.StopMusic();
    music.reset();
    musicClip.clear();
}

void SdlAudioPlayer::SetSoundVolume(float volume) { soundVolume = std::clamp(volume, 0.0f, 1.0f); }

void SdlAudioPlayer::SetMusicVolume(float volume) {
    if (device == 0) return;
    const DeviceLock lock(device);
    mixer.SetMusicVolume(MixerVolume(volume));
}

}  // namespace sugarloop
