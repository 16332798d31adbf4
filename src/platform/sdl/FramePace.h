#pragma once

namespace sugarloop {

// How often the frame loop runs. Frames come at the full rate while anything on screen changes
// or the player acts. Once the screen has shown nothing new and the player has done nothing
// for a while, they come at a resting rate (on the menus, the player doing nothing is enough);
// a board waiting for a move the player has not made for a while shows its idle animations at
// a waiting rate, smooth enough for them; while the window is hidden, at a slower one still. A frame that shows a change or answers
// the player brings the full rate back for the next one. Game time is the real time between
// frames at any rate, so whatever moves keeps its speed.
class FramePace {
public:
    static constexpr double fullRate = 60;
    static constexpr double waitingRate = 24;
    static constexpr double restingRate = 20;
    static constexpr double hiddenRate = 10;
    static constexpr double restAfterSeconds = 2;

    // The frame that ended at `time` (seconds of the game's clock): whether it put a new picture
    // on screen, and whether the player acted in it.
    void Frame(double time, bool presented, bool acted);
    // What the screen shows, as far as the pace goes.
    enum class Screen { Other, Menus, WaitingBoard };
    // The frames per second of the next frame.
    double Rate(bool hidden, Screen screen) const;

private:
    double now = 0;
    double lastChange = 0;
    double lastAct = 0;
};

}  // namespace sugarloop
