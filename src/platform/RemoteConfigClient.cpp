/*
 * Keeps fetched settings in two stages and answers typed reads from the active one. Fetched stages
 * an object and Activate swaps it in; until then reads see the earlier values. Without a usable
 * value or a default of the right type, a read gives false or 0.
 */
#include "platform/RemoteConfigClient.h"

#include <cstdlib>

#include <spdlog/spdlog.h>

namespace sugarloop {

void RemoteConfigClient::Fetched(nlohmann::json object) { staged = std::move(object); }

bool RemoteConfigClient::Activate() {
    if (!staged.is_object()) return false;
    // Replaced whole, not merged: a key absent from the new object goes back to its default.
    active = std::move(staged);
    // Marks the stage as used, so a second Activate without a new fetch returns false.
    staged = nullptr;
    return true;
}

const nlohmann::json* RemoteConfigClient::Current(std::string_view key) const {
    auto it = active.find(key);
    return it == active.end() ? nullptr : &*it;
}

bool RemoteConfigClient::GetBool(std::string_view key) const {
    auto fallback = [&] {
        auto d = defaults.find(key);
        return d != defaults.end() && d->second.is_boolean() && d->second.get<bool>();
    };
    const nlohmann::json* value = Current(key);
    if (value == nullptr) return fallback();
    if (value->is_boolean()) return value->get<bool>();
    // Services that keep every value as text send flags as "true" / "false".
    if (value->is_string()) {
        if (*value == "true") return true;
        if (*value == "false") return false;
    }
    spdlog::warn("remote settings: {} is not a flag ({}); using its default", key, value->dump());
    return fallback();
}

double RemoteConfigClient::GetNumber(std::string_view key) const {
    auto fallback = [&] {
        auto d = defaults.find(key);
        return d != defaults.end() && d->second.is_number() ? d->second.get<double>() : 0.0;
    };
    const nlohmann::json* value = Current(key);
    if (value == nullptr) return fallback();
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        char* end = nullptr;
        double number = std::strtod(text.c_str(), &end);
        // The number must fill the whole text: "12px" stops early and is refused. Empty text also
        // ends where it starts, hence the separate check.
        if (!text.empty() && end == text.c_str() + text.size()) return number;
    }
    spdlog::warn("remote settings: {} is not a number ({}); using its default", key, value->dump());
    return fallback();
}

}  // namespace sugarloop
