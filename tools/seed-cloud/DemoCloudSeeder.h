#pragma once

#include <cstdint>

#include "platform/SocialGraph.h"

namespace sugarloop {

class CloudStore;

namespace tools {

// Gives every player of a social graph who plays some progress in a cloud: a player record with a
// reached level and its inventory, and a result for each level below it, as the game itself
// would have uploaded them after a Facebook login. What a player already has is kept, so a second
// run adds nothing and real progress is never overwritten.
class DemoCloudSeeder {
public:
    struct Counts {
        int players = 0;
        int playerRecords = 0;
        int levelRecords = 0;
    };

    DemoCloudSeeder(CloudStore& cloud, std::uint32_t seed) : cloud(cloud), seed(seed) {}

    // Throws with the player's id and the cloud's reason when a request fails.
    Counts Seed(const SocialGraph& graph);

private:
    void SeedPlayer(const SocialGraph::Account& account, std::uint32_t playerSeed, Counts& counts);

    CloudStore& cloud;
    std::uint32_t seed;
};

}  // namespace tools
}  // namespace sugarloop
