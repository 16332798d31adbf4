/*
 * Feeds short clips and a generated music source into a SoundMixer and compares exact output
 * samples, one block per Mixed() call. What has not been played yet carries over to the next call,
 * so the order of calls is part of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/sdl/SoundMixer.h"

namespace sugarloop {
namespace {

SoundMixer::Samples Clip(std::vector<int16_t> samples) { return std::make_shared<const std::vector<int16_t>>(std::move(samples)); }

// Filled with 99, which no test expects, so that a sample the mixer leaves unwritten shows up.
std::vector<int16_t> Mixed(SoundMixer& mixer, size_t count) {
    std::vector<int16_t> out(count, 99);
    mixer.Mix(out);
    return out;
}

TEST(SoundMixerTest, ClipsAddUpAtTheirVolumesAndClipAtSixteenBits) {
    SoundMixer mixer;
    ASSERT_TRUE(mixer.Play(Clip({1000, -1000, 30000, -30000}), SoundMixer::fullVolume));
    ASSERT_TRUE(mixer.Play(Clip({500, 500, 30000, -30000}), SoundMixer::fullVolume / 2));
    // At half volume 500 adds 250: 1000 + 250 = 1250. 30000 + 15000 = 45000 is held at 32767.
    EXPECT_EQ(Mixed(mixer, 6), (std::vector<int16_t>{1250, -750, 32767, -32768, 0, 0}));
    // Both clips have ended: their voices are silent and free again.
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>(3, 0)));
}

TEST(SoundMixerTest, AClipLongerThanABlockGoesOnInTheNextAndAFullMixerRefusesMore) {
    SoundMixer mixer;
    std::vector<int16_t> ramp(10);
    std::iota(ramp.begin(), ramp.end(), int16_t{1});
    ASSERT_TRUE(mixer.Play(Clip(ramp), SoundMixer::fullVolume));
    EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{5, 6, 7, 8}));
    // Starts at 1 because the ramp, with 9 and 10 still to play, holds one voice.
    for (int i = 1; i < SoundMixer::voiceCount; ++i) ASSERT_TRUE(mixer.Play(Clip({1}), SoundMixer::fullVolume)) << i;
    EXPECT_FALSE(mixer.Play(Clip({1}), SoundMixer::fullVolume));
    mixer.StopClips();
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>(2, 0)));
    EXPECT_TRUE(mixer.Play(Clip({1}), SoundMixer::fullVolume));
}

TEST(SoundMixerTest, MusicPlaysUnderTheClipsAtItsVolumeUntilItsSourceRunsDry) {
    SoundMixer mixer;
    int left = 5;
    mixer.PlayMusic([&](std::span<int16_t> out) {
        const size_t count = std::min<size_t>(out.size(), static_cast<size_t>(left));
        std::fill_n(out.begin(), count, int16_t{400});
        left -= static_cast<int>(count);
        return count;
    });
    mixer.SetMusicVolume(SoundMixer::fullVolume / 4);
    mixer.Play(Clip({10, 10}), SoundMixer::fullVolume);
    // 400 at a quarter volume is 100, plus 10 while the clip lasts. The source has five samples,
    // so the next block gets two and a zero.
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{110, 110, 100}));
    EXPECT_TRUE(mixer.MusicPlaying());
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{100, 100, 0}));
    EXPECT_FALSE(mixer.MusicPlaying());
}

}  // namespace
}  // namespace sugarloop
