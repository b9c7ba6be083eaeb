/*
 * On start, clears the reminders of earlier launches, asks for permission and schedules a fixed
 * table of localized reminders if it is granted. Without online services it does nothing.
 */
#include "services/notification_sender.h"

#include <array>

#include "localization/localize_manager.h"
#include "platform/online/online_services.h"
#include "platform/online/reminder_provider.h"

namespace skarveld {

namespace {
struct ReminderRow {
    int hours;
    const char* title;
    const char* text;
};
// Delays count from this launch: 24, 48, 72 and 168 hours are 1, 2, 3 and 7 days.
constexpr std::array<ReminderRow, 4> kReminders{{
    {24, "Don't tell anyone about this mission!", "The asphalt is burning tonight!"},
    {48, "Nights are indispensable for racers.", "Come and enjoy the asphalt!"},
    {72, "I can't reach you, call me!", "Tavessa Skarveld"},
    {168, "Even the darkest night ends...", "NEVER in this city!"},
}};
constexpr const char* kSmallIcon = "small_icon_0";
constexpr const char* kLargeIcon = "large_icon_0";
constexpr const char* kCustomData = "Skarveld";
}  // namespace

void NotificationSender::PermissionGranted(PermissionStatus status) {
    HasPermission = status == PermissionStatus::Granted;
}

void NotificationSender::OnStart() {
    OnlineServices* services = OnlineServices::Of(GetEngine());
    if (services == nullptr) return;
    ReminderProvider& reminders = services->Reminders();
    // Clearing comes before sending, so repeated launches do not pile up several sets of
    // reminders.
    reminders.InitializeAndCancelAll();
    Ref<NotificationSender> self = this;
    reminders.RequestPermission([self](PermissionStatus status) {
        if (NotificationSender* live = self.Get()) live->PermissionGranted(status);
    });
    // The answer must have reached PermissionGranted by now for anything to be sent. A refusal
    // leaves no reminders, since the old ones are already cancelled.
    if (!HasPermission) return;
    LocalizeManager& words = LocalizeManager::Instance(GetEngine());
    for (const ReminderRow& row : kReminders) {
        NotificationTimer = row.hours;
        Reminder reminder;
        reminder.title = words.Convert(row.title);
        reminder.text = words.Convert(row.text);
        reminder.hours = NotificationTimer;
        reminder.smallIcon = kSmallIcon;
        reminder.largeIcon = kLargeIcon;
        reminder.data = kCustomData;
        reminders.Send(reminder);
    }
}

}  // namespace skarveld
