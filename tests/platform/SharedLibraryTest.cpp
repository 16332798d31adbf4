#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include <SDL.h>

#include "platform/SharedLibrary.h"

namespace sugarloop {
namespace {

TEST(SharedLibraryTest, SaysWhatIsMissing) {
    SharedLibrary absent("libsugarloop-absent.so.0");
    EXPECT_FALSE(absent.Loaded());
    EXPECT_NE(std::string::npos, absent.Error().find("libsugarloop-absent.so.0"));
    size_t (*length)(const char*) = nullptr;
    EXPECT_FALSE(absent.Find("strlen", length));

    SharedLibrary c("libc.so.6");
    ASSERT_TRUE(c.Loaded());
    ASSERT_TRUE(c.Find("strlen", length));
    EXPECT_EQ(5u, length("sugar"));
    EXPECT_TRUE(c.Error().empty());
    EXPECT_FALSE(c.Find("sugarloop_no_such_function", length));
    EXPECT_EQ("libc.so.6 has no sugarloop_no_such_function", c.Error());
}

// A table whose library cannot be had: asked for twice, it is loaded once and fails both times.
struct AbsentTable {
    static inline int loads = 0;
    std::string Load() {
        ++loads;
        return SharedLibrary("libsugarloop-absent.so.0").Error();
    }
};

TEST(SharedLibraryTest, ATableIsLoadedOnceAndItsFailureKept) {
    std::string first, second;
    EXPECT_EQ(nullptr, SharedLibrary::Once<AbsentTable>(first));
    EXPECT_EQ(nullptr, SharedLibrary::Once<AbsentTable>(second));
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(1, AbsentTable::loads);
}

TEST(SharedLibraryTest, ALibraryBesideALoadedOneIsNamedByItsRealFileWithoutLoadingIt) {
    const void* sdl = reinterpret_cast<const void*>(&SDL_Init);
    const std::string image = SharedLibrary::FileBeside(sdl, "libSDL2_image-2.0.so.0");
    // The file the name links to carries the full version, then its size and time.
    EXPECT_TRUE(image.starts_with("libSDL2_image-2.0.so.0.")) << image;
    EXPECT_EQ(3, std::count(image.begin(), image.end(), ' ') + 1) << image;
    EXPECT_EQ("", SharedLibrary::FileBeside(sdl, "libsugarloop-absent.so.0"));
}

}  // namespace
}  // namespace sugarloop
