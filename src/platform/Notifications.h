#pragma once

#include <string>

namespace sugarloop {

// Local notifications of the device: reminders that appear while the game is not running.
class Notifications {
public:
    struct Colour {
        float red = 1;
        float green = 1;
        float blue = 1;

        bool operator==(const Colour&) const = default;
    };

    struct Notification {
        int delaySeconds = 0;
        std::string title;
        std::string text;
        std::string largeIcon;  // picture name, e.g. the app icon
        std::string smallIcon;  // icon of the message kind; each platform maps it to its own
        Colour smallIconColour;

        bool operator==(const Notification&) const = default;
    };

    virtual ~Notifications() = default;

    // Withdraws every notification of the game that has not been shown yet.
    virtual void CancelAll() = 0;
    virtual void Schedule(const Notification& notification) = 0;
};

}  // namespace sugarloop
