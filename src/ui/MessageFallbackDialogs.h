#pragma once

#include <string>
#include <vector>

#include "platform/NativeDialogs.h"

namespace sugarloop {

class World;

// The system's message boxes, with the game's own message panel behind them: where the system
// can show no box (no message system, no display for it), the message goes on the panel, so the
// player always learns it. Messages from before the scene has its panels wait for them.
class MessageFallbackDialogs final : public NativeDialogs {
public:
    explicit MessageFallbackDialogs(NativeDialogs& system) : system(system) {}

    // True once the message is shown or waits for the panel.
    bool ShowMessage(std::string_view title, std::string_view text) override;
    void ShowYesNo(std::string_view title, std::string_view text, std::function<void(bool)> answer) override;

    // The scene whose message panel takes what the system cannot show, and at once what is
    // waiting; null before the scene goes, so nothing is shown on a world that is gone.
    void ShowPanelsIn(World* scene);

private:
    struct Message {
        std::string title;
        std::string text;
    };
    void ShowWaiting();

    NativeDialogs& system;
    World* world = nullptr;
    std::vector<Message> waiting;
};

}  // namespace sugarloop
