/*
 * Plays a whole level on a HeadlessBoard and reports how it ended. Play loops over the game state:
 * it steps the clock while the board moves, and swipes once it is still, taking the move from the
 * replay or from ChooseMove. That asks the game's own hint search first and falls back on trying
 * swaps one by one. Accepted swipes are recorded, so a result can be fed back in as a replay.
 */
#include "scene/LevelSimulation.h"

#include <utility>

#include "board/AI.h"
#include "board/Item.h"
#include "board/Square.h"
#include "level/BoardNotation.h"
#include "level/LevelManager.h"
#include "scene/HeadlessBoard.h"

namespace sugarloop {

namespace {
constexpr float frame = 1.0f / 60.0f;

// Rows grow downwards, so (2,3) to (2,4) is Down. Diagonal or distant squares give none, as one
// swipe covers a single cell.
std::optional<SwipeDirection> DirectionBetween(const Square& from, const Square& to) {
    const int dc = to.col - from.col, dr = to.row - from.row;
    if (dc == 1 && dr == 0) return SwipeDirection::Right;
    if (dc == -1 && dr == 0) return SwipeDirection::Left;
    if (dc == 0 && dr == 1) return SwipeDirection::Down;
    if (dc == 0 && dr == -1) return SwipeDirection::Up;
    return std::nullopt;
}

std::optional<SimSwipe> AnyLiningSwap(HeadlessBoard& board) {
    LevelManager& level = board.level();
    for (int c = 0; c < level.maxCols; ++c) {
        for (int r = 0; r < level.maxRows; ++r) {
            // Right and Down are enough: a swap to the left or up is the same pair seen from its
            // other square.
            for (const auto dir : {SwipeDirection::Right, SwipeDirection::Down}) {
                Square* a = board.Cell(c, r);
                Square* b = dir == SwipeDirection::Right ? board.Cell(c + 1, r) : board.Cell(c, r + 1);
                if (!a || !b || !a->Piece() || !b->Piece() || a->type == SquareTypes::WIREBLOCK || b->type == SquareTypes::WIREBLOCK) continue;
                // A trial swap of the squares' item pointers only. It must be undone before any
                // return, or the board would be left changed by a mere search.
                std::swap(a->item, b->item);
                const bool lines = a->FindMatchesAround(FindSeparating::NONE, 3).size() >= 3 ||
                                   b->FindMatchesAround(FindSeparating::NONE, 3).size() >= 3;
                std::swap(a->item, b->item);
                if (lines) return SimSwipe{c, r, dir};
            }
        }
    }
    return std::nullopt;
}

bool ReadyForAMove(HeadlessBoard& board) { return board.level().gameStatus() == GameState::Playing && board.IsSettled(); }
}  // namespace

// Works on the search behind AI::THIS, not on a board passed in, so it answers for whichever level
// that search belongs to.
std::optional<SimSwipe> LevelSimulation::HintedMove() {
    AI* search = AI::THIS;
    if (!search || !search->FindMove()) return std::nullopt;
    const Item* mover = search->nextMoveItems.empty() ? nullptr : search->nextMoveItems.front().Get();
    const Square* from = mover ? mover->Cell() : nullptr;
    const Square* to = search->moveTarget.Get();
    if (!from || !to) return std::nullopt;
    const auto direction = DirectionBetween(*from, *to);
    if (!direction) return std::nullopt;
    return SimSwipe{from->col, from->row, *direction};
}

std::optional<SimSwipe> LevelSimulation::ChooseMove(HeadlessBoard& board) {
    if (auto hinted = HintedMove()) return hinted;
    return AnyLiningSwap(board);
}

std::optional<SimResult> LevelSimulation::Play(std::string_view levelText, uint32_t seed, const std::vector<SimSwipe>* replay,
                                               double maxSeconds, Cosmetics cosmetics) {
    HeadlessBoard board(seed, cosmetics);
    if (!board.Load(levelText)) return std::nullopt;
    LevelManager& level = board.level();
    World& world = board.world();
    SimResult result;
    size_t replayed = 0;
    // The limit counts the world's clock, not real time: 3600 seconds are about 216000 frames.
    // Running out still returns a result, with finished left unset.
    while (world.clock.unscaledTime < maxSeconds) {
        const GameState state = level.gameStatus();
        if (state == GameState::Win || state == GameState::GameOver) {
            result.finished = true;
            break;
        }
        // The offer to continue is declined: the failure banner runs out.
        if (state == GameState::PreFailed) {
            // No frame is stepped here; the next pass reads the state again and ends the loop on
            // GameOver.
            level.gameStatus(GameState::GameOver);
            continue;
        }
        if (!ReadyForAMove(board)) {
            world.Step(frame);
            continue;
        }
        std::optional<SimSwipe> move;
        if (replay) {
            // The index moves on even if the swipe is then refused, so a recorded move on an empty
            // cell is used up rather than retried.
            if (replayed < replay->size()) move = (*replay)[replayed++];
        } else {
            move = ChooseMove(board);
        }
        // Without a move the board reshuffles on its own; with a replay run out, time passes.
        if (!move || !board.Swipe(move->col, move->row, move->direction)) {
            world.Step(frame);
            continue;
        }
        // Swipe refuses only a cell without a piece, so a swipe that lines up nothing is recorded
        // too.
        result.swipes.push_back(*move);
        // Let the swap start before looking for the next still board.
        world.Step(frame);
    }
    result.finalState = level.gameStatus();
    result.won = result.finalState == GameState::Win;
    result.score = level.Score;
    // The score bar's stars count only at a win: a lost level earns none, whatever its score.
    result.stars = result.won ? level.stars : 0;
    result.movesUsed = level.moveID;
    result.seconds = world.clock.unscaledTime;
    result.board = BoardNotation::Print(level);
    return result;
}

}  // namespace sugarloop
