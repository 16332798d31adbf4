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
// its time. It hears the sounds by standing between the game and the real player.
class ScreenNotes : public AudioPlayer {
public:
    ScreenNotes(World& world, AudioPlayer& player) : world(world), player(player) {}

    void PlayOneShot(std::string_view clip, float volume = 1.0f) override;
    void PlayMusic(std::string_view clip, bool loop = true) override { player.PlayMusic(clip, loop); }
    void StopMusic() override { player.StopMusic(); }
    void SetSoundVolume(float volume) override { player.SetSoundVolume(volume); }
    void SetMusicVolume(float volume) override { player.SetMusicVolume(volume); }

    // Writes the notes of what is on screen now into `file`; false when it cannot be written.
    bool Write(const std::filesystem::path& file) const;

private:
    struct Heard {
        double at = 0;
        std::string clip;
    };
    World& world;
    AudioPlayer& player;
    std::vector<Heard> heard;
};

}  // namespace sugarloop
