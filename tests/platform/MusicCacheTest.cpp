/*
 * Checks that a track converted once to the output's rate and kept on disk sounds the same as one
 * converted while it plays. The tests write small WAV files into a scratch folder, have the cache
 * store a copy and ask Find whether a usable one exists for that track and rate. Looped then plays
 * both through WavStream so that their samples can be compared. Other tests change the track,
 * damage the copy or prevent the store, and expect Find or Store to say so.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/sdl/MusicCache.h"
#include "platform/sdl/WavStream.h"
#include "services/ScratchFolder.h"
#include "support/WavBytes.h"

namespace sugarloop {
namespace {

// Tracks are written at half of this, 22050, so 3000 source samples become 6000 at the output.
constexpr int outputRate = 44100;

class MusicCacheTest : public testing::Test {
protected:
    MusicCacheTest() { SDL_Init(0); }

    // A tune at half the output's rate whose end runs on into its start, as a loop does.
    std::filesystem::path Track(const std::string& name, size_t samples = 3000, double pitch = 0.05) const {
        std::vector<int16_t> tune(samples);
        for (size_t i = 0; i < samples; ++i) {
            const auto t = static_cast<double>(i);
            // The two amplitudes add up to at most 12000, well inside the range of int16_t, so the
            // cast cannot overflow.
            tune[i] = static_cast<int16_t>(std::lround(9000 * std::sin(pitch * t) + 3000 * std::sin(0.9 * t)));
        }
        return scratch.Write(name + ".wav", WavBytes(outputRate / 2, tune));
    }
    // `count` samples of `file` played as a loop at the output's rate.
    std::vector<int16_t> Looped(const std::filesystem::path& file, size_t count) {
        std::optional<WavStream> stream = WavStream::Open(file, outputRate, true, error);
        EXPECT_TRUE(stream) << error;
        std::vector<int16_t> samples(count);
        // EXPECT_TRUE does not end the function, so a stream that failed to open must not be
        // dereferenced; the result is then all zeros.
        if (stream) {
            EXPECT_EQ(stream->Fill(samples), count);
        }
        return samples;
    }
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        std::error_code absent;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception, so this can be called when nothing was ever stored.
        for (const auto& entry : std::filesystem::directory_iterator(folder, absent)) files.push_back(entry.path());
        return files;
    }

    // Order matters: folder is built from scratch and cache from folder, so a member moved up
    // would read one not yet constructed.
    ScratchFolder scratch;
    std::filesystem::path folder = scratch.Path() / "music";
    MusicCache cache{folder};
    std::string error;
};

TEST_F(MusicCacheTest, AKeptCopyPlaysWhatConvertingAsItPlaysGivesEveryTimeRound) {
    const std::filesystem::path track = Track("theme");
    EXPECT_FALSE(cache.Find(track, outputRate));
    ASSERT_TRUE(cache.Store(track, outputRate, {}));
    const std::optional<std::filesystem::path> copy = cache.Find(track, outputRate);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent_path(), folder);
    EXPECT_FALSE(cache.Find(track, 48000)) << "another rate";

    // The second and third time round of the converted loop, seam included, against the copy
    // looped twice.
    const size_t length = 6000;
    // 18000 samples are read and the first 6000 dropped, which leaves 12000 to match two rounds of
    // the copy.
    const std::vector<int16_t> converted = Looped(track, 3 * length);
    EXPECT_EQ(Looped(*copy, 2 * length), std::vector<int16_t>(converted.begin() + length, converted.end()));
}

TEST_F(MusicCacheTest, ChangedMusicIsConvertedAnewInPlaceOfItsOldCopy) {
    const std::filesystem::path track = Track("theme");
    ASSERT_TRUE(cache.Store(track, outputRate, {}));
    ASSERT_TRUE(cache.Store(Track("theme-2"), outputRate, {}));
    Track("theme", 2000, 0.08);
    EXPECT_FALSE(cache.Find(track, outputRate));
    ASSERT_TRUE(cache.Store(track, outputRate, {}));
    const std::optional<std::filesystem::path> copy = cache.Find(track, outputRate);
    ASSERT_TRUE(copy);
    // The new track has 2000 samples, 4000 at the output, so this is two rounds and the second is
    // compared.
    const std::vector<int16_t> converted = Looped(track, 8000);
    EXPECT_EQ(Looped(*copy, 4000), std::vector<int16_t>(converted.begin() + 4000, converted.end()));
    EXPECT_EQ(Files().size(), 2u) << "the old copy is gone, the other track's stays";
    EXPECT_TRUE(cache.Find(scratch.Path() / "theme-2.wav", outputRate));
}

TEST_F(MusicCacheTest, ADamagedCopyIsIgnoredAndReplacedByTheNextStore) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> spoil;
    } cases[] = {
        {"truncated", [](const auto& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 3); }},
        {"cut to its header", [](const auto& file) { std::filesystem::resize_file(file, 44); }},
        {"of another rate",
         [](const auto& file) {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             // Byte 24 of a plain WAV header is where the four-byte sample rate stands, so the
             // copy now claims 22050 while its length is unchanged.
             f.seekp(24);
             f.write(LittleEndian(22050, 4).data(), 4);
         }},
        {"empty", [](const auto& file) { std::ofstream(file, std::ios::trunc); }},
        {"unreadable", [](const auto& file) { std::filesystem::remove(file), std::filesystem::create_directory(file); }},
    };
    const std::filesystem::path track = Track("theme");
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(cache.Store(track, outputRate, {}));
        ASSERT_EQ(Files().size(), 1u);
        c.spoil(Files().front());
        EXPECT_FALSE(cache.Find(track, outputRate)) << c.what;
        // In the last case a directory stands where the copy was, and the cache is not asked to
        // replace that.
        if (std::filesystem::is_directory(Files().front())) continue;
        ASSERT_TRUE(cache.Store(track, outputRate, {})) << c.what;
        EXPECT_TRUE(cache.Find(track, outputRate)) << c.what;
    }
}

TEST_F(MusicCacheTest, NothingIsKeptWhereItCannotBeWrittenOrWhenStoppedOrFromAFileThatIsNoMusic) {
    const std::filesystem::path track = Track("theme");
    // A file where the folder should be: nothing can be made under it, not even by root.
    std::ofstream(scratch.Path() / "blocked") << "x";
    const MusicCache blocked(scratch.Path() / "blocked" / "music");
    EXPECT_FALSE(blocked.Store(track, outputRate, {}));
    EXPECT_FALSE(blocked.Find(track, outputRate));
    EXPECT_FALSE(MusicCache({}).Store(track, outputRate, {}));

    std::stop_source quitting;
    quitting.request_stop();
    EXPECT_FALSE(cache.Store(track, outputRate, quitting.get_token()));
    EXPECT_FALSE(cache.Store(scratch.Write("noise.wav", "not a sound"), outputRate, {}));
    EXPECT_FALSE(cache.Store(scratch.Path() / "missing.wav", outputRate, {}));
    EXPECT_TRUE(Files().empty()) << "no half-made copy is left behind";
}

}  // namespace
}  // namespace sugarloop
