/*
 * Writes one log line for each call and keeps no list of reminders, so cancelling has nothing to
 * remove.
 */
#include "platform/local/LoggedNotifications.h"

#include <spdlog/spdlog.h>

namespace sugarloop {

void LoggedNotifications::CancelAll() { spdlog::info("notifications: pending reminders withdrawn"); }

void LoggedNotifications::Schedule(const Notification& notification) {
    spdlog::info("notifications: in {} s \"{}\": {}", notification.delaySeconds, notification.title, notification.text);
}

}  // namespace sugarloop
