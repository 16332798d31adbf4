/*
 * Sounds are logged and handed to the real player once one is set; Write puts that log after a
 * walk over the UI in draw order. Both take their times from the world's unscaled clock, so a
 * sound can be placed against the time in the first line.
 */
#include "app/ScreenNotes.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <spdlog/fmt/fmt.h>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UICanvas.h"
#include "platform/World.h"

namespace sugarloop {

void ScreenNotes::PlayOneShot(std::string_view clip, float volume) {
    // Logged before the player is looked at, so a sound asked for without a player still counts.
    heard.push_back({world.clock.unscaledTime, std::string(clip)});
    if (player) player->PlayOneShot(clip, volume);
}

bool ScreenNotes::Write(const std::filesystem::path& file) const {
    std::ofstream out(file);
    out << fmt::format("time {:.3f}\n", world.clock.unscaledTime);
    for (const GameObject* object : UICanvas::DrawOrder(world)) {
        const auto* text = object->GetComponent<Text>();
        if (text && text->enabled && !text->text.empty() && text->color.a > 0) {
            std::string line = text->text;
            std::replace(line.begin(), line.end(), '\n', ' ');
            out << "text " << object->Path() << ' ' << line << '\n';
        }
        const float scale = object->localScale().x;
        const auto* image = object->GetComponent<Image>();
        if (std::abs(scale - 1) > 0.01f && (text || image)) out << fmt::format("scale {} {:.2f}\n", object->Path(), scale);
    }
    for (const Heard& sound : heard) out << fmt::format("sound {:.3f} {}\n", sound.at, sound.clip);
    // Flushing first lets a late write failure, like a failed open, come back as false.
    return static_cast<bool>(out.flush());
}

}  // namespace sugarloop
