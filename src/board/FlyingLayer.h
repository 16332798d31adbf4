#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

namespace sugarloop {

class GameObject;
class Random;

// A broken obstacle layer flying off the board: a small 2D body under gravity, spinning.
class FlyingLayer : public Component {
public:
    static constexpr float gravity = 9.81f;
    static constexpr float mass = 1.0f;

    // Turns the layer into a flying piece, pushed sideways by a random amount and upwards.
    static void Launch(GameObject& layer, Random& random);

    void FixedUpdate() override;

    Vector3 velocity;
    float spin = 0;
};

}  // namespace sugarloop
