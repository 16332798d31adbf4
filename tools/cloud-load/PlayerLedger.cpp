/*
 * Each completed save is sorted by its record class: level results go into the sent pairs and the
 * best acknowledged score, inventory fields into their last acknowledged or unconfirmed values.
 * Saves write and the getters copy under one mutex, so a caller's copy doesn't change under it.
 */
#include "PlayerLedger.h"

#include "social/CloudRecords.h"

namespace sugarloop::tools {

void PlayerLedger::Saved(const CloudObject& record, bool acknowledged) {
    std::lock_guard lock(mutex);
    if (record.ClassName() == CloudRecords::LevelScore) {
        const auto level = record.Get("level").AsInt();
        const auto score = record.Get("score").AsInt();
        const auto stars = record.Get("stars").AsInt();
        if (!level || !score || !stars) return;
        // Kept whether acknowledged or not, as either may turn up in the cloud.
        sent[*level].insert({*score, *stars});
        // Makes the entry even for a failed save; its score of -1 then says that nothing was
        // acknowledged.
        LevelResult& result = best[*level];
        // A lost level's 0 beats the initial -1 and counts; 300 after 500 changes nothing, nor
        // does an equal score with other stars.
        if (acknowledged && *score > result.score) result = {*score, *stars};
        return;
    }
    if (record.ClassName() != CloudRecords::PlayerData) return;
    for (const std::string_view key : CloudRecords::InventoryFields) {
        // Only fields changed in this save were sent by it; the others keep their state.
        if (!record.IsDirty(key)) continue;
        Field& field = fields[std::string(key)];
        const std::string value = record.Get(key).AsText();
        if (acknowledged) {
            // An acknowledged value replaces the field's whole state, so earlier unconfirmed
            // values are dropped.
            field = {value, true, {}};
        } else {
            field.unconfirmed.insert(value);
        }
    }
}

std::map<int, PlayerLedger::LevelResult> PlayerLedger::Levels() const {
    std::lock_guard lock(mutex);
    return best;
}

std::set<std::pair<int, int>> PlayerLedger::SentResults(int level) const {
    std::lock_guard lock(mutex);
    const auto found = sent.find(level);
    return found == sent.end() ? std::set<std::pair<int, int>>{} : found->second;
}

std::map<std::string, PlayerLedger::Field> PlayerLedger::Fields() const {
    std::lock_guard lock(mutex);
    return fields;
}

}  // namespace sugarloop::tools
