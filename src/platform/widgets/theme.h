#pragma once
/// The one look that every screen shares: dark translucent rounded panels, white text, one accent
/// colour and gold for coins.

#include "platform/math/math.h"

namespace skarveld::Theme {

inline constexpr Color kPanel = Color::Bytes(13, 17, 30, 224);
inline constexpr Color kPanelEdge = Color::Bytes(255, 255, 255, 30);
inline constexpr Color kControl = Color::Bytes(255, 255, 255, 24);  // tracks, fields, quiet buttons
inline constexpr Color kAccent = Color::Bytes(32, 196, 255);
inline constexpr Color kAccentDeep = Color::Bytes(18, 120, 214);
inline constexpr Color kGold = Color::Bytes(255, 198, 52);
inline constexpr Color kText = Color::White();
inline constexpr Color kTextDim = Color::Bytes(255, 255, 255, 150);
inline constexpr Color kKnob = Color::Bytes(246, 248, 252);

inline constexpr float kPanelRadius = 32.0f;    // canvas units
inline constexpr float kControlRadius = 18.0f;  // canvas units
inline constexpr float kTitleSize = 60.0f;      // canvas units
inline constexpr float kBodySize = 34.0f;       // canvas units
inline constexpr float kSmallSize = 26.0f;      // canvas units
inline constexpr float kIconSize = 40.0f;       // canvas units
inline constexpr float kControlHeight = 84.0f;  // canvas units, the height of buttons and fields

}  // namespace skarveld::Theme
