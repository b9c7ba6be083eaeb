#pragma once
/// Local reminder notifications as the game sees them.

#include <functional>
#include <string>

namespace skarveld {

enum class PermissionStatus { Granted, Denied, NotDetermined };

struct Reminder {
    std::string title;
    std::string text;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::string smallIcon;
    std::string largeIcon;
    std::string data;
};

class ReminderProvider {
public:
    virtual ~ReminderProvider() = default;

    /// Starts the service and cancels every pending reminder of the game.
    virtual void InitializeAndCancelAll() = 0;
    /// Calls at once when the permission is settled, later while the player is still being asked.
    virtual void RequestPermission(std::function<void(PermissionStatus)> onResult) = 0;
    /// One reminder, due after its delay from now.
    virtual void Send(const Reminder& reminder) = 0;
};

}  // namespace skarveld
