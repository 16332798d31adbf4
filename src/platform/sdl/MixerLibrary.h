#pragma once

#include <string>

#include <SDL_mixer.h>

namespace sugarloop {

// SDL_mixer, loaded when the sound starts rather than when the game starts: it brings the
// decoders of every format it knows (FLAC, MP3, Ogg, Opus, MIDI with its synthesiser...),
// milliseconds and megabytes before the first frame that the game's WAV clips never need then.
// Loaded once per process and kept.
class MixerLibrary {
public:
    // Null when it could not be loaded, with the reason in `error`.
    static const MixerLibrary* Get(std::string& error);

    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*closeAudio)() = nullptr;
    int (*allocateChannels)(int channels) = nullptr;
    Mix_Chunk* (*loadWavRw)(SDL_RWops* source, int freeSource) = nullptr;
    void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*volume)(int channel, int volume) = nullptr;
    int (*haltChannel)(int channel) = nullptr;
    Mix_Music* (*loadMusic)(const char* file) = nullptr;
    void (*freeMusic)(Mix_Music* music) = nullptr;
    int (*playMusic)(Mix_Music* music, int loops) = nullptr;
    int (*haltMusic)() = nullptr;
    int (*playingMusic)() = nullptr;
    int (*volumeMusic)(int volume) = nullptr;

    // Fills the table from the library: empty when every function was found (SharedLibrary::Once).
    std::string Load();
};

}  // namespace sugarloop
