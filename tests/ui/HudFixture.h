#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "level/LevelPlayFixture.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UIEventSystem.h"

namespace sugarloop::testing {

// A level in play with the HUD the game builds, read the way the player sees it: label texts,
// shown and hidden objects, places on the canvas; buttons are tapped at their drawn centre.
class Hud : public LevelPlay {
protected:
    void StartLevel(std::string_view levelText) {
        Start(levelText);
        world().CreateObject("EventSystem").AddComponent<UIEventSystem>();
        Frame();
    }

    void Frame() { world().Step(frame); }

    GameObject& At(std::string_view path) const {
        // Hidden objects too: the world's own look-up finds only shown ones.
        const size_t slash = path.find('/');
        GameObject* root = world().Find(path.substr(0, slash));
        GameObject* object = root && slash != std::string_view::npos ? root->Find(path.substr(slash + 1)) : root;
        if (!object) throw std::runtime_error("no object " + std::string(path));
        return *object;
    }

    std::string Shown(std::string_view path) const {
        const auto* label = At(path).GetComponent<Text>();
        return label ? label->text : "(no text)";
    }

    bool Visible(std::string_view path) const { return At(path).activeInHierarchy(); }

    Rect Drawn(std::string_view path) const { return At(path).GetComponent<RectTransform>()->CanvasRect(); }

    void Tap(std::string_view path) {
        const Vector3 centre = Drawn(path).Center();
        world().input.QueuePress(centre.x, centre.y);
        Frame();
        world().input.QueueRelease(centre.x, centre.y);
        Frame();
        // The click lands after this frame's labels were drawn.
        Frame();
    }

    static constexpr const char* limitLabel = "Canvas/TopBar/LimitBox/Limit";
    static constexpr const char* scoreLabel = "Canvas/TopBar/Score";
    static constexpr const char* scoreBar = "Canvas/TopBar/ScoreBarFrame/ScoreBar";
};

}  // namespace sugarloop::testing
