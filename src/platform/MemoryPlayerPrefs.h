#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/PlayerPrefs.h"

namespace sugarloop {

// Player preferences held in memory only: the store of the tests, and the view that the real
// store keeps of its file.
class MemoryPlayerPrefs final : public PlayerPrefs {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Nothing to make permanent.
    bool Save() override { return true; }

    // Writes the value unless the key holds another type; false (and logged) when refused.
    bool Put(std::string_view key, Value value);
    // The value under the key, or null.
    const Value* Find(std::string_view key) const;

private:
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;

    std::map<std::string, Value, std::less<>> values;
};

}  // namespace sugarloop
