/*
 * Checks that a data directory has one holder at a time, that the lock ends with its object, and
 * that a folder which cannot be used is told apart from one already taken.
 */
#include <gtest/gtest.h>

#include "platform/local/DataDirectoryLock.h"
#include "services/ScratchFolder.h"

namespace sugarloop {
namespace {

using State = DataDirectoryLock::State;

TEST(DataDirectoryLock, OneHolderAtATimeAndFreeAgainOnceItLetsGo) {
    ScratchFolder folder;
    {
        const DataDirectoryLock first(folder.Path());
        EXPECT_EQ(first.state(), State::Held);
        // Refused even though both locks belong to the same process.
        const DataDirectoryLock second(folder.Path());
        EXPECT_EQ(second.state(), State::HeldElsewhere);
    }
    const DataDirectoryLock again(folder.Path());
    EXPECT_EQ(again.state(), State::Held);
}

TEST(DataDirectoryLock, AFolderThatCannotHoldTheFileIsReported) {
    ScratchFolder folder;
    // The parent folders do not exist and the lock does not create them.
    const DataDirectoryLock lock(folder.Path() / "missing" / "deeper");
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_NE(lock.fault().find("sugarloop.lock"), std::string::npos) << lock.fault();
}

}  // namespace
}  // namespace sugarloop
