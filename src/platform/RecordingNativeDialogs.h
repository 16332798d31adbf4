#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NativeDialogs.h"

namespace sugarloop {

// Dialogs for tests: remembers what was shown; questions are answered from a script.
class RecordingNativeDialogs final : public NativeDialogs {
public:
    struct Dialog {
        std::string title;
        std::string text;
        bool question = false;

        bool operator==(const Dialog&) const = default;
    };

    bool ShowMessage(std::string_view title, std::string_view text) override;
    void ShowYesNo(std::string_view title, std::string_view text, std::function<void(bool)> answer) override;

    // The answer to the next question asked; without one, a question stays open.
    void QueueAnswer(bool yes);
    // False plays a system without message boxes: messages are refused and not recorded.
    bool boxesAvailable = true;
    // Answers the oldest open question; false when none is open.
    bool AnswerOpen(bool yes);

    const std::vector<Dialog>& Shown() const { return shown; }

private:
    std::vector<Dialog> shown;
    std::deque<bool> answers;
    std::deque<std::function<void(bool)>> open;
};

}  // namespace sugarloop
