#pragma once

namespace sugarloop {

// The level states. Highscore, BlockedGame, Tutorial, PreTutorial and WaitForPotion keep their
// numbers but are never entered.
enum class GameState : int {
    MainMenu = 0,
    Map = 1,
    PrepareGame = 2,
    Playing = 3,
    Highscore = 4,
    GameOver = 5,
    Pause = 6,
    PreWinAnimations = 7,
    Win = 8,
    WaitForPopup = 9,
    WaitAfterClose = 10,
    BlockedGame = 11,
    Tutorial = 12,
    PreTutorial = 13,
    WaitForPotion = 14,
    PreFailed = 15,
    RegenLevel = 16,
};

}  // namespace sugarloop
