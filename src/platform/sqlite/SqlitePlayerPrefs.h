#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/MemoryPlayerPrefs.h"
#include "platform/PlayerPrefs.h"

struct sqlite3;

namespace sugarloop {

class NativeDialogs;

// The player preferences in the SQLite file prefs.sqlite of the data directory. The whole store is
// read at start; reads and writes then work on memory, and Save commits the changes since the last
// Save in one transaction.
// - A file that is damaged or no database is never written: it is moved aside under a time-stamped
//   name, the player is told, and a new profile starts.
// - A store that cannot be written (read-only folder, full disk) leaves the game running on the
//   values in memory: the player is told once, and every Save tries again.
class SqlitePlayerPrefs final : public PlayerPrefs {
public:
    static constexpr std::string_view FileName = "prefs.sqlite";
    // Damaged stores moved aside are kept for a look later; the oldest beyond these go.
    static constexpr size_t keptDamagedStores = 3;
    static constexpr std::string_view MessageTitle = "Saved progress";
    static constexpr std::string_view DamagedText =
        "Your saved progress could not be read. It was kept aside and a new profile was started.";
    static constexpr std::string_view UnavailableText =
        "Your progress cannot be saved at the moment. You can go on playing; saving is tried again as you play.";

    // The dialogs must outlive the store.
    SqlitePlayerPrefs(std::filesystem::path directory, NativeDialogs& dialogs);
    // Saves what is still unsaved.
    ~SqlitePlayerPrefs() override;
    SqlitePlayerPrefs(const SqlitePlayerPrefs&) = delete;
    SqlitePlayerPrefs& operator=(const SqlitePlayerPrefs&) = delete;

    const std::filesystem::path& File() const { return file; }

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

private:
    enum class OpenResult { Ready, Damaged, Unavailable };
    using Rows = std::vector<std::pair<std::string, MemoryPlayerPrefs::Value>>;

    static int ReadRows(sqlite3* handle, Rows& rows, std::string& error);

    bool Connect();
    OpenResult OpenAndLoad(std::string& error);
    void LoadReadOnly();
    void Merge(Rows rows);
    void PruneKeptAside() const;
    bool Commit(std::string& error);
    void Write(std::string_view key, MemoryPlayerPrefs::Value value);
    void ReportUnavailable(std::string_view reason);

    std::filesystem::path directory;
    std::filesystem::path file;
    NativeDialogs& dialogs;
    sqlite3* db = nullptr;
    MemoryPlayerPrefs values;
    // Keys written or deleted since the last Save; with clearAll, every row goes first.
    std::set<std::string, std::less<>> changed;
    bool clearAll = false;
    bool unavailableReported = false;
};

}  // namespace sugarloop
