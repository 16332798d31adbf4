#pragma once

#include <vector>

#include "platform/Notifications.h"

namespace sugarloop {

// Notifications for tests: keeps what is scheduled and not cancelled, and counts cancellations.
class RecordingNotifications final : public Notifications {
public:
    void CancelAll() override;
    void Schedule(const Notification& notification) override;

    const std::vector<Notification>& Scheduled() const { return scheduled; }
    int CancelCount() const { return cancelCount; }

private:
    std::vector<Notification> scheduled;
    int cancelCount = 0;
};

}  // namespace sugarloop
