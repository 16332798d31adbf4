/*
 * Hands each message to the system first and queues it only when that reports failure. The queue
 * is tried at once and again whenever ShowPanelsIn names a scene.
 */
#include "ui/MessageFallbackDialogs.h"

#include "ui/MessagePanel.h"

namespace sugarloop {

bool MessageFallbackDialogs::ShowMessage(std::string_view title, std::string_view text) {
    if (system.ShowMessage(title, text)) return true;
    waiting.push_back({std::string(title), std::string(text)});
    ShowWaiting();
    return true;
}

void MessageFallbackDialogs::ShowYesNo(std::string_view title, std::string_view text, std::function<void(bool)> answer) {
    system.ShowYesNo(title, text, std::move(answer));
}

void MessageFallbackDialogs::ShowPanelsIn(World* scene) {
    world = scene;
    ShowWaiting();
}

void MessageFallbackDialogs::ShowWaiting() {
    if (!world || waiting.empty()) return;
    // One panel: messages that came together are shown together, under the first one's title.
    std::string text;
    for (const Message& message : waiting) text += (text.empty() ? "" : "\n\n") + message.text;
    // The queue is emptied only after the panel took the text, so a scene without one leaves the
    // messages for a later try.
    if (MessagePanel::Show(*world, waiting.front().title, text)) waiting.clear();
}

}  // namespace sugarloop
