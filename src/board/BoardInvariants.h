#pragma once

#include <string>
#include <vector>

namespace sugarloop {

class LevelManager;

// Consistency of the board model: pieces and cells agree, and a still board holds no piece where
// none may be. Run by the tests after every move and, in debug builds, at the end of every
// cascade.
class BoardInvariants {
public:
    // Every fault found, in plain words; empty when the board is consistent. `settled` adds the
    // rules of a board at rest.
    static std::vector<std::string> Check(const LevelManager& level, bool settled);
};

}  // namespace sugarloop
