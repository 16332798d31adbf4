// The tests' main(): GoogleTest's own, which also answers --version instead of running every test.

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "Version.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::printf("sugarloop-tests %.*s\n", static_cast<int>(sugarloop::Version.size()), sugarloop::Version.data());
            return 0;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
