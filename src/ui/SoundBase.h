#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/WorldLocal.h"

namespace sugarloop {

class Random;

// The game's sound clips by role. Clips are names of files in resources/sounds; code plays a clip
// once through the bank. The first bank becomes the long-lived singleton.
class SoundBase : public Component {
public:
    using AudioClip = std::string;

    static WorldLocal<SoundBase*> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PlayOneShot(const AudioClip& clip) const;
    // One clip of an array, chosen at random.
    void PlayRandom(const std::vector<AudioClip>& clips, Random& random) const;

    std::vector<AudioClip> click{"click"};
    std::vector<AudioClip> swish{"swish1", "swish2"};
    std::vector<AudioClip> drop{"drop1", "drop2", "drop3"};
    AudioClip alert{"alert"};
    AudioClip timeOut{"timeOut"};
    std::vector<AudioClip> gameOver{"gameOver1", "gameOver2"};
    AudioClip cash{"cash"};
    std::vector<AudioClip> destroy{"destroy1", "destroy2", "destroy3"};
    AudioClip boostBomb{"boostBomb"};
    AudioClip boostColorReplace{"boostColorReplace"};
    AudioClip explosion{"explosion"};
    AudioClip getStarIngr{"getStarIngr"};
    AudioClip strippedExplosion{"strippedExplosion"};
    std::vector<AudioClip> complete{"complete1", "complete2"};
    AudioClip block_destroy{"block_destroy"};
    AudioClip wrongMatch{"wrongMatch"};
    AudioClip noMatch{"noMatch"};
    AudioClip nice{"nice"};
    AudioClip cool{"cool"};
    AudioClip excellent{"excellent"};
    AudioClip fantastic{"fantastic"};
    AudioClip marvellous{"marvellous"};
    AudioClip incredible{"incredible"};
    AudioClip appearStipedColorBomb{"appearStipedColorBomb"};
    AudioClip appearPackage{"appearPackage"};
    AudioClip destroyPackage{"destroyPackage"};
    AudioClip colorBombExpl{"colorBombExpl"};
    // Feedback moments, each with a clip of its own.
    AudioClip goalReached{"goalReached"};
    AudioClip bonusBanner{"bonusBanner"};
    // One per win-panel star, rising as they land.
    std::vector<AudioClip> winStars{"winStar1", "winStar2", "winStar3"};

private:
    int gemsSpentToken = 0;
};

}  // namespace sugarloop
