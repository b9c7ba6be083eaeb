#pragma once

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/widgets/widget_event.h"

namespace skarveld {

class Image;
class RectTransform;
struct PointerEvent;

/// An on-screen touch joystick: a knob that follows one finger within a ring and reports where it
/// stands, each axis in -1..1. With dynamic placement it appears wherever the finger lands in its
/// touch area and fades in and out.
class JoystickUI final : public Component {
public:
    /// Which axes the knob may move along.
    enum class HareketModu { XveY = 0, SadeceX = 1, SadeceY = 2 };
    using JoystickEvent = WidgetEvent<Vector2>;

    /// Pointer id that no finger has.
    static constexpr int kNoFinger = -99;
    /// Visibility gained or lost per second by the dynamic joystick.
    static constexpr float kFadeRate = 4.0f;

    void AwakeHS();
    void StartHS();
    void ParmakDokundu(const PointerEvent& eventData);
    void ParmakKalkti(const PointerEvent& eventData);
    void ParmakSuruklendi(const PointerEvent& eventData);
    /// Lets go of the joystick from outside, as when the finger lifts.
    void ParmakKalktiCustom();

    // NOLINTBEGIN(readability-identifier-naming): the joystick's properties keep its own words
    float hareketAlaniYaricap() const { return _hareketAlaniYaricapDeger; }
    void hareketAlaniYaricap(float radius);
    Vector2 sonuc() const { return _sonucDeger; }
    // NOLINTEND(readability-identifier-naming)

    // ---- scene data ----
    Ref<Image> joystickImage;            ///< The knob; without it the joystick does nothing.
    Ref<Image> joystickArkaplanImage;    ///< The ring behind the knob, optional.
    Ref<RectTransform> joystickImageTR;  ///< Taken from the knob at creation.
    Ref<RectTransform> joystickArkaplanImageTR;
    float _hareketAlaniYaricapDeger = 128.0f;  ///< Movement radius, canvas units.
    HareketModu hareketEkseni = HareketModu::XveY;
    bool dinamikKonumlandir = false;
    Ref<RectTransform> dinamikJoystickHareketAlani;  ///< Touch area of the dynamic joystick.

    // ---- state ----
    bool joystickeDokunuluyor = false;
    int joystickeDokunanParmakID = kNoFinger;
    Vector3 parmakDeltaPosition{0.0f};    ///< From the touch point to the knob (static placement).
    Vector3 arkaplanDeltaPosition{0.0f};  ///< From the knob to the ring (dynamic placement).
    float _1BoluHareketAlaniYaricap = 1.0f / 128.0f;
    float hareketAlaniYaricapKaresi = 128.0f * 128.0f;
    Vector3 merkezNoktasi{0.0f};  ///< Centre of the joystick, canvas units.
    float gorunurluk = 1.0f;      ///< Alpha of both images, 0..1.
    JoystickEvent joystickHareketEvent;
    Vector2 _sonucDeger{0.0f};

private:
    void OnAwake() override { AwakeHS(); }
    void OnStart() override { StartHS(); }
    void OnDisable() override { Release(); }
    void OnUpdate() override;

    Object& MakeDynamicArea();
    void BindPointerEvents(Object& receiver);
    void MoveKnobTowards(const Vector3& point);
    void Release();
    void SetImagesAlpha(float alpha);
};

}  // namespace skarveld
