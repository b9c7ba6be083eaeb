#pragma once
/// Motion for the interface: appear animations that replay whenever an object is shown, and an
/// animator whose named parameters drive a small procedural animation.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/widgets/pointer_event.h"

namespace skarveld {

enum class AppearStyle { Fade, Pop, SlideUp, SlideDown, SlideLeft, SlideRight };

/// Fades, pops or slides its object in each time it is shown. Runs on real time, so that screens
/// opened while the game is paused still animate.
class AppearAnimation final : public Component, public WidgetEffect {
public:
    void SetStyle(AppearStyle style) { style_ = style; }
    /// Seconds of the motion, and of the wait before it.
    void SetTiming(float duration, float delay = 0.0f);
    /// Canvas units that a slide travels.
    void SetDistance(float distance) { distance_ = distance; }
    void Restart() { elapsed_ = 0.0f; }
    /// 0 at the start, 1 once it has fully appeared.
    float Progress() const;

    void ModifyDrawing(float& alpha, Vector2& scale, Vector2& offset) const override;

private:
    void OnEnable() override { Restart(); }
    void OnUpdate() override;

    AppearStyle style_ = AppearStyle::Pop;
    float duration_ = 0.25f;  // s
    float delay_ = 0.0f;      // s
    float distance_ = 60.0f;  // canvas units
    float elapsed_ = 0.0f;    // s
};

/// Named bools, floats and triggers that game code sets and that motions read each frame. A trigger
/// stays set until a motion consumes it or it is reset.
class Animator final : public Component {
public:
    using Motion = std::function<void(Animator& animator, float dt)>;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool IsTriggerSet(const std::string& name) const;
    /// True once for each time the trigger was set; clears it.
    bool ConsumeTrigger(const std::string& name);

    /// Adds a motion that runs each frame while the animator is active.
    void AddMotion(Motion motion) { motions_.push_back(std::move(motion)); }
    /// Real time instead of game time (for menus that move while the game is paused).
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

private:
    void OnUpdate() override;

    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
    std::vector<Motion> motions_;
    bool unscaled_ = false;
};

}  // namespace skarveld
