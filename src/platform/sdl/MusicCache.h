#pragma once

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

namespace sugarloop {

// Music converted to the output's rate once and kept on disk between runs, as a WAV file that
// plays back by plain reads: converting as it plays costs the audio thread a resampler on every
// block for as long as the music lasts. A copy is found by its track's name, size and time of
// change, so changed music is converted anew. A copy that is cut short, unreadable, or of
// another rate or layout is ignored (and replaced by the next Store); a folder that cannot be
// written only means the music goes on being converted as it plays.
class MusicCache {
public:
    // `folder` empty: nothing is kept. The folder is made when the first track is stored.
    explicit MusicCache(std::filesystem::path folder);

    bool Keeps() const { return !folder.empty(); }

    // The whole converted copy of `track` at `outputRate`, when one is kept.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& track, int outputRate) const;
    // Converts `track` whole and keeps it in place of older copies of the track. False when it
    // could not be read or written, or `stop` was asked for first: nothing is then kept.
    bool Store(const std::filesystem::path& track, int outputRate, std::stop_token stop) const;

private:
    // Empty when the track cannot be looked at.
    std::filesystem::path FileFor(const std::filesystem::path& track, int outputRate) const;
    void RemoveOlder(const std::filesystem::path& track, const std::filesystem::path& kept) const;

    std::filesystem::path folder;
};

}  // namespace sugarloop
