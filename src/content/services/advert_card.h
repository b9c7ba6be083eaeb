#pragma once

#include "platform/scene/component.h"

namespace skarveld {

class LocalAdvertProvider;
class Text;

/// The desktop advert's full-screen card: a countdown, and a close button that pays nothing until
/// the countdown has run out.
class AdvertCard final : public Component {
public:
    void Close();

    LocalAdvertProvider* provider = nullptr;
    Ref<Object> card;
    Ref<Text> countdown;

private:
    void OnUpdate() override;
    int shownSeconds = -1;
};

}  // namespace skarveld
