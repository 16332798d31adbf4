#include "platform/sdl/MusicCache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <limits>
#include <span>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/WavFile.h"
#include "platform/sdl/WavStream.h"

namespace sugarloop {

namespace {
// Raised whenever what a kept copy holds changes meaning.
constexpr int formatVersion = 1;

void PutLittle(std::string& into, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) into += static_cast<char>(value >> (8 * i) & 0xff);
}

// The header of a 16-bit mono PCM WAV file of `dataBytes` bytes of samples.
std::string WavHeader(int rate, uint32_t dataBytes) {
    std::string header = "RIFF";
    PutLittle(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    PutLittle(header, 16, 4);
    PutLittle(header, 1, 2);  // PCM
    PutLittle(header, 1, 2);  // mono
    PutLittle(header, static_cast<uint32_t>(rate), 4);
    PutLittle(header, static_cast<uint32_t>(rate) * 2, 4);
    PutLittle(header, 2, 2);
    PutLittle(header, 16, 2);
    header += "data";
    PutLittle(header, dataBytes, 4);
    return header;
}

// Writes `length` samples of the looping `stream` from its second time round on: the samples a
// player hears every time round, the start of the track resampled with its end before it.
bool WriteSecondPass(WavStream& stream, size_t length, std::ofstream& out, std::stop_token stop) {
    std::array<int16_t, 4096> block{};
    for (size_t done = 0; done < 2 * length;) {
        if (!out || stop.stop_requested()) return false;
        const std::span<int16_t> part = std::span(block).first(std::min(block.size(), 2 * length - done));
        const size_t got = stream.Fill(part);
        if (got == 0) return false;
        const size_t skipped = done < length ? std::min(got, length - done) : 0;
        for (int16_t& sample : part.subspan(skipped, got - skipped)) {
            sample = static_cast<int16_t>(SDL_SwapLE16(static_cast<Uint16>(sample)));
        }
        const auto bytes = static_cast<std::streamsize>((got - skipped) * sizeof(int16_t));
        out.write(reinterpret_cast<const char*>(part.data() + skipped), bytes);
        done += got;
    }
    return static_cast<bool>(out);
}
}  // namespace

MusicCache::MusicCache(std::filesystem::path folder) : folder(std::move(folder)) {}

std::filesystem::path MusicCache::FileFor(const std::filesystem::path& track, int outputRate) const {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(track, error);
    if (error) return {};
    const auto changed = std::filesystem::last_write_time(track, error);
    if (error) return {};
    return folder / fmt::format("{}-{:x}-{:x}-{}-v{}.wav", track.stem().string(), size,
                                static_cast<uint64_t>(changed.time_since_epoch().count()), outputRate, formatVersion);
}

std::optional<std::filesystem::path> MusicCache::Find(const std::filesystem::path& track, int outputRate) const {
    if (folder.empty()) return std::nullopt;
    std::filesystem::path file = FileFor(track, outputRate);
    if (file.empty()) return std::nullopt;
    std::string error;
    const std::optional<WavFile> copy = WavFile::Open(file, error);
    if (!copy || !copy->Complete() || copy->DataBytes() == 0 || copy->BitsPerSample() != 16 || copy->Channels() != 1 ||
        copy->Rate() != outputRate) {
        return std::nullopt;
    }
    return file;
}

bool MusicCache::Store(const std::filesystem::path& track, int outputRate, std::stop_token stop) const {
    const std::filesystem::path file = folder.empty() ? std::filesystem::path() : FileFor(track, outputRate);
    if (file.empty()) return false;
    std::string error;
    std::optional<WavStream> stream = WavStream::Open(track, outputRate, true, error);
    if (!stream || stream->Length() * sizeof(int16_t) > std::numeric_limits<uint32_t>::max() - 36) return false;
    const auto dataBytes = static_cast<uint32_t>(stream->Length() * sizeof(int16_t));
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    // Written whole under a name of its own first: a player never streams half a file, and runs
    // side by side do not write into each other's.
    const std::filesystem::path partial = fmt::format("{}.{}.partial", file.string(), getpid());
    bool written = false;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const std::string header = WavHeader(outputRate, dataBytes);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        written = WriteSecondPass(*stream, stream->Length(), out, stop) && out.flush();
    }
    if (written) std::filesystem::rename(partial, file, failed);
    if (!written || failed) {
        std::filesystem::remove(partial, failed);
        return false;
    }
    RemoveOlder(track, file);
    return true;
}

void MusicCache::RemoveOlder(const std::filesystem::path& track, const std::filesystem::path& kept) const {
    const std::string prefix = track.stem().string() + "-";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".wav") || entry.path() == kept) continue;
        // Four parts follow the name (size, time, rate, version): "a-" never takes the copies of "a-b".
        if (std::count(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), '-') == 3) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace sugarloop
