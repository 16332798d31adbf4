/*
 * Writes a level marker's number into its label at start, reading the digits from the marker's
 * name; without a marker, a Text or a readable number, the label keeps the text it had.
 */
#include "ui/MapLevelNumber.h"

#include <charconv>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace sugarloop {

void MapLevelNumber::Start() {
    const GameObject* parent = gameObject().Parent();
    const GameObject* marker = parent ? parent->Parent() : nullptr;
    auto* label = gameObject().GetComponent<Text>();
    if (!marker || !label) return;
    std::string_view name = marker->name;
    if (name.starts_with("Level")) name.remove_prefix(5);
    int number = 0;
    if (std::from_chars(name.data(), name.data() + name.size(), number).ec != std::errc{}) return;
    label->text = std::to_string(number);
}

}  // namespace sugarloop
