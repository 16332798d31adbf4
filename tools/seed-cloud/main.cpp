// sugarloop-seed-cloud: gives the demo players progress in an embedded cloud file, so that a
// newcomer who logs in to the embedded social network sees friends on the map and on the
// leaderboards.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>

#include "DemoCloudSeeder.h"
#include "platform/ResourceFolder.h"
#include "platform/sqlite/SqliteCloudStore.h"
#include "../common/NumberOption.h"
#include "../common/ToolMain.h"

namespace {

using namespace sugarloop;
using namespace sugarloop::tools;

constexpr std::string_view usage =
    "usage: sugarloop-seed-cloud --cloud FILE [--graph FILE] [--seed N]\n"
    "  --cloud FILE  the embedded cloud file (cloud.sqlite in the game's data folder); made when missing\n"
    "  --graph FILE  the social graph whose players who play get progress (default: the demo graph)\n"
    "  --seed N      picks each player's reached level, inventory and scores (default 1)\n"
    "  --help, --version\n"
    "Records a player already has are kept: a second run adds nothing.\n";

// An empty path means that the option was not given.
struct Options {
    std::filesystem::path cloud;
    std::filesystem::path graph;
    std::uint32_t seed = 1;
};

// On Linux /proc/self/exe links to the running program, so the graph is found whatever the working
// directory. read_symlink throws when the link cannot be read, which ends like a bad command line
// because ParseOptions makes the call.
std::filesystem::path DemoGraph() {
    const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return ResourceFolder::Beside(programFolder) / "social" / "demo-graph.json";
}

Options ParseOptions(std::span<char*> args) {
    Options options;
    for (size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        // Every option here takes a value, so a last argument with nothing after it is refused
        // before its name is looked at.
        if (at + 1 >= args.size()) throw std::invalid_argument("unknown option or missing value: " + std::string(arg));
        const std::string_view value = args[++at];
        if (arg == "--cloud") {
            options.cloud = value;
        } else if (arg == "--graph") {
            options.graph = value;
        } else if (arg == "--seed") {
            // With no bounds given, the whole range of the type is accepted, 0 to 4294967295.
            options.seed = NumberOption<std::uint32_t>(arg, value);
        } else {
            throw std::invalid_argument("unknown option: " + std::string(arg));
        }
    }
    if (options.cloud.empty()) throw std::invalid_argument("--cloud FILE is required");
    // Looked up only when --graph is absent, so a run with its own graph does not depend on the
    // resource folder.
    if (options.graph.empty()) options.graph = DemoGraph();
    return options;
}

int Run(const Options& options) {
    std::string problem;
    const std::optional<SocialGraph> graph = SocialGraph::Load(options.graph, problem);
    if (!graph) throw std::runtime_error(options.graph.string() + ": " + problem);
    // Opened after the graph has loaded, so a bad graph file fails before the cloud file is
    // touched.
    SqliteCloudStore cloud(options.cloud);
    // The seeder holds a reference to cloud and lives only for this statement; the counts come
    // back by value.
    const DemoCloudSeeder::Counts counts = DemoCloudSeeder(cloud, options.seed).Seed(*graph);
    std::cout << counts.players << " players, " << counts.playerRecords << " player records and " << counts.levelRecords
              << " level records added\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return ToolMain("sugarloop-seed-cloud", usage, argc, argv, ParseOptions, Run);
}
