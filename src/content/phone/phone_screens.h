#pragma once

namespace skarveld {

class GameUiController;
class Scene;

/// Widget names that keys and tests reach.
namespace PhoneWidgets {
inline constexpr const char* kBackEvent = "PhoneBackEvent";  ///< the phone's back event (Escape)
inline constexpr const char* kHome = "PhoneHomeButton";
inline constexpr const char* kResume = "PauseResumeButton";
inline constexpr const char* kBigMapClose = "MapBigCloseButton";
inline constexpr const char* kMissionList = "PhoneMissionList";  ///< the content that mission entries join
inline constexpr const char* kNavigatorNo = "NavigatorNo";       ///< declines the teleport
inline constexpr const char* kRateLater = "RateUsPanelLater";
inline constexpr const char* kPromotionLater = "PromotionAdsPanelLater";
}  // namespace PhoneWidgets

/// Builds the phone with its menu and pages, the companion's dialogues, the call notification, the
/// now-playing notice, the big map, the pause panel and the two prompts, and wires them to the
/// interface controller.
void BuildPhone(Scene& scene, GameUiController& ui);

}  // namespace skarveld
