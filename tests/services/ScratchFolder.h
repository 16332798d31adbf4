/*
 * Gives each test a directory of its own, which lives exactly as long as the object; copying is
 * barred because two owners would delete the same folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace sugarloop {

// A fresh folder under the system's temporary directory, removed with its contents afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp writes the final name over the six X's, so it needs a modifiable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "sugarloop-services-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::filesystem::filesystem_error("mkdtemp", pattern, {});
        path = pattern;
    }
    ~ScratchFolder() {
        // With an error code remove_all reports failures instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text can be read back
        // at once.
        std::ofstream(path / name) << text;
        return path / name;
    }

private:
    std::filesystem::path path;
};

}  // namespace sugarloop
