/*
 * Turns an object's name into the text of its label, again on every frame. Update asks Shown for
 * the text; Shown answers from the saved profile first, then from the level, and hands goals and
 * limits to their own methods. LimitText does more than format: it also sets the label's scale and
 * colours and plays the low-time and low-moves sounds. lastTime and alert carry the state of those
 * sounds from frame to frame, and OnEnable resets them.
 */
#include "ui/Counter_.h"

#include <cmath>
#include <cstdio>

#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/InitScript.h"
#include "player/ProfileKeys.h"
#include "ui/SoundBase.h"

namespace sugarloop {

namespace {
constexpr Color warningColor{0.847f, 0, 0, 1};
constexpr Color normalOutline{0.580f, 0.239f, 0.373f, 1};
constexpr Color white{1, 1, 1, 1};
// Time is shown smaller than moves: "00:00" is wider than a number of moves.
constexpr float timeScale = 0.68f;
}  // namespace

void Counter_::OnEnable() {
    lastTime = 0;
    alert = false;
}

void Counter_::Start() { txt = gameObject().GetComponent<Text>(); }

void Counter_::Update() {
    // Shown and Warn use txt without checking it, so this guard has to come before them.
    if (!txt) return;
    txt->text = Shown(LevelManager::THIS);
}

// Names that need no level are handled before the null check, so they also work on the map.
// Without a level, or with an unknown name, the current text is returned and the label stays as it
// is.
std::string Counter_::Shown(LevelManager* level) {
    const std::string& name = gameObject().name;
    PlayerPrefs& prefs = world().Prefs();
    const int openLevel = prefs.GetInt(ProfileKeys::OpenLevel.name, 0);
    if (name == "BestScore") return "Best score:" + std::to_string(prefs.GetInt(ProfileKeys::Score(openLevel), 0));
    if (name == "Level") return "Level: " + std::to_string(openLevel);
    if (name == "gameLevel") return std::to_string(openLevel);
    // Asks the profile object when there is one and falls back to the stored count.
    if (name == "Lifes") return std::to_string(InitScript::Instance ? InitScript::Instance->GetLife() : InitScript::Lifes.Here());
    if (name == "Gems") return std::to_string(InitScript::Gems);
    if (!level) return txt->text;
    if (name == "Score") return std::to_string(level->Score);
    if (name == "TargetScore") return std::to_string(level->star1);
    // How close a failed level came.
    if (name == "ScoreProgress") return std::to_string(level->Score) + " of " + std::to_string(level->star1) + " points";
    if (name == "TargetDescription1") return GoalText(*level);
    if (name == "Limit") return LimitText(*level);
    if (name == "TargetBlocks") return std::to_string(level->TargetBlocks);
    // Names count from 1 and the list from 0: "TargetIngr2" shows ingrCountTarget[1].
    for (size_t k = 0; k < level->ingrCountTarget.size(); ++k) {
        if (name == "TargetIngr" + std::to_string(k + 1)) return std::to_string(level->ingrCountTarget[k]);
    }
    return txt->text;
}

std::string Counter_::GoalText(const LevelManager& level) const {
    switch (level.target) {
        case Target::SCORE: {
            std::string text = descriptions[0];
            // With a one-star score of 500, "Reach scores" becomes "Reach 500 scores". A text
            // without that word is shown unchanged.
            const size_t at = text.find("scores");
            if (at != std::string::npos) text.replace(at, 6, std::to_string(level.star1) + " scores");
            return text;
        }
        case Target::BLOCKS: return descriptions[1];
        case Target::INGREDIENT: return descriptions[2];
        case Target::COLLECT: return descriptions[3];
    }
    return {};
}

std::string Counter_::LimitText(const LevelManager& level) {
    GameObject& self = gameObject();
    SoundBase* sounds = SoundBase::Instance;
    if (level.limitType == LIMIT::TIME) {
        self.SetLocalScale({timeScale, timeScale, 1});
        // A limit of 95 gives 1 minute and 95 - 60 = 35 seconds, shown as "01:35".
        const int minutes = level.Limit / 60;
        const int seconds = level.Limit - 60 * minutes;
        // The time warning includes its bound, so it starts at exactly 30 seconds, and it holds
        // only during play.
        const bool warning = level.gameStatus() == GameState::Playing && level.Limit <= lowSeconds;
        Warn(warning);
        const float now = static_cast<float>(world().clock.time);
        // The first warning of a run sounds at once; then at most every thirty seconds.
        if (warning && (lastTime == 0 || now - lastTime > lowSeconds)) {
            lastTime = now;
            if (sounds) sounds->PlayOneShot(sounds->timeOut);
        }
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
        return text;
    }
    self.SetLocalScale({1, 1, 1});
    // The moves warning excludes its bound: 6 moves left is still normal, 5 warns.
    const bool warning = level.Limit < lowMoves;
    Warn(warning);
    if (warning && !alert && sounds) sounds->PlayOneShot(sounds->alert);
    // Remembering the last state makes the sound play once per drop: going from 6 to 5 sounds, 5
    // to 4 is silent, and climbing back to 6 arms it again.
    alert = warning;
    return std::to_string(level.Limit);
}

// Text and outline change together: red on a white outline as a warning, otherwise white on the
// normal outline.
void Counter_::Warn(bool warning) {
    txt->color = warning ? warningColor : white;
    txt->outlineColor = warning ? white : normalOutline;
}

}  // namespace sugarloop
