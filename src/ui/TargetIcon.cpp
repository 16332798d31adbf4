/*
 * Copies the renderer's sprite to the Image each frame; while none is chosen, the image keeps the
 * picture it has.
 */
#include "ui/TargetIcon.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"

namespace sugarloop {

void TargetIcon::Update() {
    const auto* chosen = gameObject().GetComponent<SpriteRenderer>();
    auto* image = gameObject().GetComponent<Image>();
    if (chosen && image && !chosen->sprite.empty()) image->sprite = chosen->sprite;
}

}  // namespace sugarloop
