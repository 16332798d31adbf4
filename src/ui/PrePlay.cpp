/*
 * Lays out the goals of the current level when the banner is enabled. OnEnable hides all three
 * goal groups, then shows the ones the level needs; LayOutIcons places, pictures and counts the
 * icons, merging equal goals first. Update checks the game state and switches the banner off once
 * play has begun.
 */
#include "ui/PrePlay.h"

#include <array>
#include <string>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace sugarloop {

namespace {
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Place(GameObject* icon, float x) {
    if (icon) icon->SetLocalPosition({x, icon->localPosition().y, icon->localPosition().z});
}

void SetCount(GameObject* goal, std::string_view path, int count) {
    GameObject* label = goal ? goal->Find(path) : nullptr;
    if (auto* text = label ? label->GetComponent<Text>() : nullptr) text->text = std::to_string(count);
}

// An index outside the picture list leaves the icon's picture as it was.
void SetPicture(GameObject* icon, const std::vector<std::string>& pictures, int index) {
    auto* image = icon ? icon->GetComponent<Image>() : nullptr;
    if (image && index >= 0 && index < static_cast<int>(pictures.size())) image->sprite = pictures[static_cast<size_t>(index)];
}

// Two slots asking for the same thing are shown as one.
template <typename Kind>
void Merge(std::array<int, 4>& counts, Kind& first, Kind& second, Kind none) {
    // Counts 3 and 2 of one kind become 5 and 0, and the second kind becomes none. The arguments
    // are references, so the level's own targets change too. A repeat does nothing, because the
    // second count is then 0.
    if (counts[0] > 0 && counts[1] > 0 && first == second) {
        counts[0] += counts[1];
        counts[1] = 0;
        second = none;
    }
}
}  // namespace

// k counts from 0 while the object names count from 1: k = 0 finds "Ingr1".
GameObject* PrePlay::Icon(int k) const {
    GameObject* group = ingrObject.Get();
    return group ? group->Find("Ingr" + std::to_string(k + 1)) : nullptr;
}

void PrePlay::OnEnable() {
    LevelManager* level = LevelManager::THIS;
    if (!level) return;
    Show(ingrObject.Get(), false);
    Show(blocksObject.Get(), false);
    Show(scoreTargetObject.Get(), false);
    const auto& c = level->ingrCountTarget;
    const bool anyCount = c[0] > 0 || c[1] > 0 || c[2] > 0 || c[3] > 0;
    if (anyCount) LayOutIcons(*level);
    // Blocks can appear together with the icons; the score goal appears only when there are
    // neither blocks nor icon counts.
    if (level->TargetBlocks >= 1) {
        Show(blocksObject.Get(), true);
        SetCount(blocksObject.Get(), "Icon/Count", level->TargetBlocks);
    } else if (!anyCount) {
        Show(scoreTargetObject.Get(), true);
        SetCount(scoreTargetObject.Get(), "Icon/Count", level->star1);
    }
}

void PrePlay::LayOutIcons(LevelManager& level) {
    auto& c = level.ingrCountTarget;
    const float spread[] = {-52, 90, 241, 386};
    // An earlier layout may have hidden or moved icons, so all four start shown at their default
    // places.
    for (int k = 0; k < 4; ++k) {
        Show(Icon(k), true);
        Place(Icon(k), spread[k]);
    }
    // OnEnable shows the blocks group after this call, so hiding it here does not lose a blocks
    // goal.
    Show(blocksObject.Get(), false);
    Show(ingrObject.Get(), true);
    if (level.target == Target::INGREDIENT) {
        Merge(c, level.ingrTarget[0], level.ingrTarget[1], Ingredients::None);
        Show(Icon(2), false);
        Show(Icon(3), false);
        for (int k = 0; k < 2; ++k) SetPicture(Icon(k), level.ingrediendSprites, static_cast<int>(level.ingrTarget[static_cast<size_t>(k)]));
        Place(Icon(0), 106);
        Place(Icon(1), 253);
    } else if (level.target == Target::COLLECT) {
        Merge(c, level.collectItems[0], level.collectItems[1], CollectItems::None);
        for (int k = 0; k < 4; ++k) {
            // Collect pictures are read two places further on in the list that ingredients index
            // directly: an item of value 1 takes picture 3.
            SetPicture(Icon(k), level.ingrediendSprites, static_cast<int>(level.collectItems[static_cast<size_t>(k)]) + 2);
        }
        Place(Icon(0), 90);
        Place(Icon(1), 241);
    }
    // These cases override the places set above. After a merge to 5, 0, 0, 0 the first icon stands
    // alone at 158. Counts 3, 2, 0, 0 match no case, so the pair keeps its places: 90 and 241 for
    // collecting, 106 and 253 for ingredients.
    if (c[0] == 0 && c[1] >= 1) {
        Show(Icon(0), false);
        Show(Icon(2), false);
        Place(Icon(1), 158);
    } else if (c[0] >= 1 && c[1] == 0) {
        Show(Icon(1), false);
        Show(Icon(2), false);
        Place(Icon(0), 158);
    } else if (c[0] > 0 && c[1] > 0 && c[2] > 0 && c[3] > 0) {
        for (int k = 0; k < 4; ++k) Place(Icon(k), spread[k]);
    } else if (c[0] > 0 && c[1] > 0 && c[2] > 0) {
        Place(Icon(0), 27);
        Place(Icon(1), 174);
        Place(Icon(2), 307);
    }
    // Runs after the cases so that a third or fourth icon with no count is hidden whichever one
    // applied.
    if (c[2] == 0) Show(Icon(2), false);
    if (c[3] == 0) Show(Icon(3), false);
    // Written last, so the labels show the merged counts.
    for (int k = 0; k < 4; ++k) SetCount(Icon(k), "Count", c[static_cast<size_t>(k)]);
}

void PrePlay::Update() {
    // Checked on each update, since play may begin while the banner is still up.
    if (LevelManager::THIS && LevelManager::THIS->gameStatus() == GameState::Playing) gameObject().SetActive(false);
}

}  // namespace sugarloop
