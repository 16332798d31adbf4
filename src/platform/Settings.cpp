/*
 * Finds the settings file, reads it and turns its JSON into a Settings object that starts out with
 * the defaults. Parse reads the fields one by one through Fields, which overwrites a default only
 * with a value that fits and otherwise adds a line to a shared list of faults. The cloud and
 * social checks then look at fields that depend on each other, and the faults are joined into one
 * message. Load adds the file's path to that message and logs it; Parse alone only hands it back.
 * Keys that are not asked for are ignored without a fault.
 */
#include "platform/Settings.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>
#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace sugarloop {

namespace {

// Tries XDG_CONFIG_HOME, then HOME, then the home folder of the user's passwd entry, and at last
// the working folder. An empty XDG_CONFIG_HOME is not an absolute path, so it is passed over like
// a relative one.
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

// One object of the file: its fields are read by key, and what is wrong with them is noted
// under the key's full name ("ads.reward_amount"); a field in fault keeps its default.
class Fields {
public:
    // The object and the fault list are held by reference, so both must outlive this reader; Parse
    // keeps them as locals for its whole run.
    Fields(const nlohmann::json& object, std::string prefix, std::vector<std::string>& faults)
        : object(object), prefix(std::move(prefix)), faults(faults) {}

    void Text(const char* key, std::string& field) {
        if (const auto* value = Find(key)) Take(key, value->is_string(), "text", *value, field);
    }
    void Flag(const char* key, bool& field) {
        if (const auto* value = Find(key)) Take(key, value->is_boolean(), "true or false", *value, field);
    }
    // A number from `low` to `high`: a value outside is refused like one of the wrong type.
    template <typename Number>
    void Bounded(const char* key, Number& field, Number low, Number high) {
        const auto* value = Find(key);
        if (!value) return;
        const bool integral = std::is_integral_v<Number>;
        // A whole-number field refuses 540.0 as well as "540", because JSON stores the former as a
        // floating-point number. A fractional field takes 5 as well as 5.0.
        if (integral ? !value->is_number_integer() : !value->is_number()) {
            Fault(key, "needs " + std::string(integral ? "a whole number" : "a number") + ", not " + value->dump());
            return;
        }
        // Compared before narrowing, so a huge integer cannot wrap into the range.
        const double read = value->get<double>();
        // Both limits are allowed values. With limits 100 to 8192, a window_width of 99 is refused
        // and noted as "window_width 99 is outside 100 to 8192", while 100 is taken.
        if (!(read >= static_cast<double>(low) && read <= static_cast<double>(high))) {
            Fault(key, value->dump() + " is outside " + Shown(low) + " to " + Shown(high));
            return;
        }
        field = static_cast<Number>(read);
    }

private:
    // Null means the key is absent, which is no fault. A key that is present with a JSON null is
    // found, and so is reported as the wrong type.
    const nlohmann::json* Find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    template <typename T>
    void Take(const char* key, bool fits, const char* needed, const nlohmann::json& value, T& field) {
        if (fits) {
            field = value.get<T>();
        } else {
            Fault(key, std::string("needs ") + needed + ", not " + value.dump());
        }
    }
    template <typename Number>
    static std::string Shown(Number value) {
        // Written as JSON so that the limits look like the value beside them: 0.1 stays "0.1" and
        // 60.0 stays "60.0".
        return nlohmann::json(value).dump();
    }
    void Fault(const char* key, const std::string& what) { faults.push_back(prefix + key + " " + what); }

    const nlohmann::json& object;
    std::string prefix;
    std::vector<std::string>& faults;
};

// An optional nested object of the file, read like the top; anything else under its name is a fault.
std::optional<Fields> Section(const nlohmann::json& root, const char* key, std::vector<std::string>& faults) {
    auto it = root.find(key);
    // A section left out is no fault: its fields simply keep their defaults.
    if (it == root.end()) return std::nullopt;
    if (it->is_object()) return Fields(*it, std::string(key) + ".", faults);
    faults.push_back(std::string(key) + " needs an object, not " + it->dump());
    return std::nullopt;
}

// The cloud the settings name must be one the game can reach: a known backend, a web address,
// and a Parse Server only with its address and application id.
void CheckCloud(Settings& settings, std::vector<std::string>& faults) {
    const Settings defaults;
    if (settings.cloudBackend != "embedded" && settings.cloudBackend != "parse") {
        faults.push_back("cloud.backend needs embedded or parse, not \"" + settings.cloudBackend + "\"");
        settings.cloudBackend = defaults.cloudBackend;
    }
    // Refers to the field itself, so the message has to be built before the field is reset.
    const std::string& url = settings.cloudServerUrl;
    if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://")) {
        faults.push_back("cloud.server_url needs an http:// or https:// address, not \"" + url + "\"");
        settings.cloudServerUrl = defaults.cloudServerUrl;
    }
    if (settings.cloudBackend == "parse" && (settings.cloudServerUrl.empty() || settings.cloudAppId.empty())) {
        faults.push_back("cloud.backend parse needs cloud.server_url and cloud.app_id; the embedded cloud is used");
        settings.cloudBackend = defaults.cloudBackend;
    }
}

// Likewise the social network: a known backend, and the Graph one only with a web address.
void CheckSocial(Settings& settings, std::vector<std::string>& faults) {
    const Settings defaults;
    if (settings.socialBackend != "embedded" && settings.socialBackend != "graph") {
        faults.push_back("social.backend needs embedded or graph, not \"" + settings.socialBackend + "\"");
        settings.socialBackend = defaults.socialBackend;
    }
    const std::string& url = settings.socialGraphUrl;
    if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://")) {
        faults.push_back("social.graph_url needs an http:// or https:// address, not \"" + url + "\"");
        settings.socialGraphUrl = defaults.socialGraphUrl;
    }
    // Runs after the address check, so a refused address also sends the graph backend back to
    // embedded. Only the address is required here, not the application id or the client token.
    if (settings.socialBackend == "graph" && settings.socialGraphUrl.empty()) {
        faults.push_back("social.backend graph needs social.graph_url; the embedded network is used");
        settings.socialBackend = defaults.socialBackend;
    }
}

void Report(std::string message, std::string* error) {
    // Logged before the message is moved into the caller's string. It is passed as an argument and
    // not as the format, since quoted JSON may contain braces.
    spdlog::error("{}", message);
    if (error != nullptr) *error = std::move(message);
}

}  // namespace

std::filesystem::path Settings::Resolve(std::optional<std::filesystem::path> override) {
    // A given path is returned as it is, without checking that it exists; Load then treats a
    // missing one as defaults.
    if (override) return *std::move(override);
    return ConfigHome() / "sugarloop" / "settings.json";
}

Settings Settings::Load(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file gets past this, since only the text
    // stream is marked as failed, and Parse then reports it as not a JSON object.
    if (!in) {
        Report("settings: cannot read " + path.string() + "; using the defaults. Check the file's permissions.", error);
        return {};
    }
    std::string problem;
    // Parse writes to a local string, so that the path can be put in front and the problem is
    // logged even when the caller passed no error string.
    Settings settings = Parse(text.str(), &problem);
    if (!problem.empty()) Report("settings: " + path.string() + ": " + problem, error);
    return settings;
}

Settings Settings::Parse(std::string_view text, std::string* error) {
    Settings settings;
    // The last argument turns exceptions off: bad syntax gives a discarded value, which is tested
    // next.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error != nullptr) {
            *error = "not a JSON object; using the defaults. Fix the syntax or delete the file to use the defaults.";
        }
        return settings;
    }
    std::vector<std::string> faults;
    Fields top(root, "", faults);
    top.Bounded("window_width", settings.windowWidth, minWindowSide, maxWindowSide);
    top.Bounded("window_height", settings.windowHeight, minWindowSide, maxWindowSide);
    top.Text("remote_config_url", settings.remoteConfigUrl);
    top.Text("analytics_collector_url", settings.analyticsCollectorUrl);
    // Above zero, or a request would never start; bounded, so quitting and a stuck service
    // never wait long.
    top.Bounded("http_timeout_seconds", settings.httpTimeoutSeconds, 0.1, 60.0);
    top.Text("store_page_url", settings.storePageUrl);
    top.Text("more_games_url", settings.moreGamesUrl);
    if (std::optional<Fields> ad = Section(root, "ads", faults)) {
        ad->Text("application_id", settings.adApplicationId);
        ad->Text("interstitial_unit_id", settings.adInterstitialUnitId);
        ad->Text("rewarded_unit_id", settings.adRewardedUnitId);
        ad->Flag("fill", settings.adFill);
        // The limits must have the field's own type, or the template argument cannot be deduced:
        // 0.0 for a double, 0 for an int such as the reward amount.
        ad->Bounded("load_seconds", settings.adLoadSeconds, 0.0, 60.0);
        ad->Bounded("reward_amount", settings.adRewardAmount, 0, 1000);
        ad->Bounded("interstitial_countdown_seconds", settings.adInterstitialCountdownSeconds, 0.0, 60.0);
        ad->Bounded("rewarded_countdown_seconds", settings.adRewardedCountdownSeconds, 0.0, 120.0);
    }
    if (std::optional<Fields> cloud = Section(root, "cloud", faults)) {
        cloud->Text("backend", settings.cloudBackend);
        cloud->Text("server_url", settings.cloudServerUrl);
        cloud->Text("app_id", settings.cloudAppId);
        cloud->Text("embedded_path", settings.cloudEmbeddedPath);
    }
    // Called outside the section's block because it needs all the cloud fields read first. Without
    // a section it sees only the defaults, which pass.
    CheckCloud(settings, faults);
    if (std::optional<Fields> social = Section(root, "social", faults)) {
        social->Text("backend", settings.socialBackend);
        social->Text("graph_file", settings.socialGraphFile);
        social->Text("graph_url", settings.socialGraphUrl);
        social->Text("app_id", settings.socialAppId);
        social->Text("client_token", settings.socialClientToken);
        social->Text("share_page_url", settings.sharePageUrl);
        social->Text("share_picture_url", settings.sharePictureUrl);
    }
    CheckSocial(settings, faults);
    if (!faults.empty() && error != nullptr) {
        std::string all;
        // Two faults read, for example, "window_width 99 is outside 100 to 8192; ads.fill needs
        // true or false, not 1", followed by the closing words below.
        for (const std::string& fault : faults) all += (all.empty() ? "" : "; ") + fault;
        *error = all + "; each keeps its default.";
    }
    return settings;
}

}  // namespace sugarloop
