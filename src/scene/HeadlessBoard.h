#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Vector3.h"
#include "platform/World.h"
#include "scene/BoardScene.h"

namespace sugarloop {

class Item;
class Square;

enum class SwipeDirection { Left, Right, Up, Down };

// A level played without a window: the scene the game uses, driven by queued pointer input and a
// virtual clock. Shared by the tools, the benchmarks and the tests.
class HeadlessBoard {
public:
    explicit HeadlessBoard(uint32_t seed = 1, Cosmetics cosmetics = Cosmetics::Shown);

    World& world() const { return *scene; }
    LevelManager& level() const { return *objects.level; }

    // Reads the level text and builds its board through the game's own start of a level; false
    // (with the reader's fault in level().lastRead) when the text cannot be read. Play begins
    // once the board has slid in (Settle).
    bool Load(std::string_view levelText);

    // Presses on the piece of a cell, drags one cell towards `direction` and lets go.
    bool Swipe(int col, int row, SwipeDirection direction);
    // No piece moves, falls or is being destroyed, no cascade runs, and drags are allowed.
    bool IsSettled() const;
    // Runs the clock until settled; false when `maxSeconds` pass first.
    bool Settle(float maxSeconds = 60);

    // The cell next to (col, row) towards `direction`, whether or not the board has it.
    static std::pair<int, int> Neighbour(int col, int row, SwipeDirection direction);

    Square* Cell(int col, int row) const;
    Item* PieceAt(int col, int row) const;
    Vector3 ScreenPointOf(int col, int row) const;

private:
    std::unique_ptr<World> scene;
    BoardScene objects;
};

}  // namespace sugarloop
