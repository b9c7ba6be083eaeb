#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace skarveld {

class GameUiController;
class RectTransform;
class ScrollView;

/// One companion dialogue on the phone's messages page: it reveals its chat bubbles one by one, on
/// a tap or every few seconds, grows each new bubble into place and shows the back button once the
/// last bubble is out. A stopper bubble pauses it until the game lets it run on.
class MessagesControl final : public Component {
public:
    static constexpr float kSecondsPerBubble = 3.0f;  // s between bubbles without a tap
    static constexpr float kFirstBubbleHead = 2.0f;   // s already counted when the panel first shows
    static constexpr float kBubbleGap = 20.0f;        // canvas units between two bubbles
    static constexpr float kGrowthRate = 10.0f;       // 1/s, how fast a new bubble opens

    Injected<GameUiController> gameUiController{this};
    Ref<RectTransform> MessagePanel;  ///< the scrolling content holding the bubbles
    Ref<ScrollView> MessageScroll;    ///< the scroll view around `MessagePanel`, kept at the newest bubble
    /// Bubbles in order: even positions are the companion's, odd ones the player's.
    std::vector<Ref<RectTransform>> MessageBoxes;
    int OpenedBox = -1;               ///< the newest shown bubble; -1 before the first
    float OpenedBoxTotalSize = 0.0f;  ///< shown bubbles' heights with a gap each
    Vector2 TempBoxFirstSize{0.0f};   ///< the newest bubble's full size
    float MessageTimer = kFirstBubbleHead;
    bool TavessaWriting = false;     ///< flips with every bubble; true after a companion bubble
    Ref<Object> MessagesBackButton;  ///< shown once every bubble is out
    std::string NotificationText;    ///< word id of the call notification that offers this dialogue
    Ref<Object> StoperMessageBox;    ///< the bubble after which the dialogue waits
    bool StopNewMessage = false;     ///< the dialogue waits
    bool lastBackButtonState = false;
    float MinimumPanelHeight = 0.0f;  ///< canvas units; the content never gets shorter (the viewport)
    float PanelPadding = 0.0f;        ///< canvas units of room under the newest bubble

    /// Every bubble is out.
    bool AllBubblesShown() const { return OpenedBox + 1 >= static_cast<int>(MessageBoxes.size()); }
    /// Reveals the next bubble; nothing once all are out.
    void NewMessageBox();

private:
    void OnStart() override;
    void OnUpdate() override;
    void GrowNewestBubble();
    void BackButtonStep();
};

}  // namespace skarveld
