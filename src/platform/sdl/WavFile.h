#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace sugarloop {

// The samples of a PCM WAV file (8-bit unsigned or 16-bit signed, any rate and channel count),
// read as they are needed: the music loops stream from their files instead of sitting in memory.
class WavFile {
public:
    // Reads the header; null with the reason in `error` when the file is missing, damaged or
    // of another kind.
    static std::optional<WavFile> Open(const std::filesystem::path& file, std::string& error);

    int BitsPerSample() const { return bits; }
    int Channels() const { return channels; }
    int Rate() const { return rate; }
    // The bytes of samples in the file.
    uint32_t DataBytes() const { return dataBytes; }
    // Whether the file holds all the samples its header announces: false when it was cut short.
    bool Complete() const { return dataBytes == announcedBytes; }

    // Up to `bytes` bytes of samples from where the last read stopped: fewer only at the end.
    size_t Read(void* into, size_t bytes);
    // Back to the first sample.
    void Rewind();

private:
    WavFile() = default;

    // Before `in`, which reads through it: music streamed a block at a time from the device's
    // thread then asks the system for its file seldom.
    std::unique_ptr<char[]> buffer;
    std::ifstream in;
    std::streamoff dataStart = 0;
    uint32_t dataBytes = 0;
    uint32_t announcedBytes = 0;
    uint32_t readBytes = 0;
    int bits = 0;
    int channels = 0;
    int rate = 0;
};

}  // namespace sugarloop
