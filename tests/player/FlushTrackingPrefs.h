#pragma once

#include <string>
#include <string_view>

#include "platform/MemoryPlayerPrefs.h"

namespace sugarloop {

// In-memory preferences that also keep what the last flush made permanent, so a test can tell
// a flushed write from one that a crash would lose.
class FlushTrackingPrefs final : public PlayerPrefs {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override { return live.GetInt(key, defaultValue); }
    void SetInt(std::string_view key, int value) override { live.SetInt(key, value); }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return live.GetFloat(key, defaultValue);
    }
    void SetFloat(std::string_view key, float value) override { live.SetFloat(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return live.GetString(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override { live.SetString(key, value); }
    bool HasKey(std::string_view key) const override { return live.HasKey(key); }
    void DeleteKey(std::string_view key) override { live.DeleteKey(key); }
    void DeleteAll() override { live.DeleteAll(); }
    bool Save() override {
        durable = live;
        ++saves;
        return true;
    }

    const MemoryPlayerPrefs& Durable() const { return durable; }
    int SaveCount() const { return saves; }
    // What the device holds after the process is killed: the writes since the last flush are gone.
    void Crash() { live = durable; }

private:
    MemoryPlayerPrefs live;
    MemoryPlayerPrefs durable;
    int saves = 0;
};

}  // namespace sugarloop
