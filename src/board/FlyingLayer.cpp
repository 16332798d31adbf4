/*
 * Throws a layer object off with a random push: Launch adds the component and sets its starting
 * speed and spin, and FixedUpdate then moves it under gravity each physics step.
 */
#include "board/FlyingLayer.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace sugarloop {

void FlyingLayer::Launch(GameObject& layer, Random& random) {
    if (auto* animator = layer.GetComponent<Animator>()) animator->SetTrigger("BrickRotate");
    if (auto* picture = layer.GetComponent<SpriteRenderer>()) picture->sortingOrder = 4;
    auto& body = layer.AddComponent<FlyingLayer>();
    const float x = random.InsideUnitCircle().x;
    // The push acts over one physics step, as a force does.
    const Vector3 force{x * static_cast<float>(random.Range(30, 200)), static_cast<float>(random.Range(100, 150)), 0};
    body.velocity = force * (Clock::fixedDeltaTime / mass);
    // Spin follows the sideways push: x of 0.5 with a drawn 100 gives a force of 50 and a spin of
    // 200.
    body.spin = force.x * 4;
}

void FlyingLayer::FixedUpdate() {
    const float dt = Clock::fixedDeltaTime;
    velocity.y -= gravity * dt;
    GameObject& o = gameObject();
    o.SetPosition(o.Position() + velocity * dt);
    o.SetLocalRotation(o.localRotation() + spin * dt);
}

}  // namespace sugarloop
