#pragma once

#include <string>
#include <string_view>

#include "platform/PlayerPrefs.h"

namespace sugarloop {

// A player-preference key with its one type and the value the game assumes when it is absent.
template <typename T>
struct PrefKey {
    std::string_view name;
    T absent{};
};

inline int Read(const PlayerPrefs& prefs, const PrefKey<int>& key) { return prefs.GetInt(key.name, key.absent); }
inline float Read(const PlayerPrefs& prefs, const PrefKey<float>& key) { return prefs.GetFloat(key.name, key.absent); }
inline std::string Read(const PlayerPrefs& prefs, const PrefKey<std::string_view>& key) {
    return prefs.GetString(key.name, key.absent);
}

inline void Write(PlayerPrefs& prefs, const PrefKey<int>& key, int value) { prefs.SetInt(key.name, value); }
inline void Write(PlayerPrefs& prefs, const PrefKey<float>& key, float value) { prefs.SetFloat(key.name, value); }
inline void Write(PlayerPrefs& prefs, const PrefKey<std::string_view>& key, std::string_view value) {
    prefs.SetString(key.name, value);
}

}  // namespace sugarloop
