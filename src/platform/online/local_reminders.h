#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/online/reminder_provider.h"

namespace skarveld {

/// The desktop's reminders: the pending ones are kept in a file of the data folder. The desktop
/// grants the permission without asking.
class LocalReminders final : public ReminderProvider {
public:
    static constexpr const char* kFileName = "reminders.json";

    struct Pending {
        Reminder reminder;
        std::int64_t dueAt = 0;  ///< seconds since the epoch
    };

    explicit LocalReminders(const std::filesystem::path& dataFolder);

    void InitializeAndCancelAll() override;
    void RequestPermission(std::function<void(PermissionStatus)> onResult) override;
    void Send(const Reminder& reminder) override;

    /// What the data folder holds now, in the order sent.
    std::vector<Pending> PendingReminders() const;

private:
    void Store(const std::vector<Pending>& pending) const;

    std::filesystem::path file_;
};

}  // namespace skarveld
