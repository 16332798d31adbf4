#pragma once

#include <optional>

#include "platform/SocialAccessToken.h"

namespace sugarloop {

class PlayerPrefs;

// Keeps the social login across runs in the profile store, which only this user can read. The
// token is written and read here and nowhere else.
class SocialLoginStore {
public:
    explicit SocialLoginStore(PlayerPrefs& prefs) : prefs(prefs) {}

    std::optional<SocialAccessToken> Load() const;
    void Save(const SocialAccessToken& token);
    void Clear();

private:
    PlayerPrefs& prefs;
};

}  // namespace sugarloop
