#pragma once
/// What the vehicle layer asks of the game and tells it, in one interface that the game's car code
/// implements and binds in the scene's container. The layer knows no game type beyond this.

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/math.h"

namespace skarveld {

class VehicleGameHooks {
public:
    virtual ~VehicleGameHooks() = default;

    // ---- chase camera ----
    /// A crash seen from the third-person view; `trigger` names the camera reaction to play.
    virtual void CameraCrash(std::string_view trigger) = 0;
    /// A crash hard enough for the companion to remark on it.
    virtual void CrashVoiceLine() = 0;

    // ---- input ----
    /// True while the race-ready panel shows: keyboard and gamepad are not read then.
    virtual bool ReadyPanelShown() const = 0;
    /// Called after keyboard or gamepad input has set the boost input, every frame.
    virtual void AfterBoostInput() = 0;
    /// True when the player chose the plain gas button over the gradual one.
    virtual bool PlainGasButton() const = 0;

    // ---- body ----
    /// The scale of the chassis collider for the body now shown; empty while no body is built.
    virtual std::optional<Vector3> ChassisColliderScale() const = 0;
    /// A body is built on the car.
    virtual bool HasCarBody() const = 0;
    /// The body now shown is a motorcycle (effects on the centre line, no skid marks).
    virtual bool BodyIsMotorcycle() const = 0;

    // ---- effects ----
    virtual void SetExhaustActive(bool active) = 0;

    // ---- preferences, kept in the game's save store ----
    virtual int GetPreference(const std::string& key, int fallback) const = 0;
    virtual void SetPreference(const std::string& key, int value) = 0;
};

}  // namespace skarveld
