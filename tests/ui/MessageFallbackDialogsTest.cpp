/*
 * Checks where a message ends up when the system's own box can or cannot be shown. The fixture
 * puts the fallback under test in front of a recording system, whose boxesAvailable flag picks the
 * route. ShowPanelsIn then moves the fallback between having no scene, having one, and losing it
 * again, while the Message panel's state and texts show what arrived.
 */
#include <gtest/gtest.h>

#include "platform/RecordingNativeDialogs.h"
#include "platform/Text.h"
#include "platform/sqlite/SqlitePlayerPrefs.h"
#include "services/ScratchFolder.h"
#include "ui/MenuFixture.h"
#include "ui/MessageFallbackDialogs.h"

namespace sugarloop::testing {
namespace {

class MessageFallback : public MenuFlow {
protected:
    std::string Shown(const char* label) { return Panel("Message")->Find(label)->GetComponent<Text>()->text; }

    RecordingNativeDialogs system;
    // Works through system, so it is declared after it: members are built in this order and
    // destroyed in reverse.
    MessageFallbackDialogs dialogs{system};
};

// The store is opened behind the loading screen, before the scene has its panels.
TEST_F(MessageFallback, ADamagedStoreIsReportedOnThePanelWhenTheSystemHasNoMessageBox) {
    system.boxesAvailable = false;
    ScratchFolder folder;
    folder.Write(std::string(SqlitePlayerPrefs::FileName), "not a database at all");
    SqlitePlayerPrefs store(folder.Path(), dialogs);
    // The message already exists here but has no panel to go to, so it waits for ShowPanelsIn.
    EXPECT_FALSE(Panel("Message")->activeSelf());

    dialogs.ShowPanelsIn(&world());
    ASSERT_TRUE(Panel("Message")->activeSelf());
    EXPECT_EQ(Shown("Image/Title"), SqlitePlayerPrefs::MessageTitle);
    EXPECT_EQ(Shown("Image/Text"), SqlitePlayerPrefs::DamagedText);
    EXPECT_TRUE(system.Shown().empty());
}

TEST_F(MessageFallback, WithTheSceneUpAMessageGoesOnThePanelAtOnceAndTheSystemBoxStillComesFirst) {
    dialogs.ShowPanelsIn(&world());
    EXPECT_TRUE(dialogs.ShowMessage("Network", "No Internet Access"));
    EXPECT_FALSE(Panel("Message")->activeSelf());
    EXPECT_EQ(system.Shown().size(), 1u);

    system.boxesAvailable = false;
    EXPECT_TRUE(dialogs.ShowMessage("Saved progress", "first"));
    EXPECT_TRUE(Panel("Message")->activeSelf());
    EXPECT_EQ(Shown("Image/Text"), "first");

    // Once the scene is gone, messages wait instead of reaching for it.
    dialogs.ShowPanelsIn(nullptr);
    // Still open from "first"; closing it lets the last check prove "second" did not open it.
    Panel("Message")->SetActive(false);
    EXPECT_TRUE(dialogs.ShowMessage("Saved progress", "second"));
    EXPECT_FALSE(Panel("Message")->activeSelf());
}

}  // namespace
}  // namespace sugarloop::testing
