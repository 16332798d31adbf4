#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/WavFile.h"

typedef struct _SDL_AudioStream SDL_AudioStream;

namespace sugarloop {

// A WAV file's samples as the mixer takes them: mono, 16-bit, at the output's rate, converted as
// they are read unless they are so already. Music streams through one; a clip is read whole
// through one.
class WavStream {
public:
    // Null with the reason in `error` when the file cannot be read or converted.
    static std::optional<WavStream> Open(const std::filesystem::path& file, int outputRate, bool loop, std::string& error);
    // The whole file, converted.
    static std::optional<std::vector<int16_t>> ReadAll(const std::filesystem::path& file, int outputRate, std::string& error);

    WavStream(WavStream&& other) noexcept;
    WavStream& operator=(WavStream&& other) noexcept;
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;
    ~WavStream();

    // The next samples into `out`; fewer than it holds only at the end of a stream that does not loop.
    size_t Fill(std::span<int16_t> out);
    // The samples of one time through the file.
    size_t Length() const { return length; }

private:
    WavStream(WavFile file, SDL_AudioStream* converter, bool loop, size_t length);
    // Feeds the converter one block of the file; false at the end of a stream that does not loop.
    bool Feed();
    size_t Convert(std::span<int16_t> out);
    size_t Copy(std::span<int16_t> out);

    WavFile file;
    // Null when the file's samples are already as the mixer takes them.
    SDL_AudioStream* converter = nullptr;
    bool loop = false;
    bool ended = false;
    size_t length = 0;
    // Of a stream that does not loop: the samples still to come.
    size_t samplesLeft = 0;
};

}  // namespace sugarloop
