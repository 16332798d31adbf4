/*
 * Builds small WAV files in memory, chunk by chunk, for feeding a reader.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sugarloop {

// Lowest byte first: 16 in four bytes gives 10 00 00 00 in hex.
inline std::string LittleEndian(uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i) & 0xff);
    return text;
}

// A mono 16-bit PCM file with a chunk the reader should step over before the samples.
inline std::string WavBytes(int rate, const std::vector<int16_t>& samples, uint16_t formatTag = 1) {
    std::string data(samples.size() * 2, '\0');
    std::memcpy(data.data(), samples.data(), data.size());
    const std::string fmt = "fmt " + LittleEndian(16, 4) + LittleEndian(formatTag, 2) + LittleEndian(1, 2) +
                            LittleEndian(static_cast<uint32_t>(rate), 4) + LittleEndian(static_cast<uint32_t>(rate) * 2, 4) +
                            LittleEndian(2, 2) + LittleEndian(16, 2);
    // The size says 3, but chunks are padded to even length, so a reader must skip 4 bytes to land
    // on "data".
    const std::string list = "LIST" + LittleEndian(3, 4) + "abc" + std::string(1, '\0');
    const std::string body = "WAVE" + fmt + list + "data" + LittleEndian(static_cast<uint32_t>(data.size()), 4) + data;
    // The size leaves out these first eight bytes: two samples give 52 in a 60-byte file.
    return "RIFF" + LittleEndian(static_cast<uint32_t>(body.size()), 4) + body;
}

}  // namespace sugarloop
