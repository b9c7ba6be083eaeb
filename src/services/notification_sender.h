#pragma once

#include "platform/scene/component.h"

namespace skarveld {

enum class PermissionStatus;

/// Re-arms, at every launch of the game scene, the four reminders that invite the player back.
class NotificationSender final : public Component {
public:
    void PermissionGranted(PermissionStatus status);

    bool HasPermission = false;
    int NotificationTimer = 0;  ///< h, the delay of the reminder being scheduled

private:
    void OnStart() override;
};

}  // namespace skarveld
