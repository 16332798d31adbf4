/*
 * Checks that a text script of timed input is parsed, played back at the right moments and refused
 * with a line number when it is malformed. Parse gives either a script or a Fault. Feed takes the
 * current time and hands on each event that has come due, pointer and back events to the Input and
 * yes or no answers to a callback.
 */
#include <gtest/gtest.h>

#include "platform/InputScript.h"
#include "platform/World.h"

namespace sugarloop {
namespace {

TEST(InputScript, ReplaysEventsAsTheirTimesCome) {
    auto parsed = InputScript::Parse(
        "# a swap, then back\n"
        "0.5 press 100 200\n"
        "\n"
        "0.5 move 150 200   # same instant\n"
        "0.6 release 150 200\n"
        "1 back\n");
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed));
    auto script = std::get<InputScript>(std::move(parsed));
    // The comment line and the empty line make no events, and the remark after the move is
    // ignored.
    ASSERT_EQ(4u, script.Events().size());

    World world;
    struct Seen {
        bool down, up, back;
        float x;
    };
    std::vector<Seen> frames;
    // 70 frames of 1/60 s cover about 1.17 s, enough to pass the last event at 1 s.
    for (int i = 0; i < 70; ++i) {
        // Feed runs before Step and gets the time the clock will show after it, so an event is
        // visible in the very frame in which it comes due.
        script.Feed(world.clock.unscaledTime + 1 / 60.0f, world.input);
        world.Step(1 / 60.0f);
        const Input& in = world.input;
        if (in.GetMouseButtonDown() || in.GetMouseButtonUp() || in.GetBackKeyDown()) {
            frames.push_back({in.GetMouseButtonDown(), in.GetMouseButtonUp(), in.GetBackKeyDown(), in.mousePosition().x});
        }
    }
    // Four events give three frames, because the press and the move at 0.5 s share one.
    ASSERT_EQ(3u, frames.size());
    EXPECT_TRUE(frames[0].down);
    EXPECT_FLOAT_EQ(150, frames[0].x);  // the move queued with the press lands in the same frame
    EXPECT_TRUE(frames[1].up);
    EXPECT_TRUE(frames[2].back);
    EXPECT_TRUE(script.Finished());
}

TEST(InputScript, HandsTheAnswersToQuestionsOnInTheirOrder) {
    auto parsed = InputScript::Parse("0.5 yes\n1 no\n");
    ASSERT_TRUE(std::holds_alternative<InputScript>(parsed));
    auto& script = std::get<InputScript>(parsed);
    Input input;
    std::vector<bool> answers;
    script.Feed(0.4, input, {}, [&answers](bool yes) { answers.push_back(yes); });
    EXPECT_TRUE(answers.empty());
    // Jumping from 0.4 to 1.0 makes both answers due in one call, and an event whose time equals
    // the given time counts as due.
    script.Feed(1.0, input, {}, [&answers](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST(InputScript, NamesTheLineAtFault) {
    struct Case {
        const char* text;
        int line;
    };
    // Lines count from 1. The cases are a missing time, an unknown word, a missing coordinate, a
    // time earlier than the one before, a negative time, and surplus words after back and after
    // yes.
    const Case cases[] = {
        {"press 1 2\n", 1},
        {"0 press 1 2\n0.5 jump\n", 2},
        {"0 press 1\n", 1},
        {"1 press 1 2\n0.5 release 1 2\n", 2},
        {"-1 back\n", 1},
        {"0 back\n0 back now\n", 2},
        {"0 yes 1 2\n", 1},
    };
    for (const Case& c : cases) {
        const auto parsed = InputScript::Parse(c.text);
        ASSERT_TRUE(std::holds_alternative<InputScript::Fault>(parsed)) << c.text;
        const auto& fault = std::get<InputScript::Fault>(parsed);
        EXPECT_EQ(c.line, fault.line) << c.text;
        EXPECT_FALSE(fault.message.empty());
    }
}

}  // namespace
}  // namespace sugarloop
