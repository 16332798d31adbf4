#pragma once

#include "platform/Notifications.h"

namespace sugarloop {

// Reminders on a desktop without a notification service that outlives the game: they are
// written to the log, where a player who looks can see what would have been shown.
class LoggedNotifications : public Notifications {
public:
    void CancelAll() override;
    void Schedule(const Notification& notification) override;
};

}  // namespace sugarloop
