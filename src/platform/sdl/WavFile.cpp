/*
 * Reads PCM samples from a RIFF/WAVE file a piece at a time. Open walks the chunks until it has
 * the format and the start of the samples, and leaves the stream there. Read then moves on through
 * the samples and Rewind returns to their start; both keep readBytes in step with the stream's
 * position.
 */
#include "platform/sdl/WavFile.h"

#include <algorithm>
#include <array>

namespace sugarloop {

namespace {
// The top byte is widened before its shift: from 0x80 up it would not fit in a signed int.
uint32_t Little32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Little16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool ReadBytes(std::ifstream& in, unsigned char* into, std::streamsize count) {
    in.read(reinterpret_cast<char*>(into), count);
    return in.gcount() == count;
}
}  // namespace

std::optional<WavFile> WavFile::Open(const std::filesystem::path& file, std::string& error) {
    WavFile wav;
    constexpr size_t bufferBytes = 64 * 1024;
    // On the heap, so its address stays the same when the WavFile is moved and the stream with it.
    wav.buffer = std::make_unique<char[]>(bufferBytes);
    // Set before the file is opened: afterwards the library may ignore the buffer.
    wav.in.rdbuf()->pubsetbuf(wav.buffer.get(), bufferBytes);
    wav.in.open(file, std::ios::binary);
    if (!wav.in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::array<unsigned char, 12> riff{};
    if (!ReadBytes(wav.in, riff.data(), riff.size()) || !std::equal(riff.begin(), riff.begin() + 4, "RIFF") ||
        !std::equal(riff.begin() + 8, riff.end(), "WAVE")) {
        error = file.string() + " is not a WAV file";
        return std::nullopt;
    }
    bool format = false;
    // Chunks in any order up to the samples; those we do not read (lists, facts) are skipped.
    for (std::array<unsigned char, 8> chunk{}; ReadBytes(wav.in, chunk.data(), chunk.size());) {
        const uint32_t size = Little32(chunk.data() + 4);
        const std::string id(chunk.begin(), chunk.begin() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            // The format chunk may be longer than the 16 bytes used here, but not shorter.
            if (size < fmt.size() || !ReadBytes(wav.in, fmt.data(), fmt.size())) break;
            wav.channels = Little16(fmt.data() + 2);
            wav.rate = static_cast<int>(Little32(fmt.data() + 4));
            wav.bits = Little16(fmt.data() + 14);
            // Format tag 1 is plain PCM. The limits also keep the frame size below from being
            // zero.
            if (Little16(fmt.data()) != 1 || (wav.bits != 8 && wav.bits != 16) || wav.channels < 1 || wav.channels > 8 ||
                wav.rate < 1000 || wav.rate > 384000) {
                error = file.string() + " holds no 8- or 16-bit PCM samples";
                return std::nullopt;
            }
            format = true;
            // Skips the rest of the chunk and the pad byte after an odd size: 18 skips 2 bytes, 17
            // skips 1 and the pad.
            wav.in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
        } else if (id == "data") {
            if (!format) break;
            wav.dataStart = wav.in.tellg();
            wav.in.seekg(0, std::ios::end);
            const std::streamoff present = wav.in.tellg() - wav.dataStart;
            // A file cut short plays what it holds, whole sample frames only.
            const uint32_t frame = static_cast<uint32_t>(wav.channels * wav.bits / 8);
            // With 16-bit stereo a frame is 4 bytes: 1000 announced and 502 present give 500.
            wav.dataBytes = std::min<uint32_t>(size, static_cast<uint32_t>(std::max<std::streamoff>(present, 0))) / frame * frame;
            wav.announcedBytes = size;
            wav.Rewind();
            return wav;
        } else {
            wav.in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    error = file.string() + " is a damaged WAV file: no format or no samples";
    return std::nullopt;
}

size_t WavFile::Read(void* into, size_t bytes) {
    // Stops at the end of the samples, so chunks that follow them are not played as sound.
    // readBytes never passes dataBytes, so the difference cannot wrap.
    const size_t wanted = std::min<size_t>(bytes, dataBytes - readBytes);
    in.read(static_cast<char*>(into), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
    readBytes += static_cast<uint32_t>(got);
    return got;
}

void WavFile::Rewind() {
    // A read that met the end of the file leaves the stream failed, and seeking would then do
    // nothing.
    in.clear();
    in.seekg(dataStart);
    readBytes = 0;
}

}  // namespace sugarloop
