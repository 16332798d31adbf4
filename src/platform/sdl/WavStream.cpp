/*
 * Turns a WAV file into mono 16-bit samples at the output's rate. Fill takes them either from
 * Copy, straight from the file, or from Convert, which has Feed push file blocks into an SDL audio
 * stream until enough has come out. Open chooses between the two by leaving the converter null or
 * making one. A looping stream goes back to the file's start when it runs out, while one that does
 * not loop is cut at the length worked out in Open.
 */
#include "platform/sdl/WavStream.h"

#include <algorithm>
#include <array>
#include <utility>

#include <SDL.h>

namespace sugarloop {

std::optional<WavStream> WavStream::Open(const std::filesystem::path& file, int outputRate, bool loop, std::string& error) {
    std::optional<WavFile> wav = WavFile::Open(file, error);
    if (!wav) return std::nullopt;
    if (wav->DataBytes() == 0) {
        error = file.string() + " holds no samples";
        return std::nullopt;
    }
    const uint64_t frames = wav->DataBytes() / static_cast<uint32_t>(wav->Channels() * wav->BitsPerSample() / 8);
    // Multiplied in 64 bits before dividing, and rounded down: 1000 frames at 44100 Hz become 1088
    // samples at 48000 Hz.
    const auto length = static_cast<size_t>(frames * static_cast<uint64_t>(outputRate) / static_cast<uint64_t>(wav->Rate()));
    // Samples already as the mixer takes them are copied, without a converter's buffers.
    if (wav->BitsPerSample() == 16 && wav->Channels() == 1 && wav->Rate() == outputRate && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
        return WavStream(std::move(*wav), nullptr, loop, length);
    }
    const SDL_AudioFormat format = wav->BitsPerSample() == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioStream* converter =
        SDL_NewAudioStream(format, static_cast<Uint8>(wav->Channels()), wav->Rate(), AUDIO_S16SYS, 1, outputRate);
    if (!converter) {
        error = file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    return WavStream(std::move(*wav), converter, loop, length);
}

std::optional<std::vector<int16_t>> WavStream::ReadAll(const std::filesystem::path& file, int outputRate, std::string& error) {
    std::optional<WavStream> stream = Open(file, outputRate, false, error);
    if (!stream) return std::nullopt;
    std::vector<int16_t> samples;
    std::array<int16_t, 4096> block{};
    // A block that is not filled marks the end: 10000 samples come as 4096, 4096 and 1808. A
    // length that is a multiple of 4096 takes one more call, which gives 0.
    for (size_t got = block.size(); got == block.size();) {
        got = stream->Fill(block);
        samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    }
    samples.shrink_to_fit();
    return samples;
}

WavStream::WavStream(WavFile file, SDL_AudioStream* converter, bool loop, size_t length)
    : file(std::move(file)), converter(converter), loop(loop), length(length), samplesLeft(length) {}

// The source is left without a converter, so its destructor does not free the one taken over.
WavStream::WavStream(WavStream&& other) noexcept
    : file(std::move(other.file)), converter(std::exchange(other.converter, nullptr)), loop(other.loop), ended(other.ended),
      length(other.length), samplesLeft(other.samplesLeft) {}

WavStream& WavStream::operator=(WavStream&& other) noexcept {
    // Assigning to itself would otherwise free the converter and then keep the pointer to it.
    if (this == &other) return *this;
    if (converter) SDL_FreeAudioStream(converter);
    file = std::move(other.file);
    converter = std::exchange(other.converter, nullptr);
    loop = other.loop;
    ended = other.ended;
    length = other.length;
    samplesLeft = other.samplesLeft;
    return *this;
}

WavStream::~WavStream() {
    if (converter) SDL_FreeAudioStream(converter);
}

bool WavStream::Feed() {
    if (ended) return false;
    std::array<unsigned char, 8192> block{};
    size_t got = file.Read(block.data(), block.size());
    // The converter is not flushed between rounds, so the file's start follows its end without a
    // gap.
    if (got == 0 && loop) {
        file.Rewind();
        got = file.Read(block.data(), block.size());
    }
    // Reached at the end of the file and also when SDL refuses the block; either way the stream
    // ends, even a looping one.
    if (got == 0 || SDL_AudioStreamPut(converter, block.data(), static_cast<int>(got)) != 0) {
        // The resampler holds the last samples back for its filter, and flushing does not give
        // them all: silence after the end pushes them out; Fill stops at the file's own length.
        block.fill(file.BitsPerSample() == 8 ? 0x80 : 0);
        SDL_AudioStreamPut(converter, block.data(), static_cast<int>(block.size()));
        SDL_AudioStreamFlush(converter);
        ended = true;
    }
    // Still true after the closing silence, as the converter may have gained samples from it; the
    // next call returns false.
    return true;
}

size_t WavStream::Fill(std::span<int16_t> out) {
    // Cuts off the silence added by Feed: with 100 samples left, a request for 4096 gets 100.
    if (!loop) out = out.first(std::min<size_t>(out.size(), samplesLeft));
    const size_t samples = converter ? Convert(out) : Copy(out);
    // Held at zero because a looping stream goes on past its length.
    samplesLeft -= std::min<size_t>(samplesLeft, samples);
    return samples;
}

size_t WavStream::Convert(std::span<int16_t> out) {
    const int wanted = static_cast<int>(out.size_bytes());
    // Both sides count bytes, not samples. Feed returning false ends the wait, and what is there
    // is taken.
    while (SDL_AudioStreamAvailable(converter) < wanted && Feed()) {
    }
    const int got = SDL_AudioStreamGet(converter, out.data(), wanted);
    return got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) : 0;
}

size_t WavStream::Copy(std::span<int16_t> out) {
    size_t filled = 0;
    // A file emptied since it was opened must not keep a loop rewinding for ever.
    bool rewound = false;
    while (filled < out.size()) {
        // Read counts bytes. No half sample is lost, since this path is taken for 16-bit mono
        // files, whose data is cut to whole frames.
        const size_t got = file.Read(out.data() + filled, (out.size() - filled) * sizeof(int16_t)) / sizeof(int16_t);
        filled += got;
        if (got > 0) {
            // Samples arrived, so the next end of the file may rewind again; only two empty reads
            // in a row end the loop.
            rewound = false;
        } else if (loop && !rewound) {
            file.Rewind();
            rewound = true;
        } else {
            break;
        }
    }
    return filled;
}

}  // namespace sugarloop
