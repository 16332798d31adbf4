/*
 * Holds notifications in the order scheduled; a cancellation counts even when nothing was
 * scheduled.
 */
#include "platform/RecordingNotifications.h"

namespace sugarloop {

void RecordingNotifications::CancelAll() {
    scheduled.clear();
    ++cancelCount;
}

void RecordingNotifications::Schedule(const Notification& notification) { scheduled.push_back(notification); }

}  // namespace sugarloop
