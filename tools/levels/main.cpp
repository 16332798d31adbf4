// sugarloop-levels: checks level files the way the game reads them, and shows what it reads.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "level/LevelDefinition.h"
#include "level/LevelReadResult.h"
#include "level/LevelTextReader.h"
#include "platform/Logging.h"
#include "platform/TextFile.h"
#include "../common/LevelOrder.h"
#include "../common/ToolMain.h"

namespace fs = std::filesystem;

namespace {

// ToolMain prints this text to stdout for --help and to stderr, after the reason, when
// ParseOptions throws, so it has to keep in step with the commands and exit statuses below.
constexpr std::string_view usage =
    "usage: sugarloop-levels check FILE|DIR...\n"
    "       sugarloop-levels dump FILE\n"
    "       sugarloop-levels --help | --version\n"
    "\n"
    "check  reads every level file (every *.txt of a DIR) as the game does, starting from the\n"
    "       built-in defaults; prints FILE:LINE: FAULT where the game would stop reading and a\n"
    "       warning for each missing MODE, SIZE, LIMIT, COLOR LIMIT or STARS line.\n"
    "       Exit status 1 when any file fails.\n"
    "dump   prints as JSON what the game reads from one level file.\n"
    "       Exit status 1 when the reading stops early (the fault goes to stderr); a file\n"
    "       that stops before anything in it was read prints no JSON.\n";

struct Options {
    std::string command;
    std::vector<std::string> operands;
};

// A throw here ends in exit status 2 with the usage text. Check and Dump rely on the operand
// counts tested here: at least one for check, exactly one for dump.
Options ParseOptions(std::span<char*> args) {
    if (args.empty()) throw std::invalid_argument("no command given");
    Options options{args.front(), std::vector<std::string>(args.begin() + 1, args.end())};
    if (options.command == "check") {
        if (options.operands.empty()) throw std::invalid_argument("check needs at least one FILE or DIR");
    } else if (options.command == "dump") {
        if (options.operands.size() != 1) throw std::invalid_argument("dump needs exactly one FILE");
    } else {
        throw std::invalid_argument("unknown command '" + options.command + "'");
    }
    return options;
}

// The level files of a folder, or nothing when it cannot be listed.
std::optional<std::vector<fs::path>> LevelFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overloads report a failure to open or advance in error, which ends the loop
    // instead of throwing. The walk does not descend into subfolders.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        // A separate code, because an entry whose type cannot be read is just skipped and must not
        // make the whole folder count as unlistable.
        std::error_code typeError;
        if (it->path().extension() == ".txt" && it->is_regular_file(typeError)) files.push_back(it->path());
    }
    // A listing that broke off halfway is dropped whole, so a partial list never passes for the
    // folder's content.
    if (error) return std::nullopt;
    // Directory iteration has no defined order; sorting makes the report the same from run to run.
    std::sort(files.begin(), files.end(), sugarloop::tools::LevelOrder);
    return files;
}

// Totals over all operands of one check. failed also counts folders that cannot be listed or hold
// no level files, and files does not, so a single empty folder gives 0 files and 1 failed.
struct CheckTally {
    int files = 0;
    int failed = 0;
    int warned = 0;
};

void CheckFile(const fs::path& file, CheckTally& tally) {
    ++tally.files;
    std::string problem;
    std::optional<std::string> text = sugarloop::TextFile::Read(file, &problem);
    if (!text) {
        std::cout << file.string() << ": cannot read the file: " << problem << "\n";
        ++tally.failed;
        return;
    }
    sugarloop::LevelDefinition level;
    sugarloop::LevelReadResult result = sugarloop::LevelTextReader::ProcessGameDataFromString(*text, level);
    if (!result.loaded) {
        // Needs the reader to set stoppedAtLine whenever loaded is false, since the optional is
        // dereferenced without a test.
        std::cout << file.string() << ":" << *result.stoppedAtLine << ": " << result.fault << "\n";
        ++tally.failed;
    }
    for (const std::string& warning : result.warnings) std::cout << file.string() << ": warning: " << warning << "\n";
    // Counted once per file, however many warnings it has; a file that failed above can be counted
    // here too.
    if (!result.warnings.empty()) ++tally.warned;
}

int Check(const std::vector<std::string>& paths) {
    CheckTally tally;
    for (const std::string& path : paths) {
        std::error_code error;
        // With the error_code, a missing path is simply no directory and goes to CheckFile, which
        // reports the failed read; the remaining paths are still checked.
        if (!fs::is_directory(path, error)) {
            CheckFile(path, tally);
            continue;
        }
        std::optional<std::vector<fs::path>> files = LevelFilesIn(path);
        // An empty optional means the folder could not be listed, an empty vector that it held no
        // level files. Both make the exit status 1.
        if (!files || files->empty()) {
            std::cout << path << ": " << (files ? "no *.txt level files in this folder" : "cannot list the folder")
                      << "\n";
            ++tally.failed;
            continue;
        }
        for (const fs::path& file : *files) CheckFile(file, tally);
    }
    std::cout << tally.files << (tally.files == 1 ? " file" : " files") << " checked: " << tally.failed
              << " failed, " << tally.warned << " with warnings\n";
    // Warnings alone leave the exit status at 0.
    return tally.failed == 0 ? 0 : 1;
}

// ordered_json keeps the fields in the order written here, which is the order PrintJson prints.
// Enum values go out as their numbers.
nlohmann::ordered_json ToJson(const sugarloop::LevelDefinition& level, const sugarloop::LevelReadResult& result) {
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const sugarloop::SquareBlocks& cell : level.levelSquaresFile) {
        // Each cell becomes a two-number array, block first and obstacle second.
        cells.push_back({static_cast<int>(cell.block), static_cast<int>(cell.obstacle)});
    }
    auto ints = [](const auto& values) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (auto value : values) list.push_back(static_cast<int>(value));
        return list;
    };
    return {
        {"target", static_cast<int>(level.target)},
        {"maxCols", level.maxCols},
        {"maxRows", level.maxRows},
        {"limitType", static_cast<int>(level.limitType)},
        {"Limit", level.Limit},
        {"colorLimit", level.colorLimit},
        {"star1", level.star1},
        {"star2", level.star2},
        {"star3", level.star3},
        {"ingrCountTarget", ints(level.ingrCountTarget)},
        {"collectItems", ints(level.collectItems)},
        {"ingrTarget", ints(level.ingrTarget)},
        {"levelSquaresFile", cells},
        {"levelLoaded", result.loaded},
        {"stoppedAtLine", result.stoppedAtLine ? nlohmann::ordered_json(*result.stoppedAtLine) : nullptr},
    };
}

// One field a line, and the cells one board row a line, so that the board can be read by eye.
void PrintJson(const nlohmann::ordered_json& level, size_t cellsPerLine) {
    // cellsPerLine must not be 0, because it is the divisor that places the line breaks.
    std::cout << "{\n";
    size_t field = 0;
    for (const auto& [key, value] : level.items()) {
        // Dumping the key as a JSON value gives it its quotes and any escapes.
        std::cout << "  " << nlohmann::ordered_json(key).dump() << ": ";
        if (key == "levelSquaresFile" && !value.empty()) {
            std::cout << "[";
            for (size_t i = 0; i < value.size(); ++i) {
                // With 9 cells a line, the breaks come before cells 0, 9, 18 and so on.
                std::cout << (i == 0 ? "" : ",") << (i % cellsPerLine == 0 ? "\n    " : " ") << value[i].dump();
            }
            std::cout << "\n  ]";
        } else {
            std::cout << value.dump();
        }
        // field is raised before the comparison, so the last field gets no comma: with 15 fields,
        // the fifteenth compares 15 < 15.
        std::cout << (++field < level.size() ? ",\n" : "\n");
    }
    std::cout << "}\n";
}

// An unreadable file makes ReadFile throw, which ToolMain turns into one line on stderr and exit
// status 1.
int Dump(const fs::path& file) {
    sugarloop::LevelDefinition level;
    const sugarloop::LevelReadResult result =
        sugarloop::LevelTextReader::ProcessGameDataFromString(sugarloop::tools::ReadFile(file.string()), level);
    // The defaults below are converted with the same result, so levelLoaded and stoppedAtLine
    // match on both sides and only the level's own fields decide the comparison.
    const nlohmann::ordered_json read = ToJson(level, result);
    // A text that stops before anything in it took effect is no level: its JSON would be only
    // the built-in defaults, which read as if they came from the file.
    const bool nothingRead = !result.loaded && read == ToJson(sugarloop::LevelDefinition{}, result);
    // A maxCols of 0 or less would break the modulo in PrintJson, hence at least 1.
    if (!nothingRead) PrintJson(read, static_cast<size_t>(std::max(level.maxCols, 1)));
    if (result.loaded) return 0;
    std::cerr << file.string() << ":" << *result.stoppedAtLine << ": " << result.fault
              << (nothingRead ? " (nothing before it was read: is this a level file?)" : "") << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    sugarloop::Logging::ToStandardError(spdlog::level::warn);
    return sugarloop::tools::ToolMain("sugarloop-levels", usage, argc, argv, ParseOptions, [](const Options& options) {
        // ParseOptions lets through no command but check and dump, so the other branch is dump,
        // and its one operand exists.
        return options.command == "check" ? Check(options.operands) : Dump(options.operands.front());
    });
}
