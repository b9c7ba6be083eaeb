/*
 * Computes appear animations from elapsed real time and runs the motions of an animator.
 * AppearAnimation advances a clock in OnUpdate, and ModifyDrawing derives alpha, scale and offset
 * from it without changing any state, so zeroing the clock is enough to replay it. Animator keeps
 * its named parameters apart from its motions, which reach them through the animator they are
 * passed.
 */
#include "platform/widgets/animation.h"

#include <cmath>

#include "platform/scene/engine.h"

namespace skarveld {
namespace {
float EaseOutCubic(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
/// Overshoots a little before it settles, for a lively pop.
float EaseOutBack(float t) {
    constexpr float kOvershoot = 1.7f;
    float u = t - 1.0f;
    // Runs from 0 at t = 0 to 1 at t = 1, with a peak near 1.10 around t = 0.58.
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}
}  // namespace

void AppearAnimation::SetTiming(float duration, float delay) {
    duration_ = std::max(0.0f, duration);
    delay_ = std::max(0.0f, delay);
}

float AppearAnimation::Progress() const {
    if (duration_ <= 0.0f) return elapsed_ >= delay_ ? 1.0f : 0.0f;
    // With a duration of 0.25 s and a delay of 0.1 s, 0.2 s elapsed gives 0.4; during the delay
    // the clamp holds it at 0.
    return Mathf::Clamp01((elapsed_ - delay_) / duration_);
}

void AppearAnimation::OnUpdate() {
    if (Progress() < 1.0f) elapsed_ += Time().unscaledDeltaTime;
}

void AppearAnimation::ModifyDrawing(float& alpha, Vector2& scale, Vector2& offset) const {
    float t = Progress();
    if (t >= 1.0f) return;
    alpha *= EaseOutCubic(t);
    // What is left of the slide: at t = 0.4 a distance of 60 leaves 0.216 * 60, about 13 units.
    float rest = (1.0f - EaseOutCubic(t)) * distance_;
    switch (style_) {
        case AppearStyle::Fade: break;
        case AppearStyle::Pop: scale *= 0.85f + 0.15f * EaseOutBack(t); break;
        case AppearStyle::SlideUp: offset.y -= rest; break;
        case AppearStyle::SlideDown: offset.y += rest; break;
        case AppearStyle::SlideLeft: offset.x += rest; break;
        case AppearStyle::SlideRight: offset.x -= rest; break;
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

void Animator::SetFloat(const std::string& name, float value) { floats_[name] = Mathf::IsFinite(value) ? value : 0.0f; }

float Animator::GetFloat(const std::string& name) const {
    auto found = floats_.find(name);
    return found != floats_.end() ? found->second : 0.0f;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto found = triggers_.find(name);
    return found != triggers_.end() && found->second;
}

bool Animator::ConsumeTrigger(const std::string& name) {
    auto found = triggers_.find(name);
    if (found == triggers_.end() || !found->second) return false;
    found->second = false;
    return true;
}

void Animator::OnUpdate() {
    float dt = unscaled_ ? Time().unscaledDeltaTime : Time().deltaTime;
    // A motion may call AddMotion, which could reallocate motions_ during the loop; the copy keeps
    // the loop valid, and an added motion first runs next frame.
    auto snapshot = motions_;
    for (const Motion& motion : snapshot) motion(*this, dt);
}

}  // namespace skarveld
