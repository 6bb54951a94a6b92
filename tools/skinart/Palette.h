#pragma once
// The colours of the internal skin's art, named once. The section colours of Options.dat
// (backgrounds 45,37,37 and 29,29,29; text 153,137,137; hot text 251,203,203) are the anchors;
// the art's edges and faces are shades between them, so that every item sits quietly on them.

#include "Paint.h"

namespace wt::skinart::pal {

inline constexpr Rgb kClient{45, 37, 37};     // form, dialog and panel background
inline constexpr Rgb kTitle{29, 29, 29};      // caption bar and the frame around the client
inline constexpr Rgb kEditBg{0, 0, 0};        // edit fields
inline constexpr Rgb kMenu{59, 49, 49};       // popup menus
inline constexpr Rgb kText{153, 137, 137};    // normal text and glyphs
inline constexpr Rgb kTextHot{251, 203, 203};  // hot text and glyphs
inline constexpr Rgb kTextPressed{214, 172, 174};
inline constexpr Rgb kRose{170, 112, 120};    // hot outlines
inline constexpr Rgb kRoseDim{120, 88, 94};   // pressed outlines

// Window outline: muted rose while active, neutral while inactive.
inline constexpr Rgb kOutlineActive{104, 72, 78};
inline constexpr Rgb kOutlineInactive{64, 56, 57};

// Close button reds.
inline constexpr Rgb kRedEdge{104, 26, 32};
inline constexpr Rgb kRedTop{190, 54, 62};
inline constexpr Rgb kRedBottom{160, 40, 48};
inline constexpr Rgb kRedHotEdge{150, 40, 48};
inline constexpr Rgb kRedHotTop{236, 84, 92};
inline constexpr Rgb kRedHotBottom{208, 60, 70};
inline constexpr Rgb kRedPressedTop{110, 26, 32};
inline constexpr Rgb kRedPressedBottom{132, 32, 40};
inline constexpr Rgb kRedGlow{255, 64, 76};

}  // namespace wt::skinart::pal
