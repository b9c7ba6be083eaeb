#pragma once

#include <string>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class InputField;
class PlayServicesControl;
class Text;

/// The player-id panel: shows the signed-in player's id where it can be selected, and copies it to
/// the clipboard with a "copied" label that fades out.
class UserIDTextController final : public Component {
public:
    static constexpr float kHiddenAlpha = 0.01f;  // the label counts as gone at or below this alpha

    /// Copies the text without its "ID: " label; empty text copies nothing.
    void CopyToClipboard(const std::string& textToCopy);

    Injected<PlayServicesControl> playServicesControl{this};
    Ref<InputField> inputField;
    Ref<Text> copiedText;
    bool isCopied = false;
    Color copiedNoneAlphaColor{1.0f, 1.0f, 1.0f, 0.0f};
    float lerpSpeed = 10.0f;  ///< fade rate, per second

private:
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace skarveld
