#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/World.h"
#include "scene/SimResult.h"

namespace sugarloop {

class HeadlessBoard;

// Plays a level headlessly through the game's own states, with the move search as the player:
// prepare → play → the win bonus → Win, or the offer to continue declined → GameOver.
class LevelSimulation {
public:
    // Null when the level text cannot be read. With `replay`, those swipes are made in order
    // instead of the player's own choices (one per still board, as they were recorded). Played
    // without cosmetics unless asked: the results are the same, only faster.
    static std::optional<SimResult> Play(std::string_view levelText, uint32_t seed, const std::vector<SimSwipe>* replay = nullptr,
                                         double maxSeconds = 3600, Cosmetics cosmetics = Cosmetics::Hidden);

    // The move the game would hint on the board of the running level: the first of the move
    // search's pieces (AI::nextMoveItems) dragged onto its target; none when there is none.
    static std::optional<SimSwipe> HintedMove();
    // The move the player makes on a still board: the hinted one, else any swap that lines up
    // three, else none.
    static std::optional<SimSwipe> ChooseMove(HeadlessBoard& board);
};

}  // namespace sugarloop
