#include "platform/Resources.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

namespace sugarloop {

Resources::Resources(std::filesystem::path root) : root(std::move(root)) {}

std::optional<std::filesystem::path> Resources::FileFor(std::string_view path, std::string_view extension) const {
    std::filesystem::path relative;
    bool first = true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string part(path.substr(start, end - start));
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) {
            return std::nullopt;
        }
        // Folders on disk are lower case ("Levels/7" lives in levels/).
        if (first && end != path.size()) {
            for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        relative /= part;
        first = false;
        start = end + 1;
    }
    relative += extension;
    return root / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (auto it = texts.find(path); it != texts.end()) return it->second;
    auto file = FileFor(path, ".txt");
    if (!file) {
        spdlog::warn("resource path '{}' is not a valid resource path", path);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Resources::SetText(std::string path, std::string text) { texts[std::move(path)] = std::move(text); }

void Resources::RegisterTemplate(std::string path, Template factory) { templates[std::move(path)] = std::move(factory); }

bool Resources::HasTemplate(std::string_view path) const { return templates.find(path) != templates.end(); }

GameObject* Resources::Instantiate(std::string_view path, World& world) const {
    auto it = templates.find(path);
    if (it == templates.end()) {
        spdlog::warn("no template registered under '{}'", path);
        return nullptr;
    }
    return &it->second(world);
}

}  // namespace sugarloop
