#pragma once

#include <deque>

#include "platform/NativeDialogs.h"

struct SDL_Window;

namespace sugarloop {

// SDL's message boxes, over the game's window when there is one. Every message is logged too, so
// it is not lost where no box can be shown.
class SdlNativeDialogs final : public NativeDialogs {
public:
    void SetParent(SDL_Window* window) { parent = window; }

    void ShowMessage(std::string_view title, std::string_view text) override;
    // Answers before returning: the box waits for the player.
    void ShowYesNo(std::string_view title, std::string_view text, std::function<void(bool)> answer) override;
    // The answer a replayed session gives to the next question, which then shows no box.
    void QueueAnswer(bool yes) { scriptedAnswers.push_back(yes); }

private:
    SDL_Window* parent = nullptr;
    std::deque<bool> scriptedAnswers;
};

}  // namespace sugarloop
