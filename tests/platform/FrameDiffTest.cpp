#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/FrameDiff.h"

namespace sugarloop {
namespace {

// Commands told apart by their texture; the pointers are never followed.
SDL_Texture* Picture(int n) { return reinterpret_cast<SDL_Texture*>(static_cast<uintptr_t>(0x1000 * n)); }

DrawCommand Copy(int picture, PixelRect at) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.texture = Picture(picture);
    c.target = at;
    return c;
}

constexpr PixelRect a{0, 0, 10, 10}, b{5, 5, 10, 10}, c{40, 40, 8, 8}, moved{1, 0, 10, 10};

// Every pixel of `want` lies in one of `got`.
bool Covers(const std::vector<PixelRect>& got, const PixelRect& want) {
    for (int y = want.y; y < want.Bottom(); ++y) {
        for (int x = want.x; x < want.Right(); ++x) {
            const PixelRect pixel{x, y, 1, 1};
            if (std::none_of(got.begin(), got.end(), [&](const PixelRect& r) { return r.Overlaps(pixel); })) return false;
        }
    }
    return true;
}

long long Area(const std::vector<PixelRect>& rects) {
    long long sum = 0;
    for (const PixelRect& r : rects) sum += static_cast<long long>(r.width) * r.height;
    return sum;
}

struct DiffCase {
    const char* name;
    std::vector<DrawCommand> before, after;
    // What must be drawn again, and no more pixels than these hold.
    std::vector<PixelRect> redrawn;
};

class FrameDiffChanges : public testing::TestWithParam<DiffCase> {};

TEST_P(FrameDiffChanges, CoverWhatChangedAndNoMore) {
    const DiffCase& d = GetParam();
    const std::vector<PixelRect> got = FrameDiff::Merge(FrameDiff::Changes(d.before, d.after), 10);
    for (const PixelRect& r : d.redrawn) EXPECT_TRUE(Covers(got, r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
    EXPECT_LE(Area(got), Area(d.redrawn));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDiffChanges,
    testing::Values(DiffCase{"same frame", {Copy(1, a), Copy(2, b)}, {Copy(1, a), Copy(2, b)}, {}},
                    DiffCase{"moved by a pixel", {Copy(1, a), Copy(2, c)}, {Copy(1, moved), Copy(2, c)}, {a, moved}},
                    DiffCase{"appeared", {Copy(1, a)}, {Copy(1, a), Copy(2, c)}, {c}},
                    DiffCase{"went away", {Copy(1, a), Copy(2, c)}, {Copy(1, a)}, {c}},
                    DiffCase{"other picture", {Copy(1, c)}, {Copy(3, c)}, {c}},
                    // Both still drawn, one now over the other: where they overlap changes.
                    DiffCase{"order swapped", {Copy(1, a), Copy(2, b)}, {Copy(2, b), Copy(1, a)}, {a}},
                    DiffCase{"one of two twins gone", {Copy(1, c), Copy(1, c)}, {Copy(1, c)}, {c}},
                    DiffCase{"faded", {Copy(1, a)}, {[] { DrawCommand f = Copy(1, a); f.a = 128; return f; }()}, {a}}),
    [](const testing::TestParamInfo<DiffCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(FrameDiffMerge, JoinsOnlyWhereTheUnionIsNoLarger) {
    // Two halves of one square join; a far corner stays apart.
    const auto merged = FrameDiff::Merge({{0, 0, 10, 10}, {0, 5, 10, 10}, {100, 100, 5, 5}}, 10);
    ASSERT_EQ(2u, merged.size());
    EXPECT_TRUE(std::count(merged.begin(), merged.end(), PixelRect{0, 0, 10, 15}) == 1);
    // Diagonal neighbours touching at a corner would cost twice their pixels as one.
    EXPECT_EQ(2u, FrameDiff::Merge({{0, 0, 10, 10}, {9, 9, 10, 10}}, 10).size());
}

TEST(FrameDiffMerge, TooManyBecomeTheirUnion) {
    std::vector<PixelRect> spread;
    for (int i = 0; i < 5; ++i) spread.push_back({i * 20, i * 10, 4, 4});
    EXPECT_EQ(5u, FrameDiff::Merge(spread, 5).size());
    const auto one = FrameDiff::Merge(spread, 4);
    ASSERT_EQ(1u, one.size());
    EXPECT_EQ((PixelRect{0, 0, 84, 44}), one.front());
}

}  // namespace
}  // namespace sugarloop
