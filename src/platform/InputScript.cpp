/*
 * Turns the text of a script into a list of events in time order and plays it back against a
 * running clock. Parse stops at the first bad line and returns its number in place of a script.
 * Feed moves the cursor `next` forward over the events that are due, queueing pointer and back
 * events on the Input and passing hints and answers to the callbacks. Schedule merges further
 * events into the part not yet played, and a hint callback may call it while Feed is running.
 */
#include "platform/InputScript.h"

#include <algorithm>
#include <sstream>

#include "platform/Input.h"

namespace sugarloop {

namespace {
bool ActionNamed(const std::string& word, InputScript::Action& action) {
    static constexpr std::pair<std::string_view, InputScript::Action> names[] = {
        {"press", InputScript::Action::Press},
        {"move", InputScript::Action::Move},
        {"release", InputScript::Action::Release},
        {"back", InputScript::Action::Back},
        {"hint", InputScript::Action::Hint},
        {"yes", InputScript::Action::Yes},
        {"no", InputScript::Action::No},
    };
    for (auto [name, value] : names) {
        if (word == name) {
            action = value;
            return true;
        }
    }
    return false;
}
}  // namespace

std::variant<InputScript, InputScript::Fault> InputScript::Parse(std::string_view text) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Event e;
        std::string word;
        if (!(words >> e.at)) {
            // Blank and comment-only lines still count towards the line number. The second test is
            // needed because a broken number can also end at the end of the line.
            if (words.eof() && line.find_first_not_of(" \t\r") == std::string::npos) continue;
            return Fault{number, "expected the time in seconds first"};
        }
        // Equal times are allowed and play in file order: 1.0 after 1.0 passes, 0.5 after 1.0 is a
        // fault.
        if (e.at < 0 || (!script.events.empty() && e.at < script.events.back().at)) {
            return Fault{number, "times must start at 0 or later and not go back"};
        }
        if (!(words >> word) || !ActionNamed(word, e.action)) {
            return Fault{number, "expected press, move, release, back, hint, yes or no after the time"};
        }
        const bool pointer = e.action == Action::Press || e.action == Action::Move || e.action == Action::Release;
        if (pointer && !(words >> e.x >> e.y)) {
            return Fault{number, "expected x and y after " + word};
        }
        if (words >> word) return Fault{number, "unexpected \"" + word + "\" at the end"};
        script.events.push_back(e);
    }
    return script;
}

void InputScript::Feed(double seconds, Input& input, const std::function<void(double at)>& onHint,
                       const std::function<void(bool yes)>& onAnswer) {
    for (; next < events.size() && events[next].at <= seconds; ++next) {
        // A copy, because onHint may call Schedule, whose insert can reallocate `events`. `next`
        // still points at this event during the callback, so scheduled events need times no
        // earlier than this one to stay behind it.
        const Event e = events[next];
        switch (e.action) {
            case Action::Press: input.QueuePress(e.x, e.y); break;
            case Action::Move: input.QueueMove(e.x, e.y); break;
            case Action::Release: input.QueueRelease(e.x, e.y); break;
            case Action::Back: input.QueueBack(); break;
            case Action::Hint:
                if (onHint) onHint(e.at);
                break;
            case Action::Yes:
            case Action::No:
                if (onAnswer) onAnswer(e.action == Action::Yes);
                break;
        }
    }
}

void InputScript::Schedule(const std::vector<Event>& more) {
    events.insert(events.end(), more.begin(), more.end());
    // Events before `next` have been played and must keep their places. The sort is stable so that
    // events of equal time, such as a press and its first move, keep the order they were given in.
    std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(next), events.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
}

}  // namespace sugarloop
