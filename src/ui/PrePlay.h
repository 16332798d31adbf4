#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace sugarloop {

class GameObject;
class LevelManager;

// The goal part of the level intro banner: the goal icons "Ingr1" … "Ingr4" with their counts,
// the blocks goal or the score goal. Laid out when the banner opens; the banner closes itself
// when play begins.
class PrePlay : public Component {
public:
    Handle<GameObject> ingrObject;
    Handle<GameObject> blocksObject;
    Handle<GameObject> scoreTargetObject;

    void OnEnable() override;
    void Update() override;

private:
    void LayOutIcons(LevelManager& level);
    GameObject* Icon(int k) const;
};

}  // namespace sugarloop
