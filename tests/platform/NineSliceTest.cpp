#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/NineSlice.h"

namespace sugarloop {
namespace {

std::string Svg(const std::string& attributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + "><rect width=\"10\" stroke-width=\"3\"/></svg>";
}

TEST(NineSliceTest, ReadsTheBorderTheArtDeclares) {
    struct Case {
        const char* attributes;
        bool sliced;
    };
    const Case cases[] = {
        {R"(width="620" height="620" viewBox="0 0 512 512" data-slice="60")", true},
        {R"(width="300" height="112" viewBox="0 0 256 96" data-slice="40 48 40 48")", true},
        {R"(width="64" height="64" data-slice="8")", true},                              // no viewBox: its own units
        {R"(width="620" height="620" viewBox="0 0 512 512")", false},                    // declares none
        {R"(width="64" height="64" data-slice="8 8")", false},                          // neither one nor four
        {R"(width="64" height="64" viewBox="0 0 16 16" data-slice="8")", false},         // the cuts meet
        {R"(height="64" viewBox="0 0 16 16" data-slice="2")", false},                    // no size on the canvas
        {R"(width="64" height="64" data-slice="-1")", false},
    };
    for (const Case& c : cases) EXPECT_EQ(NineSlice::Read(Svg(c.attributes)).has_value(), c.sliced) << c.attributes;
}

TEST(NineSliceTest, CornersKeepTheirSizeAndShrinkTogetherWhereTheyWouldMeet) {
    // 100 canvas units of art with a 20-unit border, two pixels per unit: 40-pixel corners.
    const auto slice = NineSlice::Read(Svg(R"(width="100" height="100" viewBox="0 0 50 50" data-slice="10")"));
    ASSERT_TRUE(slice);
    EXPECT_TRUE(slice->Fits(300, 300));
    EXPECT_FALSE(slice->Fits(200, 600));
    EXPECT_EQ(slice->RasterSize(200, 600, 2), (std::pair{200, 200}));
    const auto tall = slice->Parts(200, 200, 200, 600, 2);
    EXPECT_EQ(tall[0].second, (PixelRect{0, 0, 40, 40}));       // top left corner, as drawn
    EXPECT_EQ(tall[4].second, (PixelRect{40, 40, 120, 520}));    // the middle takes the rest
    EXPECT_EQ(tall[8].second, (PixelRect{160, 560, 40, 40}));    // bottom right corner
    EXPECT_EQ(tall[3].first, (PixelRect{0, 40, 40, 120}));       // the left edge, from the raster
    // A bar 50 pixels high: corners of 25, the art drawn smaller to match.
    EXPECT_EQ(slice->RasterSize(400, 50, 2), (std::pair{125, 125}));
    const auto bar = slice->Parts(125, 125, 400, 50, 2);
    EXPECT_EQ(bar[0].second, (PixelRect{0, 0, 25, 25}));
    EXPECT_TRUE(bar[4].second.Empty()) << "no middle row is left";
    EXPECT_EQ(bar[5].second, PixelRect{}) << "nor its right edge";
}

TEST(NineSliceTest, ATinyRasterStillFillsTheMiddleOfTheBox) {
    // Cut 4.5 of 10 from each side: in a raster 2 pixels across the cuts would meet.
    const auto slice = NineSlice::Read(Svg(R"(width="10" height="10" data-slice="4.5")"));
    ASSERT_TRUE(slice);
    const auto parts = slice->Parts(2, 2, 40, 10, 1);
    EXPECT_EQ(parts[1].second, (PixelRect{5, 0, 30, 5}));
    EXPECT_FALSE(parts[1].first.Empty()) << "the top edge is drawn from a column of the raster";
}

}  // namespace
}  // namespace sugarloop
