#pragma once

#include "platform/Event.h"

namespace sugarloop {

// The moments the rules announce as they happen, for what only the eye and ear need: the layers
// above subscribe (the sound bank), so a rule never calls up to them.
enum class BoardEvent {
    PieceDestroyed,
    PieceLanded,
    SwapRefused,
    StripedExploded,
    PackageDestroyed,
    PackageExploded,
    StripedAppeared,
    PackageAppeared,
    ColorBombAppeared,
    ColorBombExploded,
    BlockDestroyed,
    NoMatches,
    BombBoostUsed,
    RecolourBoostUsed,
    BoostFinished,
    StarReached,
    GoalReached,
    BonusBanner,
    LevelWon,
};

// What the level controller raises; raised at the moment the rule runs, so a subscriber acts in
// the same frame the rule did.
struct BoardEvents {
    Event<BoardEvent> moments;
    // A cascade of more than two matches; the index of the compliment word shown.
    Event<int> combos;
};

}  // namespace sugarloop
