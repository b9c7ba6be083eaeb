/*
 * Checks the sounds around a car's engine and the rain on its windshield by driving the components
 * directly in small scenes. The audio tests set revs, pedal and shifting on a shared engine sound,
 * tick the engine so the add-ons react, then render the loopback device and look for the energy of
 * known tones. Because the add-ons act during a tick, a change has to be made before `Frame` or
 * `Listen` to be noticed. The link tests instead hand over drive readings and compare the fields
 * written to the sound. The rain tests need no audio and read back material values and the quad's
 * transform.
 */
#include <gtest/gtest.h>

#include "support/tone_energy.h"

#include <cmath>
#include <memory>

#include "car/engine_sound_link.h"
#include "car/muffler.h"
#include "car/muffler_random.h"
#include "car/shifting_sound_random.h"
#include "car/turbo_charger.h"
#include "car/windshield_frustum_and_tiling.h"
#include "car/windshield_rain_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/engine_sound.h"
#include "platform/audio/synth.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace skarveld {
namespace {

constexpr int kRate = 44100;            // Hz
constexpr int kListenFrames = 4410;     // 0.1 s
constexpr int kSettleFrames = 2048;     // the device eases a changed gain over about one block
constexpr float kFrame = 1.0f / 60.0f;  // s
constexpr float kRpmLimit = 6000.0f;
constexpr float kOnTone = 440.0f;  // Hz: each clip is a tone of its own, to tell them apart by ear
constexpr float kOffTone = 1320.0f;
constexpr float kEnginePitch = 1.5f;  // the add-ons' mid-range pitch in these tests
constexpr float kHeard = 1e-4f;       // energy of a tone at a clearly audible level

// Fixes the sample rate to that of the loopback device, without which a frequency would be looked
// for in the wrong place.
float EnergyAt(const std::vector<float>& samples, float frequency) {
    return testing::EnergyAt(samples, frequency, kRate);
}

// The default second outlasts one `Listen`, which renders 6458 frames or about 0.15 s, so a clip
// cannot run out while it is being measured.
ClipRef Tone(float frequency, float seconds = 1.0f) {
    return AudioClip::Make("tone", synth::Tone(synth::Wave::Sine, frequency, seconds, 0.5f));
}

/// A loopback device, a listener and a silent engine sound (no loops of its own) that the add-ons
/// hang under, so that all that is heard is what the add-ons play.
class EngineAddOns : public ::testing::Test {
protected:
    void SetUp() override {
        audio = &engine.AddSystem(AudioSystem::OpenLoopback(engine, kRate));
        // The tests read back what was rendered, so they stop here if the device is not the
        // loopback one.
        ASSERT_EQ(audio->GetOutput(), AudioSystem::Output::Loopback);
        engine.Scenes().Register(0, "Sound", [](Scene&) {});
        scene = &engine.Scenes().LoadSceneNow(0);
        scene->CreateObject("Ears").AddComponent<AudioListener>();
        sound = &scene->CreateObject("Engine").AddComponent<EngineSound>();
        sound->rpmLimit = kRpmLimit;
        // A constant curve makes the pitch independent of the revs: a 440 Hz clip that follows the
        // engine is heard at 660 Hz, a 1320 Hz one at 1980 Hz.
        sound->midPitchCurve = AudioCurve::Constant(kEnginePitch);
    }

    // Hangs the add-on under the engine sound's object. No tick happens here, so a test can still
    // set clips and curves before the add-on's first frame.
    template <class T>
    T& AddOn() {
        return scene->CreateObject("AddOn", &sound->GameObject()).AddComponent<T>();
    }
    // Takes revs as a share of the limit, so 0.9 means 5400 RPM. Nothing reacts until the next
    // tick.
    void Rev(float share, bool gas) {
        sound->currentRpm = share * kRpmLimit;
        sound->gasPedalPressed = gas;
    }
    void Frame() { engine.Tick(kFrame); }
    // Ticks once so the add-ons react, throws away the block in which gains are still easing, and
    // returns the following 0.1 s as mono. The audio moves on by 6458 frames while the engine's
    // clock moves by a single frame, so timers and clip positions do not advance together.
    std::vector<float> Listen() {
        Frame();
        audio->Render(kSettleFrames);
        const std::vector<float> stereo = audio->Render(kListenFrames);
        std::vector<float> mono;
        // The samples are interleaved left and right, and each pair is averaged: 0.4 and 0.2 give
        // 0.3. The `i + 1` bound keeps the read inside the buffer.
        for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) mono.push_back(0.5f * (stereo[i] + stereo[i + 1]));
        return mono;
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    Scene* scene = nullptr;
    EngineSound* sound = nullptr;
};

// ---- the link ----

TEST_F(EngineAddOns, LinkPedalAndReverseFollowTheDrive) {
    // Direction, gas, shifting, the earlier pedal state and the reverse gear go in; `pressed` and
    // `reversing` are expected to come out.
    struct Case {
        const char* name;
        int direction;
        float gas;
        bool shifting;
        bool pressedBefore;
        bool reverseGear;
        bool pressed;
        bool reversing;
    };
    // Positive gas in reverse leaves the pedal as it was, which takes two rows with opposite
    // earlier states to prove. Gas of 0.005 lies in the dead zone and releases a pressed pedal,
    // and so does a gear change. Without a reverse gear, negative gas still presses the pedal but
    // the sound does not reverse.
    const Case cases[] = {
        {"forward gas", 1, 0.5f, false, false, true, true, false},
        {"forward gas while shifting", 1, 0.5f, true, true, true, false, false},
        {"forward inside the dead zone", 1, 0.005f, false, true, true, false, false},
        {"reverse asked with negative gas", -1, -0.5f, false, false, true, true, true},
        {"reverse with positive gas keeps released", -1, 0.5f, false, false, true, false, true},
        {"reverse with positive gas keeps pressed", -1, 0.5f, false, true, true, true, true},
        {"reverse inside the dead zone", -1, 0.005f, false, true, true, false, true},
        {"reverse without a reverse gear", -1, -0.5f, false, false, false, true, false},
    };
    EngineSoundLink& link = scene->CreateObject("Link").AddComponent<EngineSoundLink>();
    for (const Case& c : cases) {
        // A new sound for each row keeps one row's pedal state out of the next.
        EngineSound& sound = scene->CreateObject(c.name).AddComponent<EngineSound>();
        sound.enableReverseGear = c.reverseGear;
        sound.gasPedalPressed = c.pressedBefore;
        EngineSoundLink::DriveReading drive;
        drive.direction = c.direction;
        drive.gas = c.gas;
        drive.changingGear = c.shifting;
        drive.engineRpm = 3000.0f;
        link.Feed(sound, drive);
        EXPECT_EQ(sound.gasPedalPressed, c.pressed) << c.name;
        EXPECT_EQ(sound.isReversing, c.reversing) << c.name;
        EXPECT_EQ(sound.isShifting, c.shifting) << c.name;
        EXPECT_FLOAT_EQ(sound.currentRpm, 3000.0f) << c.name;
    }
}

TEST_F(EngineAddOns, LinkFeedsRpmSpeedAndLimit) {
    EngineSoundLink& link = scene->CreateObject("Link").AddComponent<EngineSoundLink>();
    EngineSound& sound = *this->sound;
    EngineSoundLink::DriveReading drive;
    drive.engineRpm = 4200.0f;
    drive.maxEngineRpm = 8000.0f;
    drive.speed = 90.0f;
    drive.maxSpeed = 250.0f;
    drive.gas = 0.3f;
    // `Prime` also sets the limits, and places the rev limit a margin below the engine's maximum
    // rather than on it.
    EngineSoundLink::Prime(sound, drive);
    EXPECT_FLOAT_EQ(sound.rpmLimit, 8000.0f - EngineSoundLink::kRpmLimitMargin);
    EXPECT_FLOAT_EQ(sound.currentRpm, 4200.0f);
    EXPECT_FLOAT_EQ(sound.maxSpeed, 250.0f);
    EXPECT_TRUE(sound.gasPedalPressed);

    // The reading still carries 4200 RPM, so the zero must come from the stopped engine. Speed is
    // passed on regardless, since a car can roll with its engine off.
    drive.engineRunning = false;
    drive.speed = 40.0f;
    link.Feed(sound, drive);
    EXPECT_FLOAT_EQ(sound.currentRpm, 0.0f) << "a stopped engine turns at 0 RPM";
    EXPECT_FLOAT_EQ(sound.currentSpeed, 40.0f);
}

TEST_F(EngineAddOns, HoodViewSwapsToTheCabinSoundAndBack) {
    EngineSound& cabin = scene->CreateObject("Cabin").AddComponent<EngineSound>();
    EngineSoundLink& link = scene->CreateObject("Link").AddComponent<EngineSoundLink>();
    // The order matters: the outside sound comes first and the cabin sound second. Choosing one
    // activates its object and deactivates the other's.
    link.engineSounds = {sound, &cabin};
    link.ChooseSound(true);
    EXPECT_EQ(link.currentActivePrefab, EngineSoundLink::kInterior);
    EXPECT_FALSE(sound->GameObject().ActiveSelf());
    EXPECT_TRUE(cabin.GameObject().ActiveSelf());
    link.ChooseSound(false);
    EXPECT_EQ(link.currentActivePrefab, EngineSoundLink::kExterior);
    EXPECT_TRUE(sound->GameObject().ActiveSelf());
    EXPECT_FALSE(cabin.GameObject().ActiveSelf());

    // With no cabin sound to switch to, asking for the hood view must not silence the only sound
    // there is.
    link.engineSounds = {sound};
    link.ChooseSound(true);
    EXPECT_EQ(link.currentActivePrefab, EngineSoundLink::kExterior) << "a single sound is always the one fed";
    EXPECT_TRUE(sound->GameObject().ActiveSelf());
}

// ---- crackle ----

TEST_F(EngineAddOns, CrackleOnPressAndOnRelease) {
    MufflerRandom& muffler = AddOn<MufflerRandom>();
    muffler.onClip = {Tone(kOnTone)};
    muffler.offClip = {Tone(kOffTone)};
    // A frame with the pedal up comes first, so that the gas below is seen as a press.
    Frame();
    EXPECT_LT(EnergyAt(Listen(), kOnTone), kHeard) << "nothing before the gas";

    Rev(0.9f, true);
    std::vector<float> pressed = Listen();
    // The clip's 440 Hz is looked for at 440 * 1.5 = 660 Hz.
    EXPECT_GT(EnergyAt(pressed, kOnTone * kEnginePitch), kHeard) << "the on-crackle follows the engine's pitch";
    EXPECT_LT(EnergyAt(pressed, kOffTone), kHeard);

    Rev(0.9f, false);
    // The release crackle is looked for at its own 1320 Hz, so here the engine's pitch does not
    // apply to it. The single-clip `Muffler` further down does shift its release tone.
    EXPECT_GT(EnergyAt(Listen(), kOffTone), kHeard);
    // The flag has to fall on release, so that another press can crackle.
    EXPECT_FALSE(muffler.hasPlayedOn);

    // Switching off the engine sound must stop both speakers by the next frame, even in the middle
    // of a clip.
    sound->SetEnabled(false);
    Frame();
    EXPECT_FALSE(muffler.onLoop->IsPlaying());
    EXPECT_FALSE(muffler.offLoop->IsPlaying());
}

TEST_F(EngineAddOns, CrackleNeedsLoudnessAndRunsForItsTime) {
    MufflerRandom& muffler = AddOn<MufflerRandom>();
    muffler.onClip = {Tone(kOnTone)};
    muffler.offClip = {Tone(kOffTone)};
    // A rising curve ties the crackle's loudness to the revs, so that the same pedal is silent at
    // idle and loud near the limit.
    muffler.mufflerOnVolCurve = AudioCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    muffler.playTime = 0.5f;
    Rev(0.05f, true);  // idle: the on curve is far below audible
    Frame();
    EXPECT_FALSE(muffler.onLoop->IsPlaying());

    // The pedal has been down since the idle frame, so this also shows that a press too quiet to
    // be heard is not used up.
    Rev(0.9f, true);
    Frame();
    ASSERT_TRUE(muffler.onLoop->IsPlaying());
    // 40 frames are about 0.67 s, past the play time of 0.5 s.
    for (int i = 0; i < 40; ++i) Frame();  // past the play time, gas still held
    EXPECT_FALSE(muffler.onLoop->IsPlaying()) << "the on-crackle plays once per press";
}

TEST_F(EngineAddOns, ShiftingPopsTheExhaust) {
    MufflerRandom& muffler = AddOn<MufflerRandom>();
    muffler.offClip = {Tone(kOffTone)};
    // The gas was never pressed, so there is no release to explain a pop and it must come from the
    // shift.
    Rev(0.8f, false);
    sound->isShifting = true;
    EXPECT_GT(EnergyAt(Listen(), kOffTone), kHeard);

    // The shift is still on, so the sound and its timer are cleared as well. If the speaker plays
    // after the next frame, it was started anew despite the switch.
    muffler.playDuringShifting = false;
    muffler.offLoop->Stop();
    muffler.offTimer = 0.0f;
    Frame();
    EXPECT_FALSE(muffler.offLoop->IsPlaying());
}

TEST_F(EngineAddOns, SingleClipMufflerWalksItsStates) {
    Muffler& muffler = AddOn<Muffler>();
    muffler.onClip = Tone(kOnTone);
    muffler.offClip = Tone(kOffTone);
    muffler.playTime = 0.5f;
    Frame();
    EXPECT_EQ(muffler.onLoop, nullptr) << "speakers are made when first needed";

    Rev(0.9f, true);
    // Hearing the press also moves the state to `OnPlayed`, from which the release below plays the
    // off clip.
    EXPECT_GT(EnergyAt(Listen(), kOnTone * kEnginePitch), kHeard);
    EXPECT_EQ(muffler.oneShotController, Muffler::OnPlayed);

    Rev(0.9f, false);
    // Both clips follow the engine's pitch in this muffler, so the release is heard at 1320 * 1.5
    // = 1980 Hz.
    EXPECT_GT(EnergyAt(Listen(), kOffTone * kEnginePitch), kHeard);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(muffler.oneShotController, Muffler::Idle);
    // Back at idle the speaker is stopped but kept. It goes away only when `destroyAudioSources`
    // is set, and then both pointers are cleared.
    ASSERT_NE(muffler.offLoop, nullptr);
    EXPECT_FALSE(muffler.offLoop->IsPlaying());

    muffler.destroyAudioSources = true;
    Frame();
    EXPECT_EQ(muffler.onLoop, nullptr);
    EXPECT_EQ(muffler.offLoop, nullptr);
}

// ---- gearbox ----

TEST_F(EngineAddOns, OneClunkPerShift) {
    ShiftingSoundRandom& gearbox = AddOn<ShiftingSoundRandom>();
    // The clip is 4410 frames long, shorter than one `Listen`. The first clunk has thus ended
    // before the second measurement, and any tone found there would be a second clunk.
    gearbox.shiftingSoundClips = {Tone(kOnTone, 0.1f)};
    EXPECT_LT(EnergyAt(Listen(), kOnTone), kHeard);

    sound->isShifting = true;
    EXPECT_GT(EnergyAt(Listen(), kOnTone), kHeard);
    for (int i = 0; i < 12; ++i) Frame();
    audio->Render(kSettleFrames);
    EXPECT_LT(EnergyAt(Listen(), kOnTone), kHeard) << "a long shift clunks once";

    // The flag must be seen down for a frame, since the clunk belongs to the start of a shift and
    // not to its duration.
    sound->isShifting = false;
    Frame();
    sound->isShifting = true;
    EXPECT_GT(EnergyAt(Listen(), kOnTone), kHeard) << "the next shift clunks again";
}

// ---- turbo ----

TEST_F(EngineAddOns, BlowOffGrowsLongerNearTheLimit) {
    TurboCharger& turbo = AddOn<TurboCharger>();
    // A flat volume curve leaves the long shot as the only cause of a difference: near the limit
    // 0.8 * 1.15 = 0.92 and a lower pitch, at half revs 0.8 and the pitch unchanged.
    turbo.oneShotVolCurve = AudioCurve::Constant(0.8f);
    const TurboCharger::BlowOff high = turbo.BlowOffAt(0.9f);
    EXPECT_TRUE(high.longShot);
    EXPECT_NEAR(high.volume, 0.8f * 1.15f, 1e-5f);
    EXPECT_NEAR(high.pitchScale, 0.875f, 1e-5f);

    const TurboCharger::BlowOff low = turbo.BlowOffAt(0.5f);
    EXPECT_FALSE(low.longShot);
    EXPECT_FLOAT_EQ(low.volume, 0.8f);
    EXPECT_FLOAT_EQ(low.pitchScale, 1.0f);

    // Revs equal to the threshold do not count as above it, so a threshold of 1.0 rules out the
    // long shot even at the limit.
    turbo.longShotTreshold = 1.0f;
    EXPECT_FALSE(turbo.BlowOffAt(1.0f).longShot);
}

TEST_F(EngineAddOns, TurboSpoolsUnderGasAndBlowsOffOnRelease) {
    TurboCharger& turbo = AddOn<TurboCharger>();
    turbo.turboLoopClip = Tone(kOnTone);
    turbo.maxRpmLoopClip = Tone(kOffTone);
    turbo.shortShotClips = {Tone(880.0f, 0.3f)};
    turbo.chargerPitchCurve = AudioCurve::Constant(1.0f);
    Rev(0.6f, true);
    // The loop volumes ease towards their targets, so half a second passes before they are
    // compared.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(turbo.turboLoop->volume, 0.1f);
    EXPECT_FLOAT_EQ(turbo.maxTurboLoop->volume, 0.0f);
    EXPECT_GT(EnergyAt(Listen(), kOnTone), kHeard);

    // The two loops trade places near the limit: the normal one fades almost to nothing while the
    // harder one rises.
    Rev(0.97f, true);  // at the limit the harder whistle takes over
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_GT(turbo.maxTurboLoop->volume, 0.1f);
    EXPECT_LT(turbo.turboLoop->volume, 0.01f);

    // Dropping to 0.6 along with the pedal keeps the revs in the short range, and the only
    // blow-off clips given are short ones at 880 Hz.
    Rev(0.6f, false);
    EXPECT_GT(EnergyAt(Listen(), 880.0f), kHeard) << "blow-off on release";
    EXPECT_FALSE(turbo.isOneShotReady);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_LT(turbo.maxTurboLoop->volume, 0.01f);

    Rev(0.6f, true);
    Frame();
    // One frame is enough to reach exactly zero, so the master volume acts at once and is not
    // eased like the spooling.
    sound->masterVolume = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(turbo.turboLoop->volume, 0.0f) << "a silent engine has a silent turbo";
}

// ---- windshield rain ----

class WindshieldRain : public ::testing::Test {
protected:
    // Builds a camera with a 1 by 1 quad as its child, wearing the rain material. Nothing ticks
    // yet, so a test can set up its component before that first runs.
    void SetUp() override {
        engine.Scenes().Register(0, "Rain", [](Scene&) {});
        scene = &engine.Scenes().LoadSceneNow(0);
        camera = &scene->CreateObject("Camera").AddComponent<Camera>();
        quad = &scene->CreateObject("Rain", &camera->GameObject());
        renderer = &quad->AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Quad(1.0f, 1.0f)),
                                                     std::make_shared<Material>(Shader::WindshieldRain));
    }
    Engine engine;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    Object* quad = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(WindshieldRain, WindFollowsSpeed) {
    WindshieldRainController& rain = quad->AddComponent<WindshieldRainController>();
    // The renderer has to be set before the first tick, after which the controller must hold its
    // material.
    rain.windshieldRenderer = renderer;
    engine.Tick(kFrame);
    ASSERT_NE(rain.windshieldMaterial, nullptr);
    struct Case {
        float speed;
        float blend;
        float distortion;
        float clockRate;
    };
    // 75 lies midway, so each value is halfway between its ends: 0.15 between 0.2 and 0.1 for the
    // distortion, 1.5 between 0.5 and 2.5 for the clock. 10 and 200 lie outside the wind's range
    // and are held at the ends.
    for (const Case& c :
         {Case{75.0f, 0.5f, 0.15f, 1.5f}, Case{10.0f, 0.0f, 0.2f, 0.5f}, Case{200.0f, 1.0f, 0.1f, 2.5f}}) {
        // The rain clock adds up over the cases and is not reset, so only its growth is compared.
        // At speed 75, a step of 0.1 s adds 0.15.
        const float before = rain.accumulatedRainTime;
        rain.Advance(c.speed, 0.1f);
        EXPECT_FLOAT_EQ(rain.windshieldMaterial->GetFloat("_RadialBlend"), c.blend) << c.speed;
        EXPECT_NEAR(rain.windshieldMaterial->GetFloat("_Distortion"), c.distortion, 1e-6f) << c.speed;
        EXPECT_NEAR(rain.windshieldMaterial->GetFloat("_RainTime") - before, 0.1f * c.clockRate, 1e-5f) << c.speed;
    }
    // A range with no width must give no wind instead of dividing by zero, even at a speed far
    // above it.
    rain.speedForMaxWind = rain.speedForWindStart;
    EXPECT_FLOAT_EQ(rain.WindAt(500.0f), 0.0f);
}

TEST_F(WindshieldRain, QuadFillsTheViewAndFollowsTheFieldOfView) {
    WindshieldFrustumAndTiling& fit = quad->AddComponent<WindshieldFrustumAndTiling>();
    // With the aspect fixed at 2, the quad is twice as wide as high whatever the window's shape.
    fit.aspect = 2.0f;
    camera->fieldOfView = 90.0f;
    engine.Tick(kFrame);
    EXPECT_NEAR(quad->LocalScale().y, 2.0f, 1e-5f);  // 2 · 1 m · tan 45°
    EXPECT_NEAR(quad->LocalScale().x, 4.0f, 1e-5f);
    // Tiling is the size times the rain density, here 4 * 2 = 8 across.
    EXPECT_NEAR(renderer->materials.front()->GetTextureScale("_NormalMap").x, 8.0f, 1e-4f);

    camera->fieldOfView = 60.0f;
    engine.Tick(kFrame);
    // Narrowing the view to 60 degrees shrinks the height from 2 to about 1.155 by the next tick.
    // The tiling shrinks along with it, which keeps the drops the same size on the quad.
    const float h = 2.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(quad->LocalScale().y, h, 1e-5f);
    EXPECT_NEAR(renderer->materials.front()->GetTextureScale("_NormalMap").y, h * fit.baseRainDensity, 1e-4f);
    EXPECT_NEAR(quad->LocalPosition().z, fit.distanceFromCamera, 1e-6f);
}

}  // namespace
}  // namespace skarveld
