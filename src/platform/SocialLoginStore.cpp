/*
 * Saves a login as three text entries in the preferences and rebuilds the token from them. Load
 * accepts the three together or not at all.
 */
#include "platform/SocialLoginStore.h"

#include <charconv>
#include <string>

#include "platform/PlayerPrefs.h"

namespace sugarloop {

namespace {
constexpr const char* userIdKey = "SocialUserId";
constexpr const char* tokenKey = "SocialAccessToken";
// Seconds since 1970 as decimal text: a float key would lose the seconds.
constexpr const char* expiryKey = "SocialTokenExpiry";
}  // namespace

std::optional<SocialAccessToken> SocialLoginStore::Load() const {
    SocialAccessToken token{prefs.GetString(userIdKey), prefs.GetString(tokenKey)};
    const std::string expiry = prefs.GetString(expiryKey);
    long long seconds = 0;
    const auto [end, ec] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), seconds);
    // The expiry must be a number to its last character; an empty text fails too. Whether that
    // time has passed is not checked here, so a caller can receive an expired token.
    if (token.userId.empty() || token.tokenString.empty() || ec != std::errc{} || end != expiry.data() + expiry.size()) {
        return std::nullopt;
    }
    token.expirationTime = std::chrono::sys_seconds{std::chrono::seconds{seconds}};
    return token;
}

void SocialLoginStore::Save(const SocialAccessToken& token) {
    prefs.SetString(userIdKey, token.userId);
    prefs.SetString(tokenKey, token.tokenString);
    // The count is whole seconds because `expirationTime` is a sys_seconds, which is the unit Load
    // reads back.
    prefs.SetString(expiryKey, std::to_string(token.expirationTime.time_since_epoch().count()));
    prefs.Save();
}

void SocialLoginStore::Clear() {
    for (const char* key : {userIdKey, tokenKey, expiryKey}) prefs.DeleteKey(key);
    prefs.Save();
}

}  // namespace sugarloop
