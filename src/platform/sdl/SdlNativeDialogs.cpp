/*
 * Logs each message and then shows it in a blocking SDL box. Yes/no questions first use up the
 * queued scripted answers, oldest first, and open a box only when none is left.
 */
#include "platform/sdl/SdlNativeDialogs.h"

#include <string>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

void SdlNativeDialogs::ShowMessage(std::string_view title, std::string_view text) {
    spdlog::info("{}: {}", title, text);
    // SDL wants null-terminated strings, which a string_view does not promise.
    const std::string t(title), m(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), parent) != 0) {
        spdlog::warn("no message box could be shown: {}", SDL_GetError());
    }
}

void SdlNativeDialogs::ShowYesNo(std::string_view title, std::string_view text, std::function<void(bool)> answer) {
    spdlog::info("{}: {} (yes/no)", title, text);
    if (!scriptedAnswers.empty()) {
        const bool yes = scriptedAnswers.front();
        // Removed before the callback runs, so a question asked from within it gets the next
        // answer.
        scriptedAnswers.pop_front();
        spdlog::info("answered {} by the input script", yes ? "yes" : "no");
        if (answer) answer(yes);
        return;
    }
    const std::string t(title), m(text);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, parent, t.c_str(), m.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        // No box: the cautious answer.
        spdlog::warn("no message box could be shown: {}; answering no", SDL_GetError());
        pressed = 0;
    }
    // Only the Yes button has id 1; any other result, such as a box closed without a button,
    // counts as no.
    if (answer) answer(pressed == 1);
}

}  // namespace sugarloop
