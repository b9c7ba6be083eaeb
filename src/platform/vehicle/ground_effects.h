#pragma once
/// The marks, smoke and squeal of one sliding tyre: a ribbon laid on the road, a puff of particles at the
/// wheel and a looping screech whose volume follows the slide. It sits on the wheel unit's object and
/// keeps its smoke and sound as that object's children, so a motorcycle body moves them with the wheel's
/// other ground effects onto the centre line.

#include <deque>

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/vehicle/wheel_unit.h"

namespace skarveld {

class AudioSource;
class ParticleSystem;
class TrailRenderer;

class GroundEffects final : public Component, public TyreEffects {
public:
    float markLifetime = 12.0f;  ///< s a finished skid mark stays on the road
    float markWidth = 0.22f;     ///< m
    Color markColor{0.04f, 0.04f, 0.045f, 0.85f};
    int maxMarks = 12;           ///< finished marks kept per tyre; the oldest go first
    float maxSmokeRate = 70.0f;  ///< particles a second at the strongest slide
    float squealVolume = 0.55f;  ///< at the strongest slide

    /// Builds the effects on a wheel unit and hands them to it.
    static GroundEffects& Attach(WheelUnit& wheel);

    void Skid(const Vector3& point, const Vector3& normal, float intensity) override;
    void Smoke(const Vector3& point, float rate) override;
    void Squeal(float volume) override;

    /// The mark being laid now, or nullptr between marks.
    TrailRenderer* CurrentMark() const;
    int FinishedMarks() const { return static_cast<int>(finished_.size()); }

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void FinishMark();

    struct Finished {
        Ref<Object> mark;
        double at;  ///< s of engine time
    };

    Ref<TrailRenderer> mark_;
    Ref<ParticleSystem> smoke_;
    Ref<AudioSource> squeal_;
    std::deque<Finished> finished_;
};

}  // namespace skarveld
