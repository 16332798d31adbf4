/*
 * Checks how an installed program finds its resource folder from its programs folder, and how an
 * unusable one is reported. Each test builds a fresh layout on disk, and the failure cases break
 * one thing in it before asking Problem for a verdict. Nullopt means the folder can serve;
 * otherwise the text must name the path, the trouble and the remedy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/ResourceFolder.h"
#include "services/ScratchFolder.h"
#include "Version.h"

namespace sugarloop {
namespace {

namespace fs = std::filesystem;

// An installed layout in a scratch folder: bin/ and share/sugarloop/ with this version's stamp.
class InstalledLayout {
public:
    InstalledLayout() {
        fs::create_directories(Programs());
        for (const char* folder : {"levels", "sprites", "sounds", "social"}) fs::create_directories(Root() / folder);
        Stamp(std::string(Version) + "\n");
    }

    fs::path Programs() const { return prefix.Path() / "bin"; }
    fs::path Root() const { return prefix.Path() / "share" / "sugarloop"; }
    // Opening the stream truncates the file, so Stamp("") leaves an empty stamp rather than none.
    // The temporary closes at the end of the statement, so the text is on disk before Problem
    // reads it.
    void Stamp(const std::string& text) const { std::ofstream(Root() / ResourceFolder::VersionFile) << text; }

private:
    ScratchFolder prefix;
};

TEST(ResourceFolder, IsFoundBesideTheProgramsFolderAndAcceptedWhole) {
    const InstalledLayout layout;
    EXPECT_EQ(ResourceFolder::Beside(layout.Programs()), layout.Root());
    // Appending "" adds a trailing separator, which makes the last path component empty; the
    // parent of such a path is bin itself, not the prefix.
    EXPECT_EQ(ResourceFolder::Beside(layout.Programs() / ""), layout.Root());
    EXPECT_EQ(ResourceFolder::Problem(layout.Root()), std::nullopt);
}

TEST(ResourceFolder, AFolderThatCannotServeIsNamedWithWhatIsWrong) {
    struct Case {
        const char* name;
        std::function<void(const InstalledLayout&)> damage;
        // The path the message names, below the resource folder.
        const char* below;
        const char* saying;
    };
    // The "another version" case holds only while Version itself differs from 0.1.0.
    const Case cases[] = {
        {"no folder", [](const auto& l) { fs::remove_all(l.Root()); }, "", "is missing"},
        {"a file instead", [](const auto& l) { fs::remove_all(l.Root()); std::ofstream(l.Root()) << "x"; }, "", "is missing"},
        {"no stamp", [](const auto& l) { fs::remove(l.Root() / ResourceFolder::VersionFile); }, "/VERSION", "is not the resource folder"},
        {"empty stamp", [](const auto& l) { l.Stamp(""); }, "/VERSION", "is not the resource folder"},
        {"another version", [](const auto& l) { l.Stamp("0.1.0\n"); }, "", "is from Sugarloop 0.1.0"},
        {"no sprites", [](const auto& l) { fs::remove_all(l.Root() / "sprites"); }, "/sprites", "is missing"},
        {"no levels", [](const auto& l) { fs::remove_all(l.Root() / "levels"); }, "/levels", "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new layout for each case keeps one case's damage out of the next.
        const InstalledLayout layout;
        c.damage(layout);
        const std::optional<std::string> problem = ResourceFolder::Problem(layout.Root());
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(layout.Root().string() + c.below), std::string::npos) << *problem;
        EXPECT_NE(problem->find(c.saying), std::string::npos) << *problem;
        EXPECT_NE(problem->find("reinstall"), std::string::npos) << *problem;
    }
}

TEST(ResourceFolder, AStampWrittenOnWindowsStillMatches) {
    const InstalledLayout layout;
    layout.Stamp(std::string(Version) + "\r\n");
    EXPECT_EQ(ResourceFolder::Problem(layout.Root()), std::nullopt);
}

}  // namespace
}  // namespace sugarloop
