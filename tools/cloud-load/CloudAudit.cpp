/*
 * Compares what the cloud holds after a load run with what each simulated player's ledger says was
 * acknowledged or sent. Check reads a player's level and player records, waits for both, and hands
 * them to one checker each, which add to shared counts. Differences are sorted into lost, wrong
 * and unconfirmed, the last being values that were sent without an acknowledgement on record.
 */
#include "CloudAudit.h"

#include <chrono>
#include <map>
#include <thread>

#include <spdlog/spdlog.h>

#include "SimulatedPlayer.h"
#include "social/CloudRecords.h"

namespace sugarloop::tools {

namespace {

// Blocks the calling thread, polling each millisecond with no time limit, and returns false if the
// task ended in a fault. Result should be read only after true.
template <typename T>
bool Await(const CloudTask<T>& task) {
    while (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds{1});
    return !task.IsFaulted();
}

// Goes through the levels twice: from the ledger to find acknowledged levels with no record, then
// from the cloud to judge each stored record, including levels never acknowledged.
void CheckLevels(const SimulatedPlayer& player, const std::vector<CloudObject>& records, CloudAudit::Counts& counts) {
    std::map<int, std::vector<const CloudObject*>> byLevel;
    for (const CloudObject& record : records) {
        if (auto level = record.Get("level").AsInt()) byLevel[*level].push_back(&record);
    }
    const auto acknowledged = player.Ledger().Levels();
    for (const auto& [level, best] : acknowledged) {
        // A negative score means no result was acknowledged, so there is nothing that could be
        // lost.
        if (best.score < 0) continue;
        ++counts.checked;
        const auto found = byLevel.find(level);
        if (found == byLevel.end()) {
            ++counts.lost;
            spdlog::error("player {}: level {} acknowledged with {} but not in the cloud", player.UserId(), level, best.score);
        }
    }
    for (const auto& [level, found] : byLevel) {
        if (found.size() > 1) {
            ++counts.wrong;
            spdlog::error("player {}: {} records of level {}", player.UserId(), found.size(), level);
        }
        const auto sent = player.Ledger().SentResults(level);
        const auto best = acknowledged.find(level);
        for (const CloudObject* record : found) {
            // A missing or non-integer field becomes -1.
            const std::pair<int, int> stored{record->Get("score").AsInt().value_or(-1), record->Get("stars").AsInt().value_or(-1)};
            const bool wasSent = sent.contains(stored);
            const bool hasAck = best != acknowledged.end() && best->second.score >= 0;
            // The order matters. With 500 points and 2 stars acknowledged, a stored 400 is lost
            // even if it was once sent; 500 with 3 stars is wrong; 700 is unconfirmed if it was
            // sent and wrong if not.
            if (hasAck && stored.first < best->second.score) {
                ++counts.lost;
                spdlog::error("player {}: level {} holds {}, acknowledged {}", player.UserId(), level, stored.first, best->second.score);
            } else if (!wasSent || (hasAck && stored.first == best->second.score && stored.second != best->second.stars)) {
                ++counts.wrong;
                spdlog::error("player {}: level {} holds {} with {} stars, never sent so", player.UserId(), level, stored.first, stored.second);
            } else if (!hasAck || stored.first > best->second.score) {
                ++counts.unconfirmed;
            }
        }
    }
}

// Judges fields one by one against the first record; further records only add one to wrong. With
// no record, each known field counts as lost.
void CheckInventory(const SimulatedPlayer& player, const std::vector<CloudObject>& records, CloudAudit::Counts& counts) {
    const auto fields = player.Ledger().Fields();
    if (records.size() > 1) {
        ++counts.wrong;
        spdlog::error("player {}: {} player records", player.UserId(), records.size());
    }
    for (const auto& [key, field] : fields) {
        if (!field.known) continue;
        ++counts.checked;
        if (records.empty()) {
            ++counts.lost;
            continue;
        }
        const std::string stored = records.front().Get(key).AsText();
        if (stored == field.acknowledged) continue;
        // A differing value is acceptable if the player sent it but never saw the answer.
        if (field.unconfirmed.contains(stored)) {
            ++counts.unconfirmed;
        } else {
            ++counts.wrong;
            spdlog::error("player {}: \"{}\" is \"{}\", acknowledged \"{}\"", player.UserId(), key, stored, field.acknowledged);
        }
    }
}

}  // namespace

CloudAudit::Result CloudAudit::Check(CloudStore& reader, const std::vector<std::unique_ptr<SimulatedPlayer>>& players) {
    Result result;
    for (const auto& player : players) {
        if (player->UserId().empty()) continue;
        const auto levels = reader.Find(CloudRecords::LevelScoresOf(player->UserId()));
        const auto record = reader.Find(CloudRecords::PlayerDataOf(player->UserId()));
        if (!Await(levels) || !Await(record)) {
            ++result.unreadable;
            spdlog::error("player {}: records not readable: {}{}", player->UserId(), levels.Error(), record.Error());
            continue;
        }
        CheckLevels(*player, levels.Result(), result.levels);
        CheckInventory(*player, record.Result(), result.inventory);
    }
    return result;
}

}  // namespace sugarloop::tools
