#pragma once

#include <iterator>
#include <random>
#include <string>

#include "board/Square.h"
#include "level/LevelManager.h"

namespace sugarloop::testing {

// A random level: 5–9 columns and rows, every cell code and obstacle, holes, sometimes
// ingredients; moves and goals large enough that the level never ends under the test.
inline std::string RandomLevel(std::mt19937& rng) {
    std::uniform_int_distribution<int> side(5, 9), percent(0, 99), colours(4, 6);
    const int cols = side(rng), rows = side(rng);
    const bool ingredients = percent(rng) < 30;
    std::string text = ingredients ? "MODE 2\nCOLLECT COUNT 99/99\nCOLLECT ITEMS 1/2\n" : "MODE 0\n";
    text += "LIMIT 0/100000\nCOLOR LIMIT " + std::to_string(colours(rng)) + "\nSTARS 100000000/200000000/300000000\n";
    text += "SIZE " + std::to_string(cols) + "/" + std::to_string(rows) + "\n";
    const char* codes[] = {"00", "20", "50", "13", "23", "14", "54", "16", "17"};
    const int weights[] = {5, 10, 4, 5, 2, 5, 2, 3, 3};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            int roll = percent(rng);
            std::string code = "10";
            for (size_t k = 0; k < std::size(codes); ++k) {
                if (roll < weights[k]) {
                    code = codes[k];
                    break;
                }
                roll -= weights[k];
            }
            text += (c ? " " : "") + code;
        }
        text += "\n";
    }
    return text;
}

// Pieces of the first `colours` colours on the cells that take one, among specials of every
// kind, colour bombs (a row of them is a run of their own code), ingredients and gaps.
inline std::string RandomPieces(const LevelManager& level, int colours, std::mt19937& rng) {
    // A plain piece of a random colour but for the first of these rolls out of twenty.
    const char* const odd[] = {"v", "h", "p", "*", "i1", "i2", "-"};
    std::uniform_int_distribution<size_t> roll(0, 19);
    std::uniform_int_distribution<int> colour(0, colours - 1);
    std::string text;
    for (int row = 0; row < level.maxRows; ++row) {
        for (int col = 0; col < level.maxCols; ++col) {
            const Square* cell = level.GetSquare(col, row);
            const size_t r = roll(rng);
            const std::string plain = std::to_string(colour(rng));
            if (!cell || !cell->CanGoInto()) {
                text += '-';
            } else if (r < 3) {
                text += plain + odd[r];
            } else if (r < std::size(odd)) {
                text += odd[r];
            } else {
                text += plain;
            }
            text += col + 1 < level.maxCols ? ' ' : '\n';
        }
    }
    return text;
}

}  // namespace sugarloop::testing
