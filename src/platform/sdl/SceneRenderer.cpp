/*
 * Turns the world into a list of drawing commands and hands it to the composer, which reports
 * whether the picture changed. Draw pushes the background, the world sprites and then the UI, each
 * command paired with an optional function that fetches its texture later. KeepSeen runs those
 * functions from the top of the frame down, so hidden pictures are never fetched, and packs the
 * list before it is composed. The `changed` flag gathers the result over one or more Draw calls
 * until Present shows the frame and clears it.
 */
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UICanvas.h"
#include "platform/World.h"
#include "platform/sdl/SdlWindow.h"

namespace sugarloop {

namespace {
// Out-of-range values are clamped before scaling, so the cast cannot wrap; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

DrawCommand Tinted(DrawCommand::Kind kind, SDL_Texture* texture, const Color& c) {
    DrawCommand command;
    command.kind = kind;
    command.texture = texture;
    command.r = Channel(c.r), command.g = Channel(c.g), command.b = Channel(c.b), command.a = Channel(c.a);
    return command;
}

// Every frame asks each object what it shows: a comparison of types is cheaper than a cast, and
// the same for a class nothing can derive from.
template <typename T>
bool Is(const Component& component) {
    // typeid matches the exact class only; a derived class would be missed, so T must be final.
    static_assert(std::is_final_v<T>);
    return typeid(component) == typeid(T);
}

template <typename T>
const T* First(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (Is<T>(*c)) return static_cast<const T*>(c.get());
    }
    return nullptr;
}

// Rounds the size up whatever its sign: 0.2 gives 1 and -3.5 gives 4, so only a zero size gives 0.
int Pixels(float v) { return static_cast<int>(std::ceil(std::abs(v))); }

// Where the software renderer puts a picture of `width`×`height` turned by `degrees` clockwise
// about `centre`, relative to where it would stand upright: the box around its turned pixel centres.
PixelRect TurnedPlacement(int width, int height, double degrees, float centreX, float centreY) {
    // With y pointing down, this rotation is clockwise. A 4×2 picture turned by 90 about (2, 1)
    // has its corner pixel centres at x 1.5 to 2.5 and y -0.5 to 2.5, so the result is {1, -1, 2,
    // 4}: the same middle, with the sides swapped.
    const double radians = degrees * (std::numbers::pi / 180.0);
    const double sine = std::sin(radians), cosine = std::cos(radians);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const auto& [px, py] : {std::pair{0.5, 0.5}, {width - 0.5, 0.5}, {0.5, height - 0.5}, {width - 0.5, height - 0.5}}) {
        const double dx = px - centreX, dy = py - centreY;
        const double x = cosine * dx - sine * dy + centreX, y = sine * dx + cosine * dy + centreY;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    // An odd number of quarters swaps width and height. Comparing with 0 rather than 1 matters for
    // negative turns: -90 gives -1, and -1 % 2 is -1.
    const bool across = static_cast<int>(degrees / 90) % 2 != 0;
    return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), across ? height : width, across ? width : height};
}

// The whole pixels the renderer covers with a rectangle given in fractions: it cuts them off.
PixelRect Truncated(float x, float y, float width, float height) {
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}
}  // namespace

SceneRenderer::SceneRenderer(SdlWindow& window, const std::filesystem::path& spriteFolder,
                             const std::filesystem::path& fontFolder, const std::filesystem::path& displayFont)
    : renderer(window.Renderer()), sprites(renderer, spriteFolder), texts(renderer, fontFolder, displayFont), composer(renderer) {}

void SceneRenderer::Draw(World& world) {
    // Set before anything in this frame asks the cache for a texture.
    sprites.SetPictures(&world.pictures);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const Letterbox fit(w, h, UICanvas::Width(world), RectTransform::ReferenceHeight);
    const Rect content = fit.Content();
    const PixelRect clip{static_cast<int>(std::floor(content.x)), static_cast<int>(std::floor(content.y)),
                         static_cast<int>(std::ceil(content.width)), static_cast<int>(std::ceil(content.height))};
    commands.clear();
    fetches.clear();
    // The bottom command, filling the canvas area. It needs no texture, so its fetch is empty.
    DrawCommand background;
    background.target = clip;
    background.r = 40, background.g = 24, background.b = 60;
    Push(background, {});
    DrawSprites(world, fit);
    DrawUI(world, fit);
    // Has to come after the last Push, since it searches from the top of the frame, and before
    // Compose, since most commands have no texture until their fetch has run.
    KeepSeen(clip);
    // Only a window of another shape than the canvas shows the backdrop.
    const bool bars = clip.width < w || clip.height < h;
    composer.SetBackdrop(bars ? sprites.Get(backdropSprite, w, h) : nullptr);
    // Compose stands first so that `||` cannot skip it when `changed` is already set. The flag
    // stays set over several Draws until a Present.
    changed = composer.Compose(commands, clip) || changed;
    sprites.EndFrame();
    texts.EndFrame();
}

bool SceneRenderer::Present() {
    if (changed) SDL_RenderPresent(renderer);
    // Reports whether the frame was shown and clears the flag in one step, so a second call
    // without a new change returns false.
    return std::exchange(changed, false);
}

void SceneRenderer::Invalidate() {
    composer.Invalidate();
    // Set here as well, so that the next Present shows the frame even if composing reports no
    // change.
    changed = true;
}

void SceneRenderer::ForgetPictures() {
    // The frame on screen may still name the textures; none of it is reused after this.
    Invalidate();
    sprites.Clear();
}

void SceneRenderer::Push(const DrawCommand& command, Fetch fetch) {
    // Both lists grow together: fetches[i] belongs to commands[i], and KeepSeen relies on it.
    commands.push_back(command);
    fetches.push_back(std::move(fetch));
}

void SceneRenderer::KeepSeen(PixelRect content) {
    size_t first = 0;
    // Starts as true so that commands without a fetch count as ready.
    fetched.assign(commands.size(), true);
    for (size_t i = commands.size(); i-- > 0;) {
        // The fetch runs before Hides is asked, because it may still change the command's kind,
        // target and texture. A command whose fetch fails hides nothing, so the search goes on
        // below it.
        if (fetches[i]) fetched[i] = fetches[i](commands[i]);
        if (fetched[i] && commands[i].Hides(content)) {
            first = i;
            break;
        }
    }
    size_t kept = 0;
    // Packs the kept commands to the front in their order. With five commands where number 4 fails
    // and number 2 hides the rest, 2 and 3 move to places 0 and 1, and the fetches of 0 and 1
    // never ran. When nothing hides the area, `first` stays 0 and all fetched commands are kept.
    // `kept` never passes `i`, so nothing is overwritten before it is read.
    for (size_t i = first; i < commands.size(); ++i) {
        if (fetched[i]) commands[kept++] = commands[i];
    }
    commands.resize(kept);
}

void SceneRenderer::CollectSprites(const GameObject& object) {
    // An inactive object hides its whole subtree: none of it is looked at.
    if (!object.activeSelf()) return;
    for (const auto& c : object.Components()) {
        if (!Is<SpriteRenderer>(*c)) continue;
        const auto& sprite = static_cast<const SpriteRenderer&>(*c);
        // Raw pointers into the world's components, used again only within the same DrawSprites
        // call, which empties the list first.
        if (sprite.enabled && !sprite.sprite.empty() && sprite.color.a > 0) visible.push_back(&sprite);
    }
    for (const GameObject* child : object.Children()) CollectSprites(*child);
}

void SceneRenderer::DrawSprites(World& world, const Letterbox& fit) {
    const Camera* camera = world.MainCamera();
    // Without a camera no sprites are drawn, but the UI still is.
    if (!camera) return;
    visible.clear();
    for (const GameObject* object : world.Objects()) {
        // Only roots are started from; children are reached through CollectSprites and would
        // otherwise be drawn twice. UI roots are left to DrawUI.
        if (!object->Parent() && !UICanvas::IsUI(*object)) CollectSprites(*object);
    }
    // Pictures of equal order keep the order their objects were made in.
    std::stable_sort(visible.begin(), visible.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Two sprites of one object still compare equal here; the stable sort leaves them in
        // component order.
        return a->gameObject().CreationOrder() < b->gameObject().CreationOrder();
    });
    // Canvas units per world unit. With 100 pixels per unit on a screen half the reference height,
    // this is 200; the letterbox scale then turns it into window pixels.
    const float unit = camera->PixelsPerUnit() * RectTransform::ReferenceHeight / static_cast<float>(world.screenHeight);
    const Rect content = fit.Content();
    for (const SpriteRenderer* sprite : visible) {
        const GameObject& object = sprite->gameObject();
        const Vector3 scale = object.LossyScale();
        // A negative scale makes these negative. The sign is kept until the flip bits are worked
        // out below.
        const float w = sprite->width * scale.x * unit * fit.Scale();
        const float h = sprite->height * scale.y * unit * fit.Scale();
        if (Pixels(w) == 0 || Pixels(h) == 0) continue;
        const Vector3 centre = fit.ReferenceToWindow(UICanvas::ScreenToCanvas(world, camera->WorldToScreenPoint(object.Position())));
        // Half the diagonal covers the picture at any angle, so the test needs no rotation: a
        // 60×80 sprite reaches 50 from its centre.
        const float reach = std::hypot(w, h) / 2;
        if (centre.x + reach < content.x || centre.x - reach > content.Right() || centre.y + reach < content.y ||
            centre.y - reach > content.Bottom()) {
            continue;
        }
        const Rect dst{centre.x - std::abs(w) / 2, centre.y - std::abs(h) / 2, std::abs(w), std::abs(h)};
        const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        DrawSprite(*sprite, dst, flip, object.TotalRotation());
    }
}

void SceneRenderer::DrawSprite(const SpriteRenderer& sprite, Rect dst, int flip, float angle) {
    const int rasterWidth = Pixels(dst.width), rasterHeight = Pixels(dst.height);
    const PixelRect upright = Truncated(dst.x, dst.y, dst.width, dst.height);
    // The world turns counter-clockwise with y up; the screen's angles go clockwise.
    const double degrees = -static_cast<double>(angle);
    // The cast drops the fraction, so the comparison below holds for exact multiples of 90 only:
    // -180 gives -2 and matches, while 45 gives 0 against 0.5 and does not. Flipped sprites take
    // the general path at any angle.
    const int quarters = static_cast<int>(degrees / 90);
    const bool byQuarters = flip == 0 && quarters == degrees / 90;
    DrawCommand copy = Tinted(DrawCommand::Kind::Copy, nullptr, sprite.color);
    copy.target = upright;
    // The fetch keeps this pointer rather than a copy of the name. It runs in KeepSeen, within the
    // same Draw, so the component must stay alive and unmoved until then.
    const std::string* name = &sprite.sprite;
    if (byQuarters && quarters % 4 == 0) {
        // Whole turns are plain copies, for the renderer too.
        Push(copy, [this, name, rasterWidth, rasterHeight, upright](DrawCommand& c) {
            c.texture = sprites.Sized(*name, rasterWidth, rasterHeight, 1, upright.width, upright.height);
            return c.texture != nullptr;
        });
        return;
    }
    Push(copy, [this, name, rasterWidth, rasterHeight, upright, dst, degrees, quarters, byQuarters, flip](DrawCommand& c) {
        // The cache is given a quarter count from 0 to 3: an angle of 90 counter-clockwise is -90
        // here, so `quarters` is -1 and (-1 % 4 + 4) % 4 gives 3. When no turned texture comes
        // back, the general path below is used.
        if (byQuarters) {
            // Turned by quarters (the board's frame): the same picture every frame, turned once
            // and kept, where the software renderer would turn it anew for every copy.
            if (SDL_Texture* texture =
                    sprites.Turned(*name, rasterWidth, rasterHeight, upright.width, upright.height, (quarters % 4 + 4) % 4)) {
                // The placement is relative to the upright picture's corner, so `upright` is added
                // back to it.
                const PixelRect placed = TurnedPlacement(upright.width, upright.height, degrees, dst.width / 2, dst.height / 2);
                c.texture = texture;
                c.target = {upright.x + placed.x, upright.y + placed.y, placed.width, placed.height};
                return true;
            }
        }
        // The general path rewrites the copy into a turned command: the place is now `area`, in
        // fractions of a pixel, and the whole-pixel target is emptied.
        c.texture = sprites.Get(*name, rasterWidth, rasterHeight);
        c.kind = DrawCommand::Kind::Turned;
        c.target = {};
        c.area = dst;
        c.angle = static_cast<float>(degrees);
        c.flip = flip;
        return c.texture != nullptr;
    });
}

void SceneRenderer::DrawUI(World& world, const Letterbox& fit) {
    for (GameObject* object : UICanvas::DrawOrder(world)) {
        const auto* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        const Image* image = First<Image>(*object);
        const Text* text = First<Text>(*object);
        // A disabled component is treated as absent, so an object showing neither image nor text
        // is skipped before its area is worked out.
        if (image && !image->enabled) image = nullptr;
        if (text && !text->enabled) text = nullptr;
        if (!image && !text) continue;
        const Rect area = fit.ReferenceToWindow(rect->CanvasRect());
        const float scale = fit.Scale() * std::abs(rect->CanvasScale().y);
        // The image is pushed first, so an object's text lies on top of its own image.
        if (image) DrawImage(*image, area, scale);
        if (text) DrawText(*text, area, scale);
    }
}

void SceneRenderer::DrawImage(const Image& image, Rect area, float scale) {
    // Without a fill mode the amount is ignored and the whole picture is shown.
    const float fill = image.fill == Image::Fill::None ? 1 : std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || image.color.a <= 0 || area.width <= 0 || area.height <= 0) return;
    if (image.sprite.empty()) {
        // A plain rectangle of the colour (shades, bars); a radial fill is shown as its share of the width.
        DrawCommand rectangle = Tinted(DrawCommand::Kind::Fill, nullptr, image.color);
        rectangle.target = Truncated(area.x, area.y, area.width * fill, area.height);
        // Truncation can leave 0 pixels, as with a bar 0.4 wide; it is raised to 1 so that a fill
        // above zero stays visible.
        rectangle.target.width = std::max(rectangle.target.width, 1);
        rectangle.target.height = std::max(rectangle.target.height, 1);
        Push(rectangle, {});
        return;
    }
    const std::string* name = &image.sprite;
    const int rasterWidth = Pixels(area.width), rasterHeight = Pixels(area.height);
    // A radial image that is full needs no sector and goes on as a plain copy.
    if (image.fill == Image::Fill::Radial && fill < 1) {
        DrawCommand radial = Tinted(DrawCommand::Kind::Radial, nullptr, image.color);
        radial.area = area;
        radial.fill = fill;
        Push(radial, [this, name, rasterWidth, rasterHeight](DrawCommand& c) {
            c.texture = sprites.Get(*name, rasterWidth, rasterHeight);
            return c.texture != nullptr;
        });
        return;
    }
    DrawCommand copy = Tinted(DrawCommand::Kind::Copy, nullptr, image.color);
    // Only the target shrinks with the fill; the raster size stays that of the whole area. An area
    // 200 wide at fill 0.25 asks for a raster 200 wide and a target 50 wide.
    copy.target = Truncated(area.x, area.y, area.width * fill, area.height);
    Push(copy, [this, name, rasterWidth, rasterHeight, fill, scale](DrawCommand& c) {
        // Frame art on a box of another shape keeps its corners and borders as they are.
        const NineSlice* slice = fill >= 1 ? sprites.SliceOf(*name) : nullptr;
        // Slices are looked up for whole pictures only, so a partly filled bar takes the Sized
        // path below.
        if (slice && !slice->Fits(c.target.width, c.target.height)) {
            c.texture = sprites.Sliced(*name, *slice, c.target.width, c.target.height, scale);
            return c.texture != nullptr;
        }
        c.texture = sprites.Sized(*name, rasterWidth, rasterHeight, fill, c.target.width, c.target.height);
        return c.texture != nullptr;
    });
}

void SceneRenderer::DrawText(const Text& text, Rect area, float scale) {
    if (text.color.a <= 0) return;
    DrawCommand copy;
    copy.kind = DrawCommand::Kind::Copy;
    // Only the alpha is taken from the text's colour here; the other channels keep the command's
    // defaults.
    copy.a = Channel(text.color.a);
    // The target is unknown until the label has been measured, so the fetch sets it along with the
    // texture. `text` is held by reference and must outlive this Draw's KeepSeen.
    Push(copy, [this, &text, area, scale](DrawCommand& c) { return PlaceLabel(text, area, scale, c); });
}

bool SceneRenderer::PlaceLabel(const Text& text, Rect area, float scale, DrawCommand& copy) {
    const TextCache::Label* label = texts.Get(text, scale, static_cast<int>(area.width), static_cast<int>(area.height));
    // With no label the command is dropped, like any other whose fetch returns false.
    if (!label) return false;
    float x = area.x, y = area.y;
    switch (text.horizontal) {
        case Text::Horizontal::Left: break;
        // An area 200 wide and a label 80 wide move x by 60. A label wider than its area gives a
        // negative shift and sticks out equally on both sides.
        case Text::Horizontal::Center: x += (area.width - label->width) / 2; break;
        case Text::Horizontal::Right: x += area.width - label->width; break;
    }
    switch (text.vertical) {
        case Text::Vertical::Top: break;
        case Text::Vertical::Middle: y += (area.height - label->height) / 2; break;
        case Text::Vertical::Bottom: y += area.height - label->height; break;
    }
    copy.texture = label->texture;
    // The size is the label's own, not the area's. The position is rounded to the nearest pixel,
    // unlike the pictures' truncated one.
    copy.target = {static_cast<int>(std::round(x)), static_cast<int>(std::round(y)), label->width, label->height};
    return true;
}

}  // namespace sugarloop
