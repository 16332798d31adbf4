#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/World.h"
#include "player/ProfileKeys.h"
#include "scene/BoardScene.h"
#include "support/BoardFixture.h"
#include "ui/LevelsMap.h"

namespace sugarloop::testing {

// The game's scene with a given number of levels and stored stars, shown on the map. Only the
// levels placed here exist: the shipped level files are out of reach.
class MapScreen : public ::testing::Test {
protected:
    void Show(int levels, const std::vector<int>& stars = {}) {
        world.resources.SetRoot(std::filesystem::temp_directory_path() / "sugarloop-map-test-no-resources");
        for (int n = 1; n <= levels; ++n) {
            const auto special = levelTexts.find(n);
            world.resources.SetText("Levels/" + std::to_string(n), special != levelTexts.end() ? special->second : OpenLevel(6, 6));
        }
        for (size_t k = 0; k < stars.size(); ++k) world.Prefs().SetInt(ProfileKeys::LevelStars(static_cast<int>(k + 1)), stars[k]);
        scene = BoardScene::Build(world);
        world.Step(frame);
        // The main menu's map button hides the menu and turns scrolling on.
        Panel("MainMenu")->SetActive(false);
        LevelsMap::scrollingEnabled = true;
        scene.level->gameStatus(GameState::Map);
        world.Step(frame);
        map = LevelsMap::Instance;
        ASSERT_NE(map, nullptr);
    }

    void TearDown() override { LevelsMap::scrollingEnabled = true; }

    GameObject* Panel(const char* name) const { return scene.canvasGlobal->Find(name); }
    GameObject& Marker(int level) const { return *map->LevelMarker(level); }
    // How far the map is scrolled: the content's offset in canvas pixels.
    float Offset() const { return scene.canvas->Find("MapView/MapContent")->localPosition().y; }
    std::string Picture(const GameObject& object) const { return object.GetComponent<Image>()->sprite; }

    // Screen point of a marker's centre (the screen is the size of the reference canvas).
    Vector3 ScreenPointOf(int level) const { return Marker(level).GetComponent<RectTransform>()->CanvasRect().Center(); }

    void Tap(Vector3 at) {
        world.input.QueuePress(at.x, at.y);
        world.Step(frame);
        world.input.QueueRelease(at.x, at.y);
        world.Step(frame);
    }

    // Presses at `from`, moves `steps` times by `perStep` pixels vertically, one frame each, and
    // lets go where the finger is.
    void Drag(Vector3 from, float perStep, int steps) {
        world.input.QueuePress(from.x, from.y);
        world.Step(frame);
        for (int k = 1; k <= steps; ++k) {
            world.input.QueueMove(from.x, from.y + perStep * static_cast<float>(k));
            world.Step(frame);
        }
        world.input.QueueRelease(from.x, from.y + perStep * static_cast<float>(steps));
        world.Step(frame);
    }

    static constexpr float frame = 1.0f / 60.0f;
    // Level texts other than the plain score level, by number; set before Show.
    std::map<int, std::string> levelTexts;
    World world;
    BoardScene scene;
    LevelsMap* map = nullptr;
};

}  // namespace sugarloop::testing
