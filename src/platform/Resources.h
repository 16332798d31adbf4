#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sugarloop {

class GameObject;
class World;

// Finds shipped content by resource path. "Levels/7" is the text file levels/7.txt under the
// resource root; object templates ("Prefabs/Effects/Firework") are factories registered by path.
class Resources {
public:
    using Template = std::function<GameObject&(World&)>;

    explicit Resources(std::filesystem::path root = SUGARLOOP_RESOURCE_DIR);

    const std::filesystem::path& Root() const { return root; }
    void SetRoot(std::filesystem::path newRoot) { root = std::move(newRoot); }

    // Text of the resource, or nothing when there is none (or the path tries to leave the root).
    std::optional<std::string> LoadText(std::string_view path) const;
    // Text placed in memory under a path; wins over a file of the same path (tests, tools).
    void SetText(std::string path, std::string text);
    std::optional<std::filesystem::path> FileFor(std::string_view path, std::string_view extension) const;
    // Every N with a text "`folder`/N" (a file or one placed in memory), in increasing order.
    std::vector<int> NumberedTexts(std::string_view folder) const;

    void RegisterTemplate(std::string path, Template factory);
    bool HasTemplate(std::string_view path) const;
    // Clones the registered template into the world; null when none is registered under the path.
    GameObject* Instantiate(std::string_view path, World& world) const;

private:
    std::filesystem::path root;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, Template, std::less<>> templates;
};

}  // namespace sugarloop
