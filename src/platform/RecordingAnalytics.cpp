/*
 * Records analytics calls in memory and holds the availability callback until a check and an
 * answer both exist and Poll runs; the two may come in either order.
 */
#include "platform/RecordingAnalytics.h"

#include <utility>

namespace sugarloop {

void RecordingAnalytics::CheckAvailability(std::function<void(bool available, std::string failure)> answer) {
    pendingCheck = std::move(answer);
}

void RecordingAnalytics::AnswerCheck(bool available, std::string failure) {
    checkAnswer = std::make_pair(available, std::move(failure));
}

void RecordingAnalytics::Poll() {
    if (!pendingCheck || !checkAnswer) return;
    // Both are cleared before the callback runs, so a new check asked from inside it is kept.
    auto answer = std::exchange(pendingCheck, nullptr);
    auto [available, failure] = *std::exchange(checkAnswer, std::nullopt);
    answered = true;
    answer(available, std::move(failure));
}

void RecordingAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    // While collection is off, calls are dropped, not kept for later.
    if (collecting) entries.push_back({std::string(name), {}, std::string(value)});
}

void RecordingAnalytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (collecting) entries.push_back({std::string(name), std::move(parameters), std::nullopt});
}

}  // namespace sugarloop
