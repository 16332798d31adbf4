#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioPlayer.h"

namespace sugarloop {

class World;

// Notes beside a screenshot, for checks that must know what the picture shows: the texts on
// screen, the UI pictures caught while they scale in or out, and every sound played so far with
// its time. It hears the sounds by standing between the game and the real player, which may
// come later than the first screenshot.
class ScreenNotes : public AudioPlayer {
public:
    explicit ScreenNotes(World& world) : world(world) {}

    void PassOnTo(AudioPlayer* real) { player = real; }

    void PlayOneShot(std::string_view clip, float volume = 1.0f) override;
    void PlayMusic(std::string_view clip, bool loop = true) override {
        if (player) player->PlayMusic(clip, loop);
    }
    void StopMusic() override {
        if (player) player->StopMusic();
    }
    void SetSoundVolume(float volume) override {
        if (player) player->SetSoundVolume(volume);
    }
    void SetMusicVolume(float volume) override {
        if (player) player->SetMusicVolume(volume);
    }

    // Writes the notes of what is on screen now into `file`; false when it cannot be written.
    bool Write(const std::filesystem::path& file) const;

private:
    struct Heard {
        double at = 0;
        std::string clip;
    };
    World& world;
    AudioPlayer* player = nullptr;
    std::vector<Heard> heard;
};

}  // namespace sugarloop
