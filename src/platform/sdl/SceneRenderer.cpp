#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void Tint(SDL_Texture* texture, const Color& c) {
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

int Pixels(float v) { return static_cast<int>(std::ceil(std::abs(v))); }
}  // namespace

SceneRenderer::SceneRenderer(SdlWindow& window, const std::filesystem::path& spriteFolder,
                             const std::filesystem::path& fontFolder)
    : renderer(window.Renderer()), sprites(renderer, spriteFolder), texts(renderer, fontFolder) {}

void SceneRenderer::Draw(World& world) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const Letterbox fit(w, h, RectTransform::ReferenceWidth, RectTransform::ReferenceHeight);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const Rect content = fit.Content();
    const SDL_Rect clip{static_cast<int>(std::floor(content.x)), static_cast<int>(std::floor(content.y)),
                        static_cast<int>(std::ceil(content.width)), static_cast<int>(std::ceil(content.height))};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_SetRenderDrawColor(renderer, 40, 24, 60, 255);
    SDL_RenderFillRect(renderer, &clip);
    DrawSprites(world, fit);
    DrawUI(world, fit);
    sprites.EndFrame();
    texts.EndFrame();
}

void SceneRenderer::Present() { SDL_RenderPresent(renderer); }

void SceneRenderer::DrawSprites(World& world, const Letterbox& fit) {
    const Camera* camera = world.MainCamera();
    if (!camera) return;
    std::vector<const SpriteRenderer*> visible;
    for (GameObject* object : world.Objects()) {
        if (!object->activeInHierarchy() || UICanvas::IsUI(*object)) continue;
        for (auto& c : object->Components()) {
            auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get());
            if (sprite && sprite->enabled && !sprite->sprite.empty() && sprite->color.a > 0) visible.push_back(sprite);
        }
    }
    // Stable, so pictures of equal order keep the order their objects were made in.
    std::stable_sort(visible.begin(), visible.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer : a->sortingOrder < b->sortingOrder;
    });
    const float unit = camera->PixelsPerUnit() * RectTransform::ReferenceHeight / static_cast<float>(world.screenHeight);
    const Rect content = fit.Content();
    for (const SpriteRenderer* sprite : visible) {
        const GameObject& object = sprite->gameObject();
        const Vector3 scale = object.LossyScale();
        const float w = sprite->width * scale.x * unit * fit.Scale();
        const float h = sprite->height * scale.y * unit * fit.Scale();
        if (Pixels(w) == 0 || Pixels(h) == 0) continue;
        const Vector3 centre = fit.ReferenceToWindow(UICanvas::ScreenToCanvas(world, camera->WorldToScreenPoint(object.Position())));
        const float reach = std::hypot(w, h) / 2;
        if (centre.x + reach < content.x || centre.x - reach > content.Right() || centre.y + reach < content.y ||
            centre.y - reach > content.Bottom()) {
            continue;
        }
        SDL_Texture* texture = sprites.Get(sprite->sprite, Pixels(w), Pixels(h));
        if (!texture) continue;
        Tint(texture, sprite->color);
        const SDL_FRect dst{centre.x - std::abs(w) / 2, centre.y - std::abs(h) / 2, std::abs(w), std::abs(h)};
        const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        const float angle = object.TotalRotation();
        if (angle == 0 && flip == 0) {
            // The plain copy: the software renderer turns every rotated copy into a new picture.
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        } else {
            // The world turns counter-clockwise with y up; the screen's angles go clockwise.
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
    }
}

void SceneRenderer::DrawUI(World& world, const Letterbox& fit) {
    for (GameObject* object : UICanvas::DrawOrder(world)) {
        const auto* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect area = fit.ReferenceToWindow(rect->CanvasRect());
        const float scale = fit.Scale() * std::abs(rect->CanvasScale().y);
        if (auto* image = object->GetComponent<Image>(); image && image->enabled) DrawImage(*image, area);
        if (auto* text = object->GetComponent<Text>(); text && text->enabled) DrawText(*text, area, scale);
    }
}

void SceneRenderer::DrawImage(const Image& image, Rect area) {
    const float fill = image.fill == Image::Fill::None ? 1 : std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || image.color.a <= 0 || area.width <= 0 || area.height <= 0) return;
    if (image.sprite.empty()) {
        // A plain rectangle of the colour (shades, bars); a radial fill is shown as its share of the width.
        SDL_SetRenderDrawColor(renderer, Channel(image.color.r), Channel(image.color.g), Channel(image.color.b),
                               Channel(image.color.a));
        const SDL_FRect dst{area.x, area.y, area.width * fill, area.height};
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    SDL_Texture* texture = sprites.Get(image.sprite, Pixels(area.width), Pixels(area.height));
    if (!texture) return;
    Tint(texture, image.color);
    if (image.fill == Image::Fill::Radial && fill < 1) {
        DrawRadial(texture, image, area);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * fill))), th};
    const SDL_FRect dst{area.x, area.y, area.width * fill, area.height};
    SDL_RenderCopyF(renderer, texture, &src, &dst);
}

void SceneRenderer::DrawRadial(SDL_Texture* texture, const Image& image, Rect area) {
    // A fan of triangles from the centre to the rectangle's edge, clockwise from twelve o'clock,
    // through every corner it passes so the shape stays exact.
    const float end = std::clamp(image.fillAmount, 0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
    std::vector<float> angles;
    for (float a = 0; a < end; a += std::numbers::pi_v<float> / 36) angles.push_back(a);
    const float corner = std::atan2(area.width, area.height);
    for (float c : {corner, std::numbers::pi_v<float> - corner, std::numbers::pi_v<float> + corner,
                    2 * std::numbers::pi_v<float> - corner}) {
        if (c < end) angles.push_back(c);
    }
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    const SDL_Color color{255, 255, 255, 255};
    const auto vertex = [&](float a) {
        const float dx = std::sin(a), dy = -std::cos(a);
        const float tx = std::abs(dx) > 1e-6f ? 0.5f / std::abs(dx) : 1e6f;
        const float ty = std::abs(dy) > 1e-6f ? 0.5f / std::abs(dy) : 1e6f;
        const float t = std::min(tx, ty);
        const float u = 0.5f + dx * t, v = 0.5f + dy * t;
        return SDL_Vertex{{area.x + u * area.width, area.y + v * area.height}, color, {u, v}};
    };
    const SDL_Vertex centre{{area.x + area.width / 2, area.y + area.height / 2}, color, {0.5f, 0.5f}};
    std::vector<SDL_Vertex> triangles;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(vertex(angles[i]));
        triangles.push_back(vertex(angles[i + 1]));
    }
    SDL_RenderGeometry(renderer, texture, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
}

void SceneRenderer::DrawText(const Text& text, Rect area, float scale) {
    if (text.color.a <= 0) return;
    const TextCache::Label* label = texts.Get(text, scale, static_cast<int>(area.width));
    if (!label) return;
    float x = area.x, y = area.y;
    switch (text.horizontal) {
        case Text::Horizontal::Left: break;
        case Text::Horizontal::Center: x += (area.width - label->width) / 2; break;
        case Text::Horizontal::Right: x += area.width - label->width; break;
    }
    switch (text.vertical) {
        case Text::Vertical::Top: break;
        case Text::Vertical::Middle: y += (area.height - label->height) / 2; break;
        case Text::Vertical::Bottom: y += area.height - label->height; break;
    }
    SDL_SetTextureColorMod(label->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(label->texture, Channel(text.color.a));
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(label->width), static_cast<float>(label->height)};
    SDL_RenderCopyF(renderer, label->texture, nullptr, &dst);
}

}  // namespace sugarloop
