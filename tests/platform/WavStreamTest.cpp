/*
 * Checks that WAV files are decoded to 16-bit samples at a requested output rate, and that
 * unusable files are refused with a reason. Each test writes its bytes to a scratch folder, then
 * either reads the whole clip at once or opens a stream and fills blocks from it. Failures are
 * reported through the shared error string.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/WavStream.h"
#include "services/ScratchFolder.h"
#include "support/WavBytes.h"

namespace sugarloop {
namespace {

class WavStreamTest : public testing::Test {
protected:
    // Starts SDL without any subsystem, so no audio device is opened.
    WavStreamTest() { SDL_Init(0); }
    ScratchFolder scratch;
    std::string error;
};

TEST_F(WavStreamTest, AClipAtTheOutputRateReadsBackSampleForSample) {
    // Includes both ends of the 16-bit range, where any scaling or rounding would show.
    const std::vector<int16_t> samples{0, 1200, -1200, 32767, -32768, 7};
    const auto read = WavStream::ReadAll(scratch.Write("clip.wav", WavBytes(44100, samples)), 44100, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, samples);
}

TEST_F(WavStreamTest, ALoopAtTheOutputRateComesRoundSampleForSample) {
    const auto file = scratch.Write("loop.wav", WavBytes(44100, {5, -6, 7, -8}));
    auto looped = WavStream::Open(file, 44100, true, error);
    ASSERT_TRUE(looped) << error;
    EXPECT_EQ(looped->Length(), 4u);
    // Ten is no multiple of the loop's four samples, so the first block stops two samples into the
    // third round. The second must carry on from there with 7, not start over.
    std::vector<int16_t> block(10);
    ASSERT_EQ(looped->Fill(block), block.size());
    EXPECT_EQ(block, (std::vector<int16_t>{5, -6, 7, -8, 5, -6, 7, -8, 5, -6}));
    ASSERT_EQ(looped->Fill(block), block.size());
    EXPECT_EQ(block, (std::vector<int16_t>{7, -8, 5, -6, 7, -8, 5, -6, 7, -8}));
}

TEST_F(WavStreamTest, MusicAtHalfTheRateComesOutTwiceAsLongAndALoopNeverEnds) {
    const std::vector<int16_t> tone(2205, 8000);
    const auto file = scratch.Write("music.wav", WavBytes(22050, tone));
    const auto once = WavStream::ReadAll(file, 44100, error);
    ASSERT_TRUE(once) << error;
    // 2205 samples at 22050 Hz last 0.1 s, which is 4410 samples at 44100 Hz. The level is checked
    // in the middle, away from the ends, and within 1% since resampling need not be exact.
    EXPECT_EQ(once->size(), 4410u);
    EXPECT_NEAR((*once)[once->size() / 2], 8000, 80);

    auto looped = WavStream::Open(file, 44100, true, error);
    ASSERT_TRUE(looped) << error;
    std::vector<int16_t> block(3000);
    // Five blocks make 15000 samples, more than three rounds of 4410, so several blocks have to
    // run across the seam and still come back full.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(looped->Fill(block), block.size()) << "block " << i;
}

TEST_F(WavStreamTest, DamagedFilesAreRefusedWithTheirReason) {
    const std::string good = WavBytes(44100, {1, 2, 3, 4});
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The last two cases cut at the data chunk: one drops it altogether, the other keeps its
    // 8-byte header (name and size) with no sample bytes after it.
    const std::vector<Case> cases{
        {"empty", "", "not a WAV file"},
        {"text", "hello, this is not a sound at all", "not a WAV file"},
        {"compressed", WavBytes(44100, {1, 2}, 2), "no 8- or 16-bit PCM"},
        {"no samples", good.substr(0, good.find("data")), "no format or no samples"},
        {"data cut to nothing", good.substr(0, good.find("data") + 8), "holds no samples"},
    };
    for (const Case& c : cases) {
        // Cleared so that a reason left by the previous case cannot pass for this one.
        error.clear();
        EXPECT_FALSE(WavStream::ReadAll(scratch.Write(std::string(c.name) + ".wav", c.bytes), 44100, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_FALSE(WavStream::ReadAll(scratch.Path() / "missing.wav", 44100, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(WavStreamTest, AFileCutShortPlaysTheWholeSamplesItHolds) {
    const std::string whole = WavBytes(44100, {100, 200, 300, 400});
    // Dropping one byte leaves 7 bytes of sample data: three whole 16-bit samples and an odd byte,
    // which must be ignored.
    const auto read = WavStream::ReadAll(scratch.Write("cut.wav", whole.substr(0, whole.size() - 1)), 44100, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, (std::vector<int16_t>{100, 200, 300}));
}

}  // namespace
}  // namespace sugarloop
