#include "platform/sdl/SdlAudioPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool IsClipName(std::string_view clip) {
    return !clip.empty() && std::all_of(clip.begin(), clip.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}
}  // namespace

SdlAudioPlayer::SdlAudioPlayer(std::filesystem::path folder) : folder(std::move(folder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("no sound: {}", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("no sound: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(24);
    ready = true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!ready) return;
    Mix_HaltChannel(-1);
    StopMusic();
    for (auto& [name, chunk] : chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SdlAudioPlayer::FileFor(std::string_view clip) const {
    return folder / (std::string(clip) + ".wav");
}

Mix_Chunk* SdlAudioPlayer::Chunk(std::string_view clip) {
    if (auto it = chunks.find(clip); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = IsClipName(clip) ? Mix_LoadWAV(FileFor(clip).c_str()) : nullptr;
    if (!chunk) spdlog::warn("no sound clip \"{}\" in {}", clip, folder.string());
    chunks.emplace(std::string(clip), chunk);
    return chunk;
}

void SdlAudioPlayer::PlayOneShot(std::string_view clip, float volume) {
    if (!ready) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(volume * soundVolume));
}

void SdlAudioPlayer::PlayMusic(std::string_view clip, bool loop) {
    if (!ready || (music && clip == musicClip && Mix_PlayingMusic())) return;
    StopMusic();
    if (!IsClipName(clip)) return;
    music = Mix_LoadMUS(FileFor(clip).c_str());
    if (!music) {
        spdlog::warn("no music \"{}\": {}", clip, Mix_GetError());
        return;
    }
    musicClip = clip;
    Mix_PlayMusic(music, loop ? -1 : 1);
}

void SdlAudioPlayer::StopMusic() {
    if (!music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
    musicClip.clear();
}

void SdlAudioPlayer::SetSoundVolume(float volume) { soundVolume = std::clamp(volume, 0.0f, 1.0f); }

void SdlAudioPlayer::SetMusicVolume(float volume) {
    if (ready) Mix_VolumeMusic(MixerVolume(volume));
}

}  // namespace sugarloop
