#pragma once

namespace sugarloop {

class World;

// The board's scene content: registers the object templates the board is built from (cells,
// pieces, layers, effects) with their pictures and animation clips.
class BoardPrefabs {
public:
    static void Register(World& world);
};

}  // namespace sugarloop
