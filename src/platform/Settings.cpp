#include "platform/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>
#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace sugarloop {

namespace {

std::filesystem::path ConfigHome() {
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        return xdg;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return std::filesystem::path(home) / ".config";
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return std::filesystem::path(entry->pw_dir) / ".config";
    }
    return std::filesystem::current_path();
}

// Reads one optional field; a value of the wrong type is noted and the default kept.
template <typename T>
void Read(const nlohmann::json& object, const char* key, T& field, std::vector<std::string>& wrong) {
    auto it = object.find(key);
    if (it == object.end()) return;
    bool fits = false;
    if constexpr (std::is_same_v<T, std::string>) fits = it->is_string();
    else if constexpr (std::is_same_v<T, bool>) fits = it->is_boolean();
    else if constexpr (std::is_integral_v<T>) fits = it->is_number_integer();
    else fits = it->is_number();
    if (fits) {
        field = it->template get<T>();
    } else {
        wrong.push_back(key);
    }
}

// An optional nested object of settings; anything else under its name is noted.
const nlohmann::json* Section(const nlohmann::json& root, const char* key, std::vector<std::string>& wrong) {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (it->is_object()) return &*it;
    wrong.push_back(key);
    return nullptr;
}

void Report(std::string message, std::string* error) {
    spdlog::error("{}", message);
    if (error != nullptr) *error = std::move(message);
}

}  // namespace

std::filesystem::path Settings::Resolve(std::optional<std::filesystem::path> override) {
    if (override) return *std::move(override);
    return ConfigHome() / "sugarloop" / "settings.json";
}

Settings Settings::Load(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        Report("settings: cannot read " + path.string() + "; using the defaults. Check the file's permissions.", error);
        return {};
    }
    std::string problem;
    Settings settings = Parse(text.str(), &problem);
    if (!problem.empty()) Report("settings: " + path.string() + ": " + problem, error);
    return settings;
}

Settings Settings::Parse(std::string_view text, std::string* error) {
    Settings settings;
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error != nullptr) {
            *error = "not a JSON object; using the defaults. Fix the syntax or delete the file to use the defaults.";
        }
        return settings;
    }
    std::vector<std::string> wrong;
    Read(root, "remote_config_url", settings.remoteConfigUrl, wrong);
    Read(root, "analytics_collector_url", settings.analyticsCollectorUrl, wrong);
    Read(root, "http_timeout_seconds", settings.httpTimeoutSeconds, wrong);
    Read(root, "store_page_url", settings.storePageUrl, wrong);
    Read(root, "more_games_url", settings.moreGamesUrl, wrong);
    if (const nlohmann::json* ads = Section(root, "ads", wrong)) {
        Read(*ads, "application_id", settings.adApplicationId, wrong);
        Read(*ads, "interstitial_unit_id", settings.adInterstitialUnitId, wrong);
        Read(*ads, "rewarded_unit_id", settings.adRewardedUnitId, wrong);
        Read(*ads, "fill", settings.adFill, wrong);
        Read(*ads, "load_seconds", settings.adLoadSeconds, wrong);
        Read(*ads, "reward_amount", settings.adRewardAmount, wrong);
        Read(*ads, "interstitial_countdown_seconds", settings.adInterstitialCountdownSeconds, wrong);
        Read(*ads, "rewarded_countdown_seconds", settings.adRewardedCountdownSeconds, wrong);
    }
    if (const nlohmann::json* cloud = Section(root, "cloud", wrong)) {
        Read(*cloud, "backend", settings.cloudBackend, wrong);
        Read(*cloud, "server_url", settings.cloudServerUrl, wrong);
        Read(*cloud, "app_id", settings.cloudAppId, wrong);
        Read(*cloud, "embedded_path", settings.cloudEmbeddedPath, wrong);
    }
    if (auto social = root.find("social"); social != root.end()) {
        if (social->is_object()) {
            Read(*social, "backend", settings.socialBackend, wrong);
            Read(*social, "graph_file", settings.socialGraphFile, wrong);
            Read(*social, "graph_url", settings.socialGraphUrl, wrong);
            Read(*social, "app_id", settings.socialAppId, wrong);
            Read(*social, "client_token", settings.socialClientToken, wrong);
        } else {
            wrong.push_back("social");
        }
    }
    // Values that would hang a request or run time backwards are refused like wrong types.
    const Settings defaults;
    auto refuse = [&](bool bad, const char* key, auto& field, auto fallback) {
        if (!bad) return;
        field = fallback;
        wrong.push_back(key);
    };
    refuse(!(settings.httpTimeoutSeconds > 0), "http_timeout_seconds", settings.httpTimeoutSeconds, defaults.httpTimeoutSeconds);
    refuse(!(settings.adLoadSeconds >= 0), "load_seconds", settings.adLoadSeconds, defaults.adLoadSeconds);
    refuse(settings.adRewardAmount < 0, "reward_amount", settings.adRewardAmount, defaults.adRewardAmount);
    refuse(!(settings.adInterstitialCountdownSeconds >= 0), "interstitial_countdown_seconds",
           settings.adInterstitialCountdownSeconds, defaults.adInterstitialCountdownSeconds);
    refuse(!(settings.adRewardedCountdownSeconds >= 0), "rewarded_countdown_seconds", settings.adRewardedCountdownSeconds,
           defaults.adRewardedCountdownSeconds);
    const bool knownBackend = settings.cloudBackend == "embedded" || settings.cloudBackend == "parse";
    refuse(!knownBackend, "cloud.backend (embedded or parse)", settings.cloudBackend, defaults.cloudBackend);
    const bool webAddress = settings.cloudServerUrl.starts_with("http://") || settings.cloudServerUrl.starts_with("https://");
    refuse(!settings.cloudServerUrl.empty() && !webAddress, "cloud.server_url (an http:// or https:// address)",
           settings.cloudServerUrl, defaults.cloudServerUrl);
    // A server the game cannot address leaves it on the embedded cloud rather than on none.
    if (settings.cloudBackend == "parse" && (settings.cloudServerUrl.empty() || settings.cloudAppId.empty())) {
        settings.cloudBackend = defaults.cloudBackend;
        wrong.push_back("cloud.backend (parse needs cloud.server_url and cloud.app_id; the embedded cloud is used)");
    }
    refuse(settings.socialBackend != "embedded" && settings.socialBackend != "graph", "social.backend (embedded or graph)",
           settings.socialBackend, defaults.socialBackend);
    const bool graphAddress = settings.socialGraphUrl.starts_with("http://") || settings.socialGraphUrl.starts_with("https://");
    refuse(!settings.socialGraphUrl.empty() && !graphAddress, "social.graph_url (an http:// or https:// address)",
           settings.socialGraphUrl, defaults.socialGraphUrl);
    if (settings.socialBackend == "graph" && settings.socialGraphUrl.empty()) {
        settings.socialBackend = defaults.socialBackend;
        wrong.push_back("social.backend (graph needs social.graph_url; the embedded network is used)");
    }
    if (!wrong.empty() && error != nullptr) {
        std::string names;
        for (const std::string& name : wrong) names += (names.empty() ? "" : ", ") + name;
        *error = "wrong type or value for " + names + "; those keep their defaults.";
    }
    return settings;
}

}  // namespace sugarloop
