// sugarloop-cloud-load: many headless players on the game's own cloud code against Parse Server
// instances, for as long as the bounds allow; then the throughput, the latencies, the errors, and
// a check of every player's records in the cloud against what the server acknowledged.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "CloudAudit.h"
#include "LoadStats.h"
#include "SimulatedPlayer.h"
#include "platform/ManualCalendarClock.h"
#include "platform/Settings.h"
#include "platform/http/HttpClient.h"
#include "platform/http/ParseCloudStore.h"
#include "../common/ToolMain.h"

namespace {

using namespace sugarloop;
using namespace sugarloop::tools;

// The defaults named here are set in Options, Connection and Plan, and the ranges are checked in
// ParseOptions; a change there needs this text changed too.
constexpr std::string_view usage =
    "usage: sugarloop-cloud-load (--server URL)... [--settings FILE] [--app-id ID] [--players N]\n"
    "           [--graph-accounts FIRST] [--levels N] [--think MS] [--ramp MS] [--duration S]\n"
    "           [--max-requests N] [--timeout S] [--retries N] [--tag TEXT] [--verbose]\n"
    "       sugarloop-cloud-load --write-graph FILE --players N\n"
    "  --server URL     a Parse Server mount (http://127.0.0.1:PORT/parse); repeat for each instance,\n"
    "                   players are spread over them in turn\n"
    "  --settings FILE  the settings fragment server/start prints; adds its server and app id\n"
    "  --players N      simulated players (default 10)\n"
    "  --graph-accounts FIRST\n"
    "                   players log in as a player does: the device login on the Graph host that\n"
    "                   --settings names, approved for the accounts player-FIRST, player-FIRST+1, ...\n"
    "                   (default: anonymous logins)\n"
    "  --write-graph FILE  writes a social graph of N such accounts for server/start --graph, and ends\n"
    "  --levels N       level plays per player, a fifth of them replays (default 50)\n"
    "  --think MS       mean pause between two levels of a player (default 0)\n"
    "  --ramp MS        the players' first logins spread evenly over MS (default 0: all at once)\n"
    "  --duration S     no new level starts after S seconds; the run ends S+60 s at most (default 600)\n"
    "  --max-requests N no new level starts after N requests (default 5000000)\n"
    "  --timeout S      per request (default 10)\n"
    "  --retries N      failed rounds in a row before a player gives up (default 8)\n"
    "  --tag TEXT       names the players' anonymous logins (default: from the clock)\n"
    "Exit status: 0 when every acknowledged record is in the cloud as sent, 1 otherwise.\n";

struct Options {
    // Filled in the order of Connection's fields: servers, app id, timeout, Graph host, browser,
    // first account. The browser stays null here; Run puts its own into a copy.
    SimulatedPlayer::Connection connection{{}, "sugarloop", 10, std::nullopt, nullptr, 0};
    SimulatedPlayer::Plan plan;
    int players = 10;
    std::chrono::milliseconds ramp{0};
    std::chrono::seconds duration{600};
    std::string writeGraph;
    long long maxRequests = 5'000'000;
    std::string tag;
    bool verbose = false;
};

// Reads the text as a whole number and refuses it unless all of it was used and it lies within the
// bounds. "12x" uses two of three characters and is refused; so is a number too large for long
// long, which throws and counts as nothing used. The bounds given by the callers also keep their
// casts to int from overflowing.
long long Number(std::string_view name, std::string_view text, long long low, long long high) {
    size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(std::string(text), &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < low || value > high) {
        throw std::invalid_argument(fmt::format("{} takes a whole number from {} to {}, not \"{}\"", name, low, high, text));
    }
    return value;
}

Options ParseOptions(std::span<char*> args) {
    Options options;
    std::string appId;
    std::optional<GraphLogin::Host> graph;
    bool graphAccounts = false;
    for (size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        // The only option without a value, so it must be handled before the next argument is taken
        // as one.
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        // An unknown option in last place ends up here too, which is why the message names both
        // cases.
        if (at + 1 >= args.size()) throw std::invalid_argument(fmt::format("unknown option or missing value: {}", arg));
        // Steps over the value, so the loop goes on at the next option. The value is taken as it
        // stands, even if it begins with dashes.
        const std::string_view value = args[++at];
        if (arg == "--server") {
            options.connection.servers.emplace_back(value);
        } else if (arg == "--settings") {
            const Settings settings = Settings::Parse(ReadFile(std::string(value)));
            if (settings.cloudBackend != "parse") throw std::invalid_argument(std::string(value) + " names no Parse server");
            // Adds to the servers named so far, so --settings and --server can be mixed and
            // repeated, and the players are spread over all of them.
            options.connection.servers.push_back(settings.cloudServerUrl);
            // An explicit --app-id wins on either side of --settings: given earlier it is kept
            // here, given later it overwrites this one. Of several settings files the first that
            // names an id counts.
            if (appId.empty()) appId = settings.cloudAppId;
            if (settings.socialBackend == "graph") {
                // The timeout of 10 only fills the field; the one that --timeout sets replaces it
                // after the loop.
                graph = GraphLogin::Host{settings.socialGraphUrl, settings.socialAppId, settings.socialClientToken, 10};
            }
        } else if (arg == "--app-id") {
            appId = value;
        } else if (arg == "--players") {
            options.players = static_cast<int>(Number(arg, value, 1, 20000));
        } else if (arg == "--graph-accounts") {
            options.connection.firstAccount = static_cast<int>(Number(arg, value, 0, 1'000'000));
            graphAccounts = true;
        } else if (arg == "--write-graph") {
            options.writeGraph = value;
        } else if (arg == "--ramp") {
            options.ramp = std::chrono::milliseconds(Number(arg, value, 0, 600000));
        } else if (arg == "--levels") {
            options.plan.levels = static_cast<int>(Number(arg, value, 1, 1000));
        } else if (arg == "--think") {
            options.plan.think = std::chrono::milliseconds(Number(arg, value, 0, 600000));
        } else if (arg == "--duration") {
            options.duration = std::chrono::seconds(Number(arg, value, 1, 86400));
        } else if (arg == "--max-requests") {
            options.maxRequests = Number(arg, value, 1, 1'000'000'000);
        } else if (arg == "--timeout") {
            options.connection.timeoutSeconds = static_cast<double>(Number(arg, value, 1, 600));
        } else if (arg == "--retries") {
            options.plan.maxRetries = static_cast<int>(Number(arg, value, 0, 1000));
        } else if (arg == "--tag") {
            options.tag = value;
        } else {
            throw std::invalid_argument(fmt::format("unknown option: {}", arg));
        }
    }
    // Writing the accounts contacts no server, so it needs none of the checks below.
    if (!options.writeGraph.empty()) return options;
    if (options.connection.servers.empty()) throw std::invalid_argument("name a server with --server or --settings");
    if (graphAccounts) {
        // Checked after the loop, so that --graph-accounts may stand before the --settings it
        // depends on. Without --graph-accounts a Graph host in the settings is ignored and the
        // logins stay anonymous.
        if (!graph) throw std::invalid_argument("--graph-accounts needs --settings naming a Graph host (social.backend \"graph\")");
        options.connection.graph = graph;
        options.connection.graph->timeoutSeconds = options.connection.timeoutSeconds;
    }
    // With no id from either source the default in Options stays.
    if (!appId.empty()) options.connection.appId = appId;
    if (options.tag.empty()) {
        // Anonymous ids are the tag and the player's number, so a tag from the clock gives each
        // run new players. A --tag used twice brings the same ids back, with the records they
        // already have in the cloud.
        options.tag = fmt::format("load-{}", std::chrono::system_clock::now().time_since_epoch().count());
    }
    return options;
}

void PrintCounts(const char* what, const CloudAudit::Counts& counts) {
    std::cout << fmt::format("check {}: {} checked, {} lost, {} wrong, {} unconfirmed\n", what, counts.checked,
                             counts.lost, counts.wrong, counts.unconfirmed);
}

// The load players' accounts, for the Graph host to log them in.
int WriteGraph(const Options& options) {
    nlohmann::json players = nlohmann::json::array();
    // The accounts count from 0: --players 100 writes player-0 to player-99. A later run must stay
    // inside that range, so with --graph-accounts 40 it can have at most 60 players.
    for (int number = 0; number < options.players; ++number) {
        const std::string id = SimulatedPlayer::AccountId(number);
        players.push_back({{"id", id}, {"first_name", "Player"}, {"name", "Player " + std::to_string(number)}});
    }
    std::ofstream out(options.writeGraph);
    out << nlohmann::json{{"players", players}}.dump(1) << "\n";
    // Closed before the test, because buffered text may be written only now, and a full disk would
    // otherwise go unnoticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + options.writeGraph);
    return 0;
}

// Sets up the players, drives them all from this one thread until they end or time is up, prints
// the figures, then reads the records back and compares. The comparison comes after the loop
// because the ledgers must hold the whole run. The statistics, the calendar and the browser are
// declared before the players, which keep references to them.
int Run(const Options& options) {
    if (!options.writeGraph.empty()) return WriteGraph(options);
    // The players' warnings about failed social logins are below the error level, so they show
    // only with --verbose; the statistics count them either way.
    spdlog::set_level(options.verbose ? spdlog::level::info : spdlog::level::err);
    LoadStats stats;
    // One calendar for all players; nothing here moves it, so a run doesn't depend on the day it
    // is made.
    ManualCalendarClock calendar{std::chrono::sys_days{std::chrono::year{2026} / 12 / 24}};
    // The players' browser, where each approves its own login; it outlives them.
    HttpClient browser(options.connection.timeoutSeconds);
    SimulatedPlayer::Connection connection = options.connection;
    connection.browser = &browser;
    std::vector<std::unique_ptr<SimulatedPlayer>> players;
    for (int number = 0; number < options.players; ++number) {
        players.push_back(std::make_unique<SimulatedPlayer>(number, options.tag, connection, options.plan, stats, calendar));
        // Multiplied before dividing, so the spread stays even: a ramp of 1000 ms over 4 players
        // gives 0, 250, 500 and 750 ms. The last one starts before the ramp's end.
        players.back()->StartAfter(options.ramp * number / options.players);
    }

    const auto started = std::chrono::steady_clock::now();
    const auto stopPlaying = started + options.duration;
    // Two bounds: at the first no new level starts, and the 60 seconds after it let running
    // uploads and retries end. Whoever is still busy at the second is counted as unfinished.
    const auto giveUp = stopPlaying + std::chrono::seconds{60};
    size_t running = players.size();
    while (running > 0 && std::chrono::steady_clock::now() < giveUp) {
        // Requests are counted when they end, so those still on their way aren't in the number and
        // the total can pass the maximum a little.
        const bool mayPlay = std::chrono::steady_clock::now() < stopPlaying && stats.Requests() < options.maxRequests;
        // Counted anew in each pass, so after the loop it holds the number of players that hadn't
        // finished.
        running = 0;
        for (auto& player : players) {
            player->Advance(mayPlay);
            if (!player->Finished()) ++running;
        }
        // Keeps the loop from taking a whole core while the players only wait for answers.
        std::this_thread::sleep_for(std::chrono::microseconds{500});
    }
    // Taken before the check, so reading the records back doesn't lower the throughput.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    long long plays = 0, gaveUp = 0;
    for (const auto& player : players) {
        plays += player->LevelsPlayed();
        gaveUp += player->GaveUp() ? 1 : 0;
    }
    std::cout << fmt::format("players {} ({} unfinished, {} gave up), {} level plays over {} server(s)\n", players.size(),
                             running, gaveUp, plays, options.connection.servers.size());
    std::cout << fmt::format("requests {} in {:.1f} s: {:.0f} requests/s\n", stats.Requests(), seconds,
                             static_cast<double>(stats.Requests()) / seconds);
    // The fraction 1.0 picks the last rank, which is the maximum. With no requests at all the four
    // figures are 0.
    std::cout << fmt::format("latency ms: p50 {:.1f}, p95 {:.1f}, p99 {:.1f}, max {:.1f}\n", stats.PercentileMs(0.50),
                             stats.PercentileMs(0.95), stats.PercentileMs(0.99), stats.PercentileMs(1.0));
    for (const auto& [request, count] : stats.RequestsByKind()) {
        std::cout << fmt::format("  {}: {}, p50 {:.1f}, p99 {:.1f}\n", request, count, stats.PercentileMs(0.50, request),
                                 stats.PercentileMs(0.99, request));
    }
    // Includes failed social logins, which aren't among the requests, so this is no share of the
    // request count.
    std::cout << "errors " << stats.Errors() << "\n";
    for (const auto& [kind, count] : stats.ErrorsByKind()) std::cout << fmt::format("  {}: {}\n", kind, count);

    // Reads through the first server only, whichever one a player ended on, so the instances have
    // to share their data. It is a plain store without measuring, so its requests don't enter the
    // statistics, and its 60 second timeout is its own, not the one from --timeout.
    ParseCloudStore reader(options.connection.servers.front(), options.connection.appId, 60);
    const CloudAudit::Result audit = CloudAudit::Check(reader, players);
    PrintCounts("levels", audit.levels);
    PrintCounts("inventory", audit.inventory);
    if (audit.unreadable > 0) std::cout << "players whose records could not be read: " << audit.unreadable << "\n";
    // Matching records aren't enough: a single player that gave up or didn't finish also fails the
    // run, as its last round may never have been acknowledged.
    const bool clean = audit.Clean() && running == 0 && gaveUp == 0;
    std::cout << (clean ? "nothing acknowledged was lost\n" : "FAILED: records lost or wrong, or players unfinished\n");
    std::cout.flush();
    // The players' sessions and scenes go before the stores' workers.
    players.clear();
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return ToolMain("sugarloop-cloud-load", usage, argc, argv, ParseOptions, Run); }
