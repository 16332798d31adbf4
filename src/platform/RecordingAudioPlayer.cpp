/*
 * Logs effect clips in order and the latest music without playing a sound.
 */
#include "platform/RecordingAudioPlayer.h"

#include <algorithm>

namespace sugarloop {

void RecordingAudioPlayer::PlayOneShot(std::string_view clip, float volume) {
    // A clip at zero volume is silent, so CountOf does not count it.
    if (volume > 0) played.emplace_back(clip);
}

void RecordingAudioPlayer::PlayMusic(std::string_view clip, bool) { music = clip; }

int RecordingAudioPlayer::CountOf(std::string_view clip) const {
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
}

}  // namespace sugarloop
