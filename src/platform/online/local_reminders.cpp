/*
 * Records reminders in a JSON array on disk and keeps no list in memory. Sending reads the whole
 * list, appends one entry with its absolute due time and writes everything back, while cancelling
 * writes an empty list. Nothing here fires a reminder when it falls due.
 */
#include "platform/online/local_reminders.h"

#include <chrono>

#include "platform/system/files.h"
#include "platform/system/json.h"
#include "platform/system/log.h"

namespace skarveld {

namespace {
// Uses the wall clock, since a stored due time must keep its meaning in a later run.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A missing member and one that is not text both give an empty string.
std::string Text(const Json& item, std::string_view key) {
    const Json* member = item.Find(key);
    return member != nullptr && member->AsText() != nullptr ? *member->AsText() : std::string();
}
}  // namespace

LocalReminders::LocalReminders(const std::filesystem::path& dataFolder) {
    if (!dataFolder.empty()) file_ = dataFolder / kFileName;
}

void LocalReminders::InitializeAndCancelAll() { Store({}); }

void LocalReminders::RequestPermission(std::function<void(PermissionStatus)> onResult) {
    // The answer arrives before this call returns, on the caller's thread.
    if (onResult) onResult(PermissionStatus::Granted);
}

void LocalReminders::Send(const Reminder& reminder) {
    std::vector<Pending> pending = PendingReminders();
    // Widened to 64 bits before multiplying, so large hour counts do not overflow an int. 1 h 30
    // min 5 s gives 5405.
    std::int64_t delay = std::int64_t{reminder.hours} * 3600 + std::int64_t{reminder.minutes} * 60 + reminder.seconds;
    pending.push_back({reminder, NowSeconds() + delay});
    Store(pending);
}

std::vector<LocalReminders::Pending> LocalReminders::PendingReminders() const {
    std::vector<Pending> pending;
    if (file_.empty()) return pending;
    std::optional<std::string> text = Files::ReadAll(file_);
    std::optional<Json> root = text ? Json::Parse(*text) : std::nullopt;
    // Missing or unparsable text counts as no reminders.
    if (!root) return pending;
    for (const Json& item : root->ArrayItems()) {
        Pending entry;
        entry.reminder.title = Text(item, "title");
        entry.reminder.text = Text(item, "text");
        entry.reminder.smallIcon = Text(item, "smallIcon");
        entry.reminder.largeIcon = Text(item, "largeIcon");
        entry.reminder.data = Text(item, "data");
        // Without a usable due time the entry keeps 0, the epoch itself.
        if (const Json* due = item.Find("dueAt")) entry.dueAt = due->AsInt().value_or(0);
        pending.push_back(std::move(entry));
    }
    return pending;
}

void LocalReminders::Store(const std::vector<Pending>& pending) const {
    // With no data folder nothing is kept, so a sent reminder is dropped without a message.
    if (file_.empty()) return;
    Json root = Json::Array();
    for (const Pending& entry : pending) {
        Json item = Json::Object();
        item["title"] = entry.reminder.title;
        item["text"] = entry.reminder.text;
        item["dueAt"] = entry.dueAt;
        item["smallIcon"] = entry.reminder.smallIcon;
        item["largeIcon"] = entry.reminder.largeIcon;
        item["data"] = entry.reminder.data;
        root.Push(std::move(item));
    }
    std::string error;
    if (!Files::WriteAtomic(file_, root.Dump(2), &error)) Log::Warning("Reminders: not stored: {}", error);
}

}  // namespace skarveld
