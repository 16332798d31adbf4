/*
 * Keeps each preference as a variant in a map, so a key remembers the type it was first written
 * with. The typed setters go through Put, which refuses a change of type, and the typed getters go
 * through Get, which falls back to the default.
 */
#include "platform/MemoryPlayerPrefs.h"

#include <array>

#include <spdlog/spdlog.h>

namespace sugarloop {

namespace {

std::string_view TypeName(const MemoryPlayerPrefs::Value& value) {
    // The order must follow the alternatives of Value, since index() picks the name: 0 is the
    // integer, 2 the text.
    static constexpr std::array<std::string_view, std::variant_size_v<MemoryPlayerPrefs::Value>> names{
        "an integer", "a float", "a text"};
    return names[value.index()];
}

}  // namespace

template <typename T>
T MemoryPlayerPrefs::Get(std::string_view key, T defaultValue) const {
    const Value* value = Find(key);
    // A value of another type reads as if the key were absent: GetInt on a key that holds the text
    // "5" returns the default.
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

int MemoryPlayerPrefs::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }

// The setters drop Put's result, so a refused write shows only in the log; call Put directly to
// learn of it.
void MemoryPlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }

float MemoryPlayerPrefs::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }

void MemoryPlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string MemoryPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}

void MemoryPlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool MemoryPlayerPrefs::HasKey(std::string_view key) const { return values.contains(key); }

void MemoryPlayerPrefs::DeleteKey(std::string_view key) {
    // The map's transparent comparison lets find take a string_view without building a string. An
    // absent key is ignored.
    if (auto found = values.find(key); found != values.end()) values.erase(found);
}

void MemoryPlayerPrefs::DeleteAll() { values.clear(); }

bool MemoryPlayerPrefs::Put(std::string_view key, Value value) {
    auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::move(value));
        return true;
    }
    // To give a key a new type, delete it first.
    if (found->second.index() != value.index()) {
        spdlog::error("player preferences: \"{}\" holds {}; writing {} to it is refused, the old value stays", key,
                      TypeName(found->second), TypeName(value));
        return false;
    }
    found->second = std::move(value);
    return true;
}

const MemoryPlayerPrefs::Value* MemoryPlayerPrefs::Find(std::string_view key) const {
    // The pointer stays good while other keys come and go, but not once this key is deleted.
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace sugarloop
