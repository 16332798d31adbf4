/*
 * Drags a handle with queued presses, moves and releases and checks where it ends up. The fixture
 * sets up a camera and a handle with a collider and vertical bounds of -3 and 3; each input helper
 * queues one event and steps one frame, so events are handled one at a time and in order.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "ui/Drag.h"

namespace sugarloop {
namespace {

class DragHandle : public ::testing::Test {
protected:
    DragHandle() {
        GameObject& eye = world.CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        GameObject& handle = world.CreateObject("Handle");
        handle.AddComponent<Collider2D>(2, 2);
        drag = &handle.AddComponent<Drag>();
        drag->minDistance = {0, -3, 0};
        drag->maxDiatance = {0, 3, 0};
        world.Step(frame);
    }

    void Press(float x, float y) { world.input.QueuePress(x, y), world.Step(frame); }
    void Move(float x, float y) { world.input.QueueMove(x, y), world.Step(frame); }
    void Release(float x, float y) { world.input.QueueRelease(x, y), world.Step(frame); }
    float Y() const { return drag->gameObject().Position().y; }

    static constexpr float frame = 1.0f / 60;
    World world;
    Camera* camera = nullptr;
    Drag* drag = nullptr;
};

TEST_F(DragHandle, MovesAgainstTheFingerAtHalfSpeedWithinItsBounds) {
    // Distances are given in world units and turned into pixels, so the expected positions hold at
    // whatever scale the camera has.
    const float unit = camera->PixelsPerUnit();
    Press(360, 640);
    Move(360, 640 + 2 * unit);
    EXPECT_NEAR(Y(), 1, 1e-3f) << "two units down move the handle one unit up";
    EXPECT_NEAR(drag->velocity.y, 0.5f, 1e-3f);
    // At half speed 20 units would carry the handle to 10, so the bound of 3 must stop it.
    Move(360, 640 + 20 * unit);
    EXPECT_NEAR(Y(), 3, 1e-4f) << "held at the upper bound";
    Move(360, 640 - 20 * unit);
    EXPECT_NEAR(Y(), -3, 1e-4f) << "held at the lower bound";
    Release(360, 640 - 20 * unit);
    EXPECT_TRUE(drag->coasting);
    world.Advance(0.5f);
    EXPECT_NEAR(Y(), -3, 1e-4f) << "nothing moves it after the release";
}

// The press misses the collider, so the long move that follows must neither shift the handle nor
// set it coasting.
TEST_F(DragHandle, APressBesideItLeavesItAlone) {
    Press(700, 100);
    Move(700, 900);
    Release(700, 900);
    EXPECT_EQ(Y(), 0);
    EXPECT_FALSE(drag->coasting);
}

}  // namespace
}  // namespace sugarloop
