#pragma once
// Where every item lives in "Master.bmp" (634 x 117). Rectangles are written as the options
// text writes them: left, top, right, bottom, right and bottom exclusive. Items with several
// states hold their frames side by side; masked items hold their pictures above their masks.
//
// Some rectangles of the options are shared on purpose: [BAR] and [HINT] use the hot frame of
// [EDIT] with one-pixel margins; the menu "HOTPATTERN" texture is row 24 of the hot [BUTTON]
// frame; the lower rows of [FORMTITLE] are the (always covered) top rows of [FORM], and the
// unused "SICLOSEALONE" lies in the top-left corner of [FORM].

#include "Paint.h"

namespace wt::skinart::layout {

constexpr Box Ltrb(int l, int t, int r, int b) { return {l, t, r - l, b - t}; }

inline constexpr int kMasterWidth = 634;
inline constexpr int kMasterHeight = 117;

// Frames and backgrounds.
inline constexpr Box kFormTitle = Ltrb(0, 0, 634, 18);    // 2 frames 317 x 18, margins 6,9,6,4
inline constexpr Box kForm = Ltrb(0, 15, 634, 36);        // 2 frames 317 x 21, margins 4
inline constexpr Box kEdit = Ltrb(0, 37, 154, 46);        // 2 frames 77 x 9, margins 2
inline constexpr Box kPanel = Ltrb(154, 37, 163, 46);     // 9 x 9, margins 3
inline constexpr Box kMainMenu = Ltrb(0, 60, 9, 69);      // 9 x 9, margins 3
inline constexpr Box kMenuItem = Ltrb(265, 48, 274, 57);  // 9 x 9, margins 2,1,2,1
inline constexpr Box kButton = Ltrb(0, 91, 240, 117);     // 3 frames 80 x 26, margins 4,11,4,4
inline constexpr Box kHotPattern = Ltrb(82, 115, 158, 116);
inline constexpr Box kSpeedSmall = Ltrb(78, 47, 117, 73);  // 3 frames 13 x 13 over their masks
inline constexpr Box kSpeedRegion = Ltrb(318, 59, 331, 72);  // "LRGN", 13 x 13

// Global images.
inline constexpr Box kBoxUnchecked = Ltrb(82, 74, 127, 89);  // 3 frames 15 x 15
inline constexpr Box kBoxChecked = Ltrb(128, 74, 173, 89);
inline constexpr Box kBoxGrayed = Ltrb(174, 74, 219, 89);
inline constexpr Box kSmallUnchecked = Ltrb(117, 64, 126, 73);  // 9 x 9
inline constexpr Box kSmallChecked = Ltrb(126, 64, 135, 73);
inline constexpr Box kSmallGrayed = Ltrb(135, 64, 144, 73);
inline constexpr Box kRadioUnchecked = Ltrb(255, 58, 300, 73);  // 3 frames 15 x 15
inline constexpr Box kRadioChecked = Ltrb(301, 58, 316, 73);    // 1 frame
inline constexpr Box kCheck = Ltrb(606, 72, 634, 102);          // 2 frames 14 x 15 over masks
inline constexpr Box kGrip = Ltrb(120, 47, 133, 63);            // 13 x 16
inline constexpr Box kTitleButton = Ltrb(0, 74, 81, 91);        // 3 frames 27 x 17

// Caption buttons, three frames each (normal, hot, pressed).
inline constexpr Box kBigClose = Ltrb(361, 37, 442, 54);       // 27 x 17
inline constexpr Box kBigMax = Ltrb(443, 37, 512, 54);         // 23 x 17
inline constexpr Box kBigMin = Ltrb(513, 37, 585, 54);         // 24 x 17
inline constexpr Box kBigNorm = Ltrb(363, 55, 432, 72);        // 23 x 17
inline constexpr Box kBigCloseAlone = Ltrb(503, 55, 584, 72);  // 27 x 17
inline constexpr Box kBigHelp = Ltrb(384, 94, 447, 111);       // 21 x 17
inline constexpr Box kSmallClose = Ltrb(481, 73, 544, 90);     // 21 x 17
inline constexpr Box kSmallMin = Ltrb(320, 94, 383, 111);      // 21 x 17
inline constexpr Box kSmallMax = Ltrb(134, 47, 197, 64);       // 21 x 17, also restore
inline constexpr Box kSmallCloseAlone = Ltrb(0, 15, 21, 22);   // 3 frames 7 x 7 (unused)

// Items of the sections the program's own windows do not show.
inline constexpr Box kArrowUp = Ltrb(163, 37, 190, 46);      // 3 frames 9 x 9
inline constexpr Box kArrowDown = Ltrb(190, 37, 217, 46);
inline constexpr Box kArrowLeft = Ltrb(217, 37, 244, 46);
inline constexpr Box kArrowRight = Ltrb(244, 37, 271, 46);
inline constexpr Box kSmallButton = Ltrb(219, 74, 264, 89);  // 3 frames 15 x 15, margins 4
inline constexpr Box kTrack = Ltrb(264, 74, 282, 83);        // 2 frames 9 x 9, margins 2
inline constexpr Box kTabTop = Ltrb(290, 74, 362, 94);       // 3 frames 24 x 20
inline constexpr Box kTabBottom = Ltrb(240, 94, 312, 114);   // 3 frames 24 x 20
inline constexpr Box kTabLeft = Ltrb(447, 91, 507, 115);     // 3 frames 20 x 24
inline constexpr Box kTabRight = Ltrb(507, 91, 567, 115);    // 3 frames 20 x 24
inline constexpr Box kPageFrame = Ltrb(370, 74, 379, 83);    // 9 x 9, margins 3
inline constexpr Box kProgress = Ltrb(380, 74, 389, 83);     // 9 x 9, margins 2
inline constexpr Box kGroupFrame = Ltrb(390, 74, 399, 83);   // 9 x 9, margins 3
inline constexpr Box kStatusFrame = Ltrb(400, 74, 409, 83);  // 9 x 9, margins 2

// "Huge.bmp": [BUTTON_HUGE], 3 frames 64 x 64, margins 31.
inline constexpr int kHugeWidth = 192;
inline constexpr int kHugeHeight = 64;

// Glow images: the hot button plus a 10-pixel glow on every side.
inline constexpr int kGlowMargin = 10;

// Frame of state `i` of an item with `count` frames side by side.
constexpr Box Frame(Box item, int count, int i) {
  int w = item.w / count;
  return {item.x + i * w, item.y, w, item.h};
}

}  // namespace wt::skinart::layout
