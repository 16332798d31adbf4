#pragma once

#include <functional>
#include <string_view>

namespace sugarloop {

// The system's own message boxes, usable before and outside the game's scene.
class NativeDialogs {
public:
    virtual ~NativeDialogs() = default;

    // A message with one button to close it; false when the system has no box to show it in.
    virtual bool ShowMessage(std::string_view title, std::string_view text) = 0;
    // A question with yes and no; answer(true) means yes. The answer may come later than the call.
    virtual void ShowYesNo(std::string_view title, std::string_view text, std::function<void(bool)> answer) = 0;
};

}  // namespace sugarloop
