/*
 * Brings the kept frame up to date with a new list of drawing commands. Compose picks the
 * rectangles to draw again: the whole output after a change of size, content or backdrop,
 * otherwise the merged differences from `shown`. Paint clips to one rectangle, fills the part
 * outside the content, then runs the commands that can show inside, starting from the topmost one
 * that hides the rest. `shown` and the underlay carry over from one call to the next, so a caller
 * whose window lost its pixels must call Invalidate first.
 */
#include "platform/sdl/FrameComposer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/FrameDiff.h"

namespace sugarloop {

namespace {
// Past this many separate areas one pass over their union is cheaper.
constexpr size_t mostAreas = 64;

SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }
}  // namespace

// Must run while the renderer still exists, because destroying a renderer frees its textures too.
// The backdrop is left to whoever set it.
FrameComposer::~FrameComposer() {
    if (canvas) SDL_DestroyTexture(canvas);
}

// The kind of keeper is settled on the first call; a renderer whose info cannot be read counts as
// not software. A new size, or a missing canvas where one is needed, sets `whole`, since the new
// surface holds nothing of the last frame.
FrameComposer::Keeper FrameComposer::Keep(int width, int height) {
    if (keeper == Keeper::Unknown) {
        SDL_RendererInfo info;
        const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        keeper = software ? Keeper::Window : SDL_RenderTargetSupported(renderer) ? Keeper::Canvas : Keeper::Nothing;
    }
    if (keptWidth == width && keptHeight == height && (keeper != Keeper::Canvas || canvas)) return keeper;
    keptWidth = width;
    keptHeight = height;
    whole = true;
    if (keeper != Keeper::Canvas) return keeper;
    if (canvas) SDL_DestroyTexture(canvas);
    // The window's own pixel format, so blending into the canvas is what it is on screen.
    const Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer));
    canvas = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas) canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas) {
        spdlog::info("the renderer cannot draw into textures ({}); every frame is drawn whole", SDL_GetError());
        keeper = Keeper::Nothing;
        return keeper;
    }
    // Copying the canvas to the window must replace the pixels there, not blend with them.
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    return keeper;
}

bool FrameComposer::Compose(std::vector<DrawCommand>& commands, PixelRect content) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const PixelRect output{0, 0, width, height};
    const Keeper keep = Keep(width, height);
    areas.clear();
    // With Keeper::Nothing this branch is taken each time, so Compose then returns true even for
    // an unchanged frame.
    if (whole || keep == Keeper::Nothing || content != shownContent) {
        areas.push_back(output);
        underlay.Drop();
    } else if (const auto [before, now] = std::mismatch(shown.begin(), shown.end(), commands.begin(), commands.end());
               before != shown.end() || now != commands.end()) {
        // A still frame, the common case, is told apart in one pass and costs nothing more.
        areas = FrameDiff::Merge(FrameDiff::Changes(shown, commands), mostAreas);
        // The number of leading commands equal to last frame's: if the first difference is the
        // seventh command, this is 6.
        underlay.Note(static_cast<size_t>(now - commands.begin()));
    }
    whole = false;
    shownContent = content;
    if (keep == Keeper::Canvas) SDL_SetRenderTarget(renderer, canvas);
    // Commands may reach past the output, so their areas are cut to it.
    for (const PixelRect& area : areas) Paint(area.Intersection(output), content, commands, keep == Keeper::Window);
    if (const size_t steady = underlay.Due(); keep == Keeper::Window && steady > 0 && underlay.Begin(width, height)) {
        // What it holds already lies under the commands it takes in.
        const size_t held = underlay.Held();
        // With 4 commands held and 10 steady, this runs commands 4 to 9. The area equals the
        // content, so no bars are drawn, and nothing is copied from the underlay because it is
        // what is being extended.
        Paint(content, content, std::span(commands).subspan(held, steady - held), false);
        underlay.Made(steady);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (keep == Keeper::Canvas) {
        SDL_SetRenderTarget(renderer, nullptr);
        // Every frame, so the window's back buffer always holds the frame, whatever the
        // renderer did with it when presenting.
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
    }
    // From here `shown` is what the next frame is compared with, and the caller's vector holds the
    // older commands.
    shown.swap(commands);
    return !areas.empty();
}

void FrameComposer::Paint(PixelRect area, PixelRect content, std::span<const DrawCommand> commands, bool fromUnderlay) {
    if (area.Empty()) return;
    const PixelRect inside = area.Intersection(content);
    if (inside != area) {
        // The bars beside the canvas: the strips of the area above, below, left and right of it.
        const SDL_Rect clip = ToSdl(area);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        if (inside.Empty()) {
            if (!backdrop || SDL_RenderCopy(renderer, backdrop, &clip, &clip) != 0) SDL_RenderFillRect(renderer, &clip);
        } else {
            // For an area 100 by 50 at the origin and content from x 10 to 90 of the same height,
            // the first two strips have height 0 and are skipped; the others cover x 0 to 10 and
            // 90 to 100.
            const SDL_Rect bars[] = {{area.x, area.y, area.width, inside.y - area.y},
                                     {area.x, inside.Bottom(), area.width, area.Bottom() - inside.Bottom()},
                                     {area.x, inside.y, inside.x - area.x, inside.height},
                                     {inside.Right(), inside.y, area.Right() - inside.Right(), inside.height}};
            for (const SDL_Rect& bar : bars) {
                if (bar.w <= 0 || bar.h <= 0) continue;
                // Source and destination are the same rectangle because the backdrop has the
                // window's size. Without one, or when the copy fails, the bar is filled black.
                if (!backdrop || SDL_RenderCopy(renderer, backdrop, &bar, &bar) != 0) SDL_RenderFillRect(renderer, &bar);
            }
        }
    }
    if (inside.Empty()) return;
    const SDL_Rect insideClip = ToSdl(inside);
    SDL_RenderSetClipRect(renderer, &insideClip);
    const size_t held = fromUnderlay ? underlay.Held() : 0;
    const size_t first = FirstSeen(inside, commands, held);
    // When `first` is above `held`, an opaque command covers the whole area and the underlay would
    // not show. When it equals `held`, the underlay supplies what the skipped commands drew.
    if (held > 0 && first == held) underlay.CopyTo(inside);
    for (size_t i = first; i < commands.size(); ++i) {
        if (commands[i].Bounds().Overlaps(inside)) Run(commands[i]);
    }
}

size_t FrameComposer::FirstSeen(PixelRect area, std::span<const DrawCommand> commands, size_t lowest) {
    // Under the last command that covers the whole area with opaque pixels nothing shows.
    for (size_t i = commands.size(); i-- > lowest;) {
        if (commands[i].Hides(area)) return i;
    }
    return lowest;
}

void FrameComposer::Run(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Fill: {
            // Blending an opaque colour gives the colour itself, at many times the cost.
            SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            const SDL_Rect rect = ToSdl(c.target);
            SDL_RenderFillRect(renderer, &rect);
            return;
        }
        case DrawCommand::Kind::Copy: {
            // Tint and alpha stay set on the texture, which other commands may share, so they are
            // set again before each copy.
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            const SDL_Rect rect = ToSdl(c.target);
            SDL_RenderCopy(renderer, c.texture, nullptr, &rect);
            return;
        }
        case DrawCommand::Kind::Turned: {
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(c.texture, c.a);
            const SDL_FRect rect{c.area.x, c.area.y, c.area.width, c.area.height};
            // A null centre turns the picture about the middle of `rect`.
            SDL_RenderCopyExF(renderer, c.texture, nullptr, &rect, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
            return;
        }
        case DrawCommand::Kind::Radial:
            RunRadial(c);
            return;
    }
}

void FrameComposer::RunRadial(const DrawCommand& c) {
    // A fan of triangles from the centre to the rectangle's edge, clockwise from twelve o'clock,
    // through every corner it passes so the shape stays exact.
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    const Rect& area = c.area;
    const float end = c.fill * 2 * std::numbers::pi_v<float>;
    std::vector<float> angles;
    // Steps of 5 degrees; a `fill` of 0.25 ends the sweep at 90.
    for (float a = 0; a < end; a += std::numbers::pi_v<float> / 36) angles.push_back(a);
    const float corner = std::atan2(area.width, area.height);
    for (float k : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                    2 * std::numbers::pi_v<float> - corner}) {
        // Corners beyond the sweep are left out: at a `fill` of 0.5 the last two, both past half a
        // turn, are dropped.
        if (k < end) angles.push_back(k);
    }
    angles.push_back(end);
    // Neighbouring angles become triangles below, so the corners added after the steps must be
    // sorted in among them. Equal angles give a triangle without area.
    std::sort(angles.begin(), angles.end());
    const SDL_Color color{255, 255, 255, 255};
    const auto vertex = [&](float a) {
        const float dx = std::sin(a), dy = -std::cos(a);
        const float tx = std::abs(dx) > 1e-6f ? 0.5f / std::abs(dx) : 1e6f;
        const float ty = std::abs(dy) > 1e-6f ? 0.5f / std::abs(dy) : 1e6f;
        // The smaller factor stops the ray at the first edge of the unit square it meets. At angle
        // 0, `dy` is -1 and t is 0.5, giving (0.5, 0), the middle of the top edge; at 45 degrees t
        // is about 0.707, giving the corner (1, 0). The limit of 1e6 avoids dividing by zero.
        const float t = std::min(tx, ty);
        const float u = 0.5f + dx * t, v = 0.5f + dy * t;
        // The same u and v give the place and the texture point, so the picture stays still while
        // the share grows.
        return SDL_Vertex{{area.x + u * area.width, area.y + v * area.height}, color, {u, v}};
    };
    const SDL_Vertex centre{{area.x + area.width / 2, area.y + area.height / 2}, color, {0.5f, 0.5f}};
    std::vector<SDL_Vertex> triangles;
    // A `fill` of 0 leaves a single angle and so no triangles.
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(vertex(angles[i]));
        triangles.push_back(vertex(angles[i + 1]));
    }
    SDL_RenderGeometry(renderer, c.texture, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
}

}  // namespace sugarloop
