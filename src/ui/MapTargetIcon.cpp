/*
 * Picks the goal picture for a level marker each time the icon is enabled. A coroutine takes the
 * level number from the parent's name, reads that level's goal and limit, waits briefly and then
 * sets the picture on whichever of Image and SpriteRenderer the object has.
 */
#include "ui/MapTargetIcon.h"

#include <charconv>
#include <string_view>

#include <spdlog/spdlog.h>

#include "level/LevelTextReader.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Wait.h"
#include "platform/World.h"

namespace sugarloop {

void MapTargetIcon::OnEnable() { StartCoroutine("ShowGoal", ShowGoal()); }

void MapTargetIcon::LoadLevel(int n) {
    const auto text = world().resources.LoadText("Levels/" + std::to_string(n));
    if (!text) return;
    const LevelReadResult read = LevelTextReader::ReadTargetAndLimit(*text, tar, limitType);
    // A reading that breaks off is only logged; the icon is still chosen from whatever tar and
    // limitType hold by then.
    if (!read.loaded) spdlog::warn("level {}: the goal icon stopped reading at line {}: {}", n, read.stoppedAtLine.value_or(0), read.fault);
}

Routine MapTargetIcon::ShowGoal() {
    if (const GameObject* marker = gameObject().Parent()) {
        std::string_view name = marker->name;
        if (name.starts_with("Level")) name.remove_prefix(5);
        int parsed = 0;
        // A name without a number keeps the `num` set beforehand.
        if (std::from_chars(name.data(), name.data() + name.size(), parsed).ec == std::errc{}) num = parsed;
    }
    LoadLevel(num);
    co_await WaitSeconds{0.1f};
    const int index = limitType == LIMIT::TIME ? 4 : static_cast<int>(tar);
    if (index < 0 || index >= static_cast<int>(targetSprite.size())) co_return;
    const std::string& picture = targetSprite[static_cast<size_t>(index)];
    if (auto* image = gameObject().GetComponent<Image>()) image->sprite = picture;
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->sprite = picture;
}

}  // namespace sugarloop
