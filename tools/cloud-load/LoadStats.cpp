/*
 * Every finished request leaves its latency twice, in the list of all and in the list of its kind,
 * and a failed one also raises the error counts under the kind read from its text. The figures are
 * worked out from these lists when asked for. One mutex guards all of it, because requests end on
 * several threads.
 */
#include "LoadStats.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace sugarloop::tools {

void LoadStats::Succeeded(const std::string& request, Duration latency) {
    std::lock_guard lock(mutex);
    latencies.push_back(latency);
    latenciesByKind[request].push_back(latency);
}

void LoadStats::Failed(const std::string& request, Duration latency, const std::string& error) {
    std::lock_guard lock(mutex);
    latencies.push_back(latency);
    latenciesByKind[request].push_back(latency);
    ++errors;
    ++kinds[Kind(error)];
}

// No latency is recorded, so Requests() and the percentiles don't move while Errors() does.
void LoadStats::SocialLoginFailed() {
    std::lock_guard lock(mutex);
    ++errors;
    ++kinds["social login"];
}

long long LoadStats::Requests() const {
    std::lock_guard lock(mutex);
    return static_cast<long long>(latencies.size());
}

long long LoadStats::Errors() const {
    std::lock_guard lock(mutex);
    return errors;
}

std::map<std::string, long long> LoadStats::ErrorsByKind() const {
    std::lock_guard lock(mutex);
    return kinds;
}

std::map<std::string, long long> LoadStats::RequestsByKind() const {
    std::lock_guard lock(mutex);
    std::map<std::string, long long> counts;
    for (const auto& [request, durations] : latenciesByKind) counts[request] = static_cast<long long>(durations.size());
    return counts;
}

double LoadStats::PercentileMs(double fraction, const std::string& request) const {
    std::lock_guard lock(mutex);
    // A kind that was never recorded gets an empty list here and yields 0.
    std::vector<Duration>& chosen = request.empty() ? latencies : latenciesByKind[request];
    if (chosen.empty()) return 0;
    // Nearest rank, counted from zero: 0.5 of 5 latencies is 2.5, rounded up to 3, so index 2, the
    // middle one. 1.0 gives the last index, the maximum.
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(chosen.size()))) - 1;
    const auto at = chosen.begin() + static_cast<std::ptrdiff_t>(std::min(rank, chosen.size() - 1));
    // Reorders the stored list in place, so the order of arrival is lost; counts and ranks don't
    // depend on it.
    std::nth_element(chosen.begin(), at, chosen.end());
    return std::chrono::duration<double, std::milli>(*at).count();
}

std::string LoadStats::Kind(const std::string& error) {
    // "the server answered 500 … (code 1)" becomes "http 500 (code 1)"; without a code it stays
    // "http 500".
    static const std::regex answered(R"(the server answered (\d+)(?:.*\(code (-?\d+)\))?)");
    std::smatch match;
    if (std::regex_search(error, match, answered)) {
        return "http " + match[1].str() + (match[2].matched ? " (code " + match[2].str() + ")" : "");
    }
    std::string lower = error;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first match wins, so the order matters: "Connection timed out" counts as "connect", not
    // as "timeout".
    static const std::pair<const char*, const char*> kinds[] = {
        {"connect", "connect"},          {"timed out", "timeout"},          {"timeout", "timeout"},
        {"receiving data", "receive"},   {"returned nothing", "empty reply"}, {"reset", "reset"},
        {"cancelled", "cancelled"},
    };
    for (const auto& [text, kind] : kinds) {
        if (lower.find(text) != std::string::npos) return kind;
    }
    // An unknown text is its own kind, cut to 60 bytes.
    return error.substr(0, 60);
}

}  // namespace sugarloop::tools
