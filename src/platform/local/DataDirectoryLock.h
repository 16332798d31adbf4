#pragma once

#include <filesystem>
#include <string>

namespace sugarloop {

// One game at a time on a data folder: two would each write the same profile and the last
// writer would win. The lock is the system's own on the file "sugarloop.lock" in the folder, so
// it goes with the process however that ends. Held from construction to destruction.
class DataDirectoryLock {
public:
    enum class State {
        Held,
        // Another process (another game) holds the folder.
        HeldElsewhere,
        // The lock file cannot be made, for instance in a read-only folder: nobody can hold it.
        Unavailable,
    };

    explicit DataDirectoryLock(const std::filesystem::path& folder);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    State state() const { return held; }
    // Why the lock is unavailable.
    const std::string& fault() const { return why; }

    static constexpr const char* fileName = "sugarloop.lock";

private:
    int descriptor = -1;
    State held = State::Unavailable;
    std::string why;
};

}  // namespace sugarloop
