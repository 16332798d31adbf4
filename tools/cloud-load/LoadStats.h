#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sugarloop::tools {

// Every request's latency and every failure's kind, from all players; filled on the HTTP
// workers, read once the run is over.
class LoadStats {
public:
    using Duration = std::chrono::steady_clock::duration;

    // `request` names the kind of request ("login", "find", "save", …) for the figures by kind.
    void Succeeded(const std::string& request, Duration latency);
    void Failed(const std::string& request, Duration latency, const std::string& error);
    // A social login that failed: an error of its own kind, not a cloud request.
    void SocialLoginFailed();

    long long Requests() const;
    long long Errors() const;
    std::map<std::string, long long> ErrorsByKind() const;
    // The latency below which `fraction` of the requests (of one kind, when named) ended, in milliseconds.
    double PercentileMs(double fraction, const std::string& request = {}) const;
    // The kinds of request with their counts.
    std::map<std::string, long long> RequestsByKind() const;

    // The kind of a failure, from its text: "connect", "timeout", "http 500 (code 1)", …
    static std::string Kind(const std::string& error);

private:
    mutable std::mutex mutex;
    mutable std::vector<Duration> latencies;
    mutable std::map<std::string, std::vector<Duration>> latenciesByKind;
    long long errors = 0;
    std::map<std::string, long long> kinds;
};

}  // namespace sugarloop::tools
