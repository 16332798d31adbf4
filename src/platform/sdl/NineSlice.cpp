/*
 * Reads the cut lines from an SVG's root tag, then works out how a raster of that art covers a
 * box. Three units meet here: viewBox units for the border, canvas units for width and height, and
 * window pixels for rasters and boxes. RasterSize and Parts both take their scale from
 * CornerScale, so they must be given the same box and pixelsPerUnit for corners to be copied one
 * to one.
 */
#include "platform/sdl/NineSlice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace sugarloop {

namespace {
// The numbers of an attribute of the tag, as many as it holds; empty when it is missing.
std::vector<float> Numbers(std::string_view tag, std::string_view attribute) {
    size_t start = 0;
    // Goes on past matches inside longer names until one stands after a space and before an equals
    // sign and quote.
    for (;; start += attribute.size()) {
        start = tag.find(attribute, start);
        if (start == std::string_view::npos) return {};
        // The attribute itself, not one whose name ends in it (stroke-width).
        if (start > 0 && tag[start - 1] == ' ' && tag.substr(start + attribute.size()).starts_with("=\"")) break;
    }
    const size_t from = start + attribute.size() + 2, end = tag.find('"', from);
    if (end == std::string_view::npos) return {};
    std::string value(tag.substr(from, end - from));
    std::replace(value.begin(), value.end(), ',', ' ');
    std::vector<float> numbers;
    const char* at = value.c_str();
    // strtof leaves next at its start when it finds no number, which ends the loop; "12px" gives
    // 12 and stops at the letters.
    for (char* next = nullptr;; at = next) {
        const float number = std::strtof(at, &next);
        if (next == at) break;
        numbers.push_back(number);
    }
    return numbers;
}

// Cuts `length` pixels at `low` and `high` from the start and end, and the middle between them.
std::array<std::pair<int, int>, 3> Bands(int length, int low, int high) {
    // Each pair is a start and a length: 100 pixels cut at 20 and 30 give 0 and 20, 20 and 50, 70
    // and 30. The middle's length can be zero or less when the cuts meet.
    return {{{0, low}, {low, length - low - high}, {length - high, high}}};
}
}  // namespace

std::optional<NineSlice> NineSlice::Read(std::string_view svg) {
    const size_t open = svg.find("<svg");
    const size_t close = open == std::string_view::npos ? open : svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(open, close - open);
    const std::vector<float> slice = Numbers(tag, "data-slice"), width = Numbers(tag, "width"),
                             height = Numbers(tag, "height"), view = Numbers(tag, "viewBox");
    if ((slice.size() != 1 && slice.size() != 4) || width.size() != 1 || height.size() != 1 || width[0] <= 0 || height[0] <= 0) {
        return std::nullopt;
    }
    // Without a full viewBox, one viewBox unit is one canvas unit.
    const float viewWidth = view.size() == 4 ? view[2] : width[0], viewHeight = view.size() == 4 ? view[3] : height[0];
    std::array<float, 4> border{};
    for (size_t i = 0; i < border.size(); ++i) border[i] = slice[slice.size() == 1 ? 0 : i];
    // The sums must be strictly smaller than the view, so some middle is left to stretch.
    const bool inside = std::all_of(border.begin(), border.end(), [](float b) { return b >= 0; }) &&
                        border[1] + border[3] < viewWidth && border[0] + border[2] < viewHeight;
    if (viewWidth <= 0 || viewHeight <= 0 || !inside) return std::nullopt;
    return NineSlice(width[0], height[0], viewWidth, viewHeight, border);
}

bool NineSlice::Fits(int boxWidth, int boxHeight) const {
    const float aspect = width / height;
    // Either side may be a pixel off, since box sizes are rounded: art of 200 by 100 fits a box of
    // 101 by 50, as 50 times 2 is 100.
    return std::abs(static_cast<float>(boxWidth) - static_cast<float>(boxHeight) * aspect) <= 1 ||
           std::abs(static_cast<float>(boxHeight) - static_cast<float>(boxWidth) / aspect) <= 1;
}

float NineSlice::CornerScale(int boxWidth, int boxHeight, float pixelsPerUnit) const {
    // The left and right borders together, taken from viewBox units through canvas units to window
    // pixels.
    const float across = (border[1] + border[3]) * width / viewWidth * pixelsPerUnit;
    const float down = (border[0] + border[2]) * height / viewHeight * pixelsPerUnit;
    float scale = pixelsPerUnit;
    // Borders 40 pixels wide in a box of 30 bring the scale to three quarters. The smaller of the
    // two limits holds for both directions, which keeps the corners round.
    if (across > static_cast<float>(boxWidth)) scale = std::min(scale, pixelsPerUnit * static_cast<float>(boxWidth) / across);
    if (down > static_cast<float>(boxHeight)) scale = std::min(scale, pixelsPerUnit * static_cast<float>(boxHeight) / down);
    return scale;
}

std::pair<int, int> NineSlice::RasterSize(int boxWidth, int boxHeight, float pixelsPerUnit) const {
    const float scale = CornerScale(boxWidth, boxHeight, pixelsPerUnit);
    return {std::max(1, static_cast<int>(std::lround(width * scale))), std::max(1, static_cast<int>(std::lround(height * scale)))};
}

std::array<NineSlice::Part, 9> NineSlice::Parts(int rasterWidth, int rasterHeight, int boxWidth, int boxHeight,
                                                float pixelsPerUnit) const {
    const auto cut = [](float border, float units) { return static_cast<int>(std::lround(border * units)); };
    // Raster pixels per viewBox unit, taken from the raster's real size, so rounding in RasterSize
    // does not shift the cuts.
    const float rasterX = static_cast<float>(rasterWidth) / viewWidth, rasterY = static_cast<float>(rasterHeight) / viewHeight;
    // Where a small raster's cuts meet, its middle is the pixel at the seam, so no part goes blank.
    const auto source = [](int length, int low, int high) {
        auto bands = Bands(length, low, high);
        if (bands[1].second <= 0) bands[1] = {std::clamp(low, 0, length - 1), 1};
        return bands;
    };
    const auto columns = source(rasterWidth, cut(border[3], rasterX), cut(border[1], rasterX));
    const auto rows = source(rasterHeight, cut(border[0], rasterY), cut(border[2], rasterY));
    const float scale = CornerScale(boxWidth, boxHeight, pixelsPerUnit);
    const float boxX = width / viewWidth * scale, boxY = height / viewHeight * scale;
    // Rounding could make two borders overlap by a pixel, so the first gets at most half and the
    // second what remains. In a box 5 wide with borders of 2.5, both round to 3; left becomes 2,
    // right 3 and the middle 0.
    const int left = std::min(boxWidth / 2, cut(border[3], boxX)), right = std::min(boxWidth - left, cut(border[1], boxX)),
              top = std::min(boxHeight / 2, cut(border[0], boxY)), bottom = std::min(boxHeight - top, cut(border[2], boxY));
    const auto across = Bands(boxWidth, left, right), down = Bands(boxHeight, top, bottom);
    std::array<Part, 9> parts;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const PixelRect source{columns[column].first, rows[row].first, columns[column].second, rows[row].second};
            const PixelRect target{across[column].first, down[row].first, across[column].second, down[row].second};
            // Both rectangles are emptied when either is, so a caller may test just one of them.
            parts[row * 3 + column] = source.Empty() || target.Empty() ? Part{} : Part{source, target};
        }
    }
    return parts;
}

}  // namespace sugarloop
