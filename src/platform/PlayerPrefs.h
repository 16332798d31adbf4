#pragma once

#include <string>
#include <string_view>

namespace sugarloop {

// The player's persistent key/value store. A key keeps the type of its first write: a write of
// another type is refused with a logged error, and reading it as another type gives the default.
// Writes are visible to reads at once; Save makes them permanent.
// Every implementation repeats the defaults below unchanged, so a call reads the same through any type.
class PlayerPrefs {
public:
    virtual ~PlayerPrefs() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write so far permanent. False when that failed: the writes stay in memory and
    // the next Save tries again.
    virtual bool Save() = 0;
};

}  // namespace sugarloop
