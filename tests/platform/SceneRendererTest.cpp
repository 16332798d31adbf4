#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <SDL.h>
#include <unistd.h>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace sugarloop {
namespace {

using Rgb = std::array<int, 3>;

// Draws into SDL's window-less video driver, with one-colour sprites, and reads pixels back.
class SceneRendererTest : public testing::Test {
protected:
    SceneRendererTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        folder = std::filesystem::temp_directory_path() / ("sugarloop-sprites-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        for (auto [name, fill] : {std::pair{"red", "#ff0000"}, {"green", "#00ff00"}, {"blue", "#0000ff"}}) {
            std::ofstream(folder / (std::string(name) + ".svg"))
                << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
                << "<rect width=\"16\" height=\"16\" fill=\"" << fill << "\"/></svg>";
        }
        GameObject& eye = world.CreateObject("Main Camera");
        eye.localPosition = {0, 0, -10};
        // 100 reference pixels per world unit.
        eye.AddComponent<Camera>().orthographicSize = 6.4f;
    }
    ~SceneRendererTest() override { std::filesystem::remove_all(folder); }

    void Open(int width, int height) {
        window = std::make_unique<SdlWindow>("test", width, height);
        renderer = std::make_unique<SceneRenderer>(*window, folder);
    }

    SpriteRenderer& Sprite(const char* sprite, Vector3 at, int layer, int order) {
        GameObject& object = world.CreateObject(sprite);
        object.localPosition = at;
        auto& picture = object.AddComponent<SpriteRenderer>(sprite, order);
        picture.sortingLayer = layer;
        picture.width = picture.height = 2;
        return picture;
    }

    Rgb Pixel(int x, int y) const {
        Uint8 rgba[4] = {};
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(window->Renderer(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return {rgba[0], rgba[1], rgba[2]};
    }

    World world;
    std::filesystem::path folder;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
};

constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};

TEST_F(SceneRendererTest, SortingLayerComesBeforeSortingOrder) {
    // Half the reference size: 50 window pixels per world unit, the world origin at (180, 320).
    Open(360, 640);
    Sprite("blue", {-1, 0}, 0, 10);
    Sprite("green", {1, 0}, 0, 11);
    Sprite("blue", {1.5f, 1}, 0, 12);
    Sprite("red", {0, 0}, 1, 0).width = 1;
    world.render = [this](World& w) { renderer->Draw(w); };
    world.Step(1 / 60.0f);
    struct Case {
        Vector3 at;
        Rgb seen;
    };
    const Case cases[] = {
        {{0, 0}, red},
        {{-0.3f, 0}, red},     // over blue
        {{0.3f, 0}, red},      // over green, whose order is higher but whose layer is lower
        {{-1.5f, 0}, blue},
        {{1.5f, -0.5f}, green},
        {{1.5f, 0.5f}, blue},  // same layer, higher order on top
    };
    for (const Case& c : cases) {
        const int x = static_cast<int>(180 + c.at.x * 50), y = static_cast<int>(320 - c.at.y * 50);
        EXPECT_EQ(c.seen, Pixel(x, y)) << "world " << c.at.x << "," << c.at.y;
    }
}

TEST_F(SceneRendererTest, CanvasGoesOverTheWorldAndFillsShowTheirShare) {
    Open(360, 640);
    Sprite("green", {0, 5.4f}, 5, 100);  // under the top bar
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& bar = world.CreateObject("Bar", &canvas);
    auto& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {0, 200};
    auto& image = bar.AddComponent<Image>();
    image.fill = Image::Fill::Horizontal;
    image.fillAmount = 0.5f;
    renderer->Draw(world);
    EXPECT_EQ(white, Pixel(170, 30));  // left half of the bar, over the sprite
    EXPECT_EQ(green, Pixel(190, 30));  // the bar's empty half shows the sprite
    image.fillAmount = 1;
    renderer->Draw(world);
    EXPECT_EQ(white, Pixel(190, 30));
}

TEST_F(SceneRendererTest, WideWindowKeepsTheCanvasShapeBetweenBars) {
    // 720×640: the canvas is 360 wide in the middle, bars of 180 on each side.
    Open(720, 640);
    Sprite("red", {-1.7f, 0}, 0, 0);  // reaches past the canvas' left edge (−3.6)
    renderer->Draw(world);
    EXPECT_EQ(black, Pixel(100, 320));
    EXPECT_EQ(black, Pixel(620, 320));
    EXPECT_EQ(red, Pixel(360 - 85, 320));  // world (−1.7, 0)
    EXPECT_NE(black, Pixel(360, 320));
}

}  // namespace
}  // namespace sugarloop
