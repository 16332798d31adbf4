/*
 * Maps resource paths to texts and object factories. Texts placed in memory are looked up before
 * the disk, and FileFor turns a path into a file name for both loading and listing. Templates live
 * in memory only and have no file behind them.
 */
#include "platform/Resources.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <spdlog/spdlog.h>

#include "platform/NumberText.h"

namespace sugarloop {

Resources::Resources(std::filesystem::path root) : root(std::move(root)) {}

std::optional<std::filesystem::path> Resources::FileFor(std::string_view path, std::string_view extension) const {
    std::filesystem::path relative;
    bool first = true;
    size_t start = 0;
    // An empty path or a trailing slash yields an empty part, which is refused below. After the
    // last part, start is one past the size and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string part(path.substr(start, end - start));
        // Refusing empty parts also rules out a leading slash.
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
    // Appended, not substituted: a name "a.b" becomes a.b.txt.
    relative += extension;
    return root / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // Matches the exact spelling before the path is checked, so "Levels/7" and "levels/7" are
    // separate texts here though they lead to one file.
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

std::vector<int> Resources::NumberedTexts(std::string_view folder) const {
    std::set<int> numbers;
    const auto add = [&](std::string_view name) {
        // Writing the number back must give the same name, so "07" is left out: a caller asking
        // for "folder/7" would not find it.
        if (const auto number = NumberText::Parse<int>(name); number && *number >= 0 && std::to_string(*number) == name) {
            numbers.insert(*number);
        }
    };
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, text] : texts) {
        if (path.starts_with(prefix)) add(std::string_view(path).substr(prefix.size()));
    }
    // File 0 need not exist: it puts the folder through FileFor's checks and lower-casing, and its
    // parent is the directory to list. A missing directory sets the error and adds nothing.
    if (const auto sample = FileFor(prefix + "0", ".txt")) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(sample->parent_path(), error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() == ".txt") add(it->path().stem().string());
        }
    }
    return {numbers.begin(), numbers.end()};
}

void Resources::SetText(std::string path, std::string text) { texts[std::move(path)] = std::move(text); }

void Resources::RegisterTemplate(std::string path, Template factory) { templates[std::move(path)] = std::move(factory); }

bool Resources::HasTemplate(std::string_view path) const { return templates.find(path) != templates.end(); }

// The factory returns a reference, so only an unregistered path gives null.
GameObject* Resources::Instantiate(std::string_view path, World& world) const {
    auto it = templates.find(path);
    if (it == templates.end()) {
        spdlog::warn("no template registered under '{}'", path);
        return nullptr;
    }
    return &it->second(world);
}

}  // namespace sugarloop
