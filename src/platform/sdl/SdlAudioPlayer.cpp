#include "platform/sdl/SdlAudioPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/MixerLibrary.h"

namespace sugarloop {

namespace {
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

bool IsClipName(std::string_view clip) {
    return !clip.empty() && std::all_of(clip.begin(), clip.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}
}  // namespace

SdlAudioPlayer::SdlAudioPlayer(std::filesystem::path folder) : folder(std::move(folder)) {
    std::string error;
    mix = MixerLibrary::Get(error);
    if (!mix) {
        spdlog::warn("no sound: {}", error);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("no sound: {}", SDL_GetError());
        return;
    }
    if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("no sound: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix->allocateChannels(24);
    ready = true;
}

SdlAudioPlayer::~SdlAudioPlayer() {
    if (!ready) return;
    mix->haltChannel(-1);
    StopMusic();
    for (auto& [name, chunk] : chunks) {
        if (chunk) mix->freeChunk(chunk);
    }
    mix->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SdlAudioPlayer::FileFor(std::string_view clip) const {
    return folder / (std::string(clip) + ".wav");
}

Mix_Chunk* SdlAudioPlayer::Chunk(std::string_view clip) {
    if (auto it = chunks.find(clip); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = IsClipName(clip) ? mix->loadWavRw(SDL_RWFromFile(FileFor(clip).c_str(), "rb"), 1) : nullptr;
    if (!chunk) spdlog::warn("no sound clip \"{}\" in {}", clip, folder.string());
    chunks.emplace(std::string(clip), chunk);
    return chunk;
}

void SdlAudioPlayer::PlayOneShot(std::string_view clip, float volume) {
    if (!ready) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    const int channel = mix->playChannelTimed(-1, chunk, 0, -1);
    if (channel >= 0) mix->volume(channel, MixerVolume(volume * soundVolume));
}

void SdlAudioPlayer::PlayMusic(std::string_view clip, bool loop) {
    if (!ready || (music && clip == musicClip && mix->playingMusic())) return;
    StopMusic();
    if (!IsClipName(clip)) return;
    music = mix->loadMusic(FileFor(clip).c_str());
    if (!music) {
        spdlog::warn("no music \"{}\": {}", clip, SDL_GetError());
        return;
    }
    musicClip = clip;
    mix->playMusic(music, loop ? -1 : 1);
}

void SdlAudioPlayer::StopMusic() {
    if (!music) return;
    mix->haltMusic();
    mix->freeMusic(music);
    music = nullptr;
    musicClip.clear();
}

void SdlAudioPlayer::SetSoundVolume(float volume) { soundVolume = std::clamp(volume, 0.0f, 1.0f); }

void SdlAudioPlayer::SetMusicVolume(float volume) {
    if (ready) mix->volumeMusic(MixerVolume(volume));
}

}  // namespace sugarloop
