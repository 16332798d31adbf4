#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sugarloop {

// Reading a whole file that a person named (a level, a script, a replay).
class TextFile {
public:
    // The file's bytes; nothing when it is missing, a folder (which reads as empty through a
    // plain stream) or fails to read, with the reason in `problem` when given.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string* problem = nullptr);
};

}  // namespace sugarloop
