/*
 * Reads a file whole, turning failures into a reason in words.
 */
#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace sugarloop {

std::optional<std::string> TextFile::Read(const std::filesystem::path& file, std::string* problem) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) return fail(error.message());
    // Checked before opening, since a folder may open as a stream without an error.
    if (std::filesystem::is_directory(status)) return fail("is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail(std::strerror(errno));
    std::ostringstream text;
    // An empty file sets the fail state of `text` only, so the result is an empty string and not a
    // failure.
    text << in.rdbuf();
    if (in.bad()) return fail("could not be read");
    return text.str();
}

}  // namespace sugarloop
