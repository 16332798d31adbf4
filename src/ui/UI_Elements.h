#pragma once

namespace sugarloop {

// The global panels, as the shared canvas remembers the one it opened last.
enum class UI_Elements {
    NONE = 0,
    MAP = 1,
    MAIN_MENU = 2,
    MENU_PLAY = 3,
    COMPLETE = 4,
    PAUSE = 5,
    FAILED = 6,
    PRE_FAILED = 7,
    BOOST_SHOP = 8,
    LIVE_SHOP = 9,
    BOOST_INFO = 10,
    SETTINGS = 11,
    TUTORIAL = 12,
    PRIZE_WHEEL = 13,
    TICKET_SHOP = 14,
    GEMS_SHOP = 15,
    REWARD = 16,
    QUIT = 17,
    TUTORIAL_GAME = 18,
    NETWORK_FAILED = 19,
    RATE_US = 20,
};

}  // namespace sugarloop
