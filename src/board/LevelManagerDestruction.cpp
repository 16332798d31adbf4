/*
 * Destroys the plain pieces in bulk and supplies the short-lived visuals of destruction.
 * Explosions are taken from a pool and handed back after a second, while other effects are
 * instantiated with a lifetime and only when the world shows cosmetics. Both ways can yield null,
 * which callers have to expect.
 */
#include "board/Item.h"
#include "level/LevelManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

void LevelManager::DestroyItems(bool withoutEffects) {
    // A copy, so that the loop stays valid if destroying a piece changes allItems.
    const std::vector<Item*> pieces = allItems;
    for (Item* piece : pieces) {
        if (piece->currentType != ItemsTypes::NONE) continue;
        if (withoutEffects) {
            piece->SmoothDestroy();
        } else {
            piece->DestroyItem(false, "", false);
        }
    }
}

GameObject* LevelManager::GetExplFromPool() {
    for (auto& handle : itemExplPool) {
        GameObject* explosion = handle.Get();
        if (!explosion) continue;
        auto* picture = explosion->GetComponent<SpriteRenderer>();
        // An enabled renderer marks a pooled object as in use. When all are busy the method
        // returns null instead of growing the pool.
        if (!picture || picture->enabled) continue;
        picture->enabled = true;
        // The handle is a parameter, not a capture: parameters are kept in the coroutine's frame,
        // while captures would end with the lambda before the wait is over.
        auto release = [](Handle<GameObject> object) -> Routine {
            co_await WaitSeconds{1};
            GameObject* o = object.Get();
            if (!o) co_return;
            if (auto* animator = o->GetComponent<Animator>()) {
                animator->SetTrigger("stop");
                animator->SetInteger("color", 10);
            }
            if (auto* p = o->GetComponent<SpriteRenderer>()) p->enabled = false;
        };
        StartCoroutine(release(Handle<GameObject>(explosion)));
        return explosion;
    }
    return nullptr;
}

GameObject* LevelManager::ShowEffect(const std::string& path, Vector3 position, float lifetime) {
    if (!world().ShowsCosmetics()) return nullptr;
    GameObject* effect = world().resources.Instantiate(path, world());
    if (!effect) return nullptr;
    effect->SetPosition(position);
    world().Destroy(effect, lifetime);
    return effect;
}

void LevelManager::StrippedShow(GameObject& obj, bool horrizontal) {
    if (GameObject* flash = ShowEffect(stripesEffect, obj.Position(), 1)) {
        if (!horrizontal) flash->SetLocalRotation(90);
    }
}

}  // namespace sugarloop
