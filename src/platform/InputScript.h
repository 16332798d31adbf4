#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sugarloop {

class Input;

// Timed pointer and back-key events read from text, to replay a session the same way every run.
// One event a line, '#' starts a comment:
//   <seconds> press|move|release <x> <y>     (pixels of the canvas: UICanvas::Width)
//   <seconds> back
//   <seconds> hint                            (drags the move the game would hint)
//   <seconds> yes|no                          (the answer to the next yes/no question)
// Seconds count from the start and must not decrease.
class InputScript {
public:
    enum class Action { Press, Move, Release, Back, Hint, Yes, No };
    struct Event {
        double at = 0;
        Action action = Action::Press;
        float x = 0;
        float y = 0;
    };
    struct Fault {
        int line = 0;
        std::string message;
    };

    // The script, or the first fault with its line number.
    static std::variant<InputScript, Fault> Parse(std::string_view text);

    // Queues every event due by `seconds`; a hint is handed to `onHint`, which usually answers
    // with Schedule, and an answer to `onAnswer`.
    void Feed(double seconds, Input& input, const std::function<void(double at)>& onHint = {},
              const std::function<void(bool yes)>& onAnswer = {});
    // Adds pointer events to come, keeping the script in time order.
    void Schedule(const std::vector<Event>& more);
    bool Finished() const { return next >= events.size(); }
    const std::vector<Event>& Events() const { return events; }

private:
    std::vector<Event> events;
    size_t next = 0;
};

}  // namespace sugarloop
