/*
 * Records dialogs and matches queued answers with open questions, first in, first out, so a
 * callback may run inside ShowYesNo or later through AnswerOpen.
 */
#include "platform/RecordingNativeDialogs.h"

namespace sugarloop {

bool RecordingNativeDialogs::ShowMessage(std::string_view title, std::string_view text) {
    if (!boxesAvailable) return false;
    shown.push_back({std::string(title), std::string(text), false});
    return true;
}

void RecordingNativeDialogs::ShowYesNo(std::string_view title, std::string_view text,
                                       std::function<void(bool)> answer) {
    shown.push_back({std::string(title), std::string(text), true});
    open.push_back(std::move(answer));
    if (!answers.empty()) {
        bool yes = answers.front();
        // Taken off before the callback runs, so a question asked inside it gets the following
        // scripted answer.
        answers.pop_front();
        AnswerOpen(yes);
    }
}

void RecordingNativeDialogs::QueueAnswer(bool yes) { answers.push_back(yes); }

bool RecordingNativeDialogs::AnswerOpen(bool yes) {
    if (open.empty()) return false;
    // Taken off the list first: the answer may ask the next question.
    std::function<void(bool)> answer = std::move(open.front());
    open.pop_front();
    // An empty callback still uses up its question and counts as answered.
    if (answer) answer(yes);
    return true;
}

}  // namespace sugarloop
