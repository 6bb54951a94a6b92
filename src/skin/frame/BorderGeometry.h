#pragma once
// The geometry of the border window of extended-border mode: the shadow band's widths, how far
// the border window reaches beyond the form, which part of it a point hits, which part of it
// is cut away (the client hole), and snapping to the work area's edges.
//
//   border window = frame image (W x H), placed at form origin - (LeftOffset, TopOffset)
//   +-------------------------------------------+
//   |  shadow (clicks pass to the window below) |
//   |   +---- caption: HTCAPTION / HTSYSMENU -+ |
//   |   |  +- hole: the form's client area -+ | |
//   |   |  +--------------------------------+ | |
//   |   +-------------------------------------+ |
//   +-------------------------------------------+

#include "platform/gdi/GdiTypes.h"
#include "skin/frame/FrameMetrics.h"

namespace wt {

// The band around the frame when the shadow comes from the program's own images: 11, 10, 11, 12
// pixels, one more on each side with desktop composition.
RECT DefaultShadowMargins(bool composition);

int BorderLeftOffset(const FrameSkinValues& skin, const FrameMetrics& m);
int BorderTopOffset(const FrameSkinValues& skin, const FrameMetrics& m, bool useSysCaptionHeight);

struct BorderHitInput {
  FrameMetrics Metrics;
  RECT IconRect{};
  bool Maximized = false;
  bool ThickFrame = false;  // WS_THICKFRAME
  int ButtonHit = -1;       // the caption buttons' answer at the point, -1 none
};
// Steps after the caller's hook and enabled checks: buttons, sizing borders, caption and icon;
// -1 when the point hits nothing of the frame. `p` is in border-window coordinates.
int BorderHitTest(POINT p, const BorderHitInput& in);

// True when the point lies in the shadow band of a border window of the given size.
bool PointInShadow(POINT p, int width, int height, const RECT& shadow, bool maximized);

// The border window's visible part: the inner frame when maximised (nothing off-screen), the
// whole window otherwise, minus the hole over the client area.
struct BorderRegionInput {
  FrameMetrics Metrics;
  FrameSkinValues Skin;
  bool Maximized = false;
  int ClientWidth = 0;
  int ClientHeight = 0;
};
RECT BorderOuterRect(const BorderRegionInput& in, int width, int height);
RECT BorderClientHole(const BorderRegionInput& in);

// Screen snapping: the form's top-left after snapping its edges (with the skin frame's extra
// `t` horizontally and `u` vertically) to the work area when they are closer than `buffer`.
POINT SnapToWorkArea(POINT topLeft, int width, int height, RECT work, int t, int u, int buffer);

}  // namespace wt
