/*
 * Pure arithmetic for the extended-border window: how far it reaches beyond the form, the hit code
 * at a point, the shadow test, its visible rectangle and client hole, and snapping to the work
 * area. Each function reads only its arguments and keeps no state, so the border window's code can
 * call them in any order.
 */
#include "skin/frame/BorderGeometry.h"

#include <cstdlib>

#include "platform/gdi/Rect.h"
#include "platform/user/UserConstants.h"

namespace wt {

RECT DefaultShadowMargins(bool composition) {
  const int more = composition ? 1 : 0;
  return RECT{11 + more, 10 + more, 11 + more, 12 + more};
}

// For example, BorderWidth 4, Shadow.left 11 and SysBorderWidth 8 give 7, so the border window
// starts 7 pixels left of the form.
int BorderLeftOffset(const FrameSkinValues& skin, const FrameMetrics& m) {
  return skin.BorderWidth + m.Shadow.left - m.SysBorderWidth;
}

int BorderTopOffset(const FrameSkinValues& skin, const FrameMetrics& m, bool useSysCaptionHeight) {
  if (useSysCaptionHeight) return m.Shadow.top + m.ExtraTitle + 4;
  const int c = m.CaptionHeightPlain;
  // Without a plain caption height the skin's title height is left out too, so only the shadow and
  // the system border count.
  const int t = c != 0 ? skin.TitleHeight : 0;
  return m.Shadow.top + t - m.SysBorderWidth - c;
}

int BorderHitTest(POINT p, const BorderHitInput& in) {
  const FrameMetrics& m = in.Metrics;
  if (in.ButtonHit != -1) return in.ButtonHit;
  if (!in.Maximized && in.ThickFrame) {
    const int b = m.SysBorderWidth;
    int code = -1;
    // The top sizing band is five rows, Shadow.top through Shadow.top + 4. A left or right band
    // turns it into a corner, so a point at (Shadow.left, Shadow.top) gives HTTOPLEFT.
    if (p.y >= m.Shadow.top && p.y <= m.Shadow.top + 4) {
      code = HTTOP;
    } else if (p.y >= m.Height - b - m.Shadow.bottom && p.y <= m.Height - m.Shadow.bottom) {
      code = HTBOTTOM;
    }
    if (p.x >= m.Shadow.left && p.x <= b + m.Shadow.left) {
      code = code == HTTOP ? HTTOPLEFT : code == HTBOTTOM ? HTBOTTOMLEFT : HTLEFT;
    } else if (p.x >= m.Width - b - m.Shadow.right && p.x <= m.Width - m.Shadow.right) {
      code = code == HTTOP ? HTTOPRIGHT : code == HTBOTTOM ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (code != -1) return code;
  }
  if (p.y >= 0 && p.y <= m.FrameBorderYExt + m.CaptionHeightExt + m.Shadow.top)
    return PtInRect(&in.IconRect, p) ? HTSYSMENU : HTCAPTION;
  return -1;
}

bool PointInShadow(POINT p, int width, int height, const RECT& sh, bool maximized) {
  if (maximized) return false;
  return p.x < sh.left || p.y < sh.top || p.x > width - sh.right || p.y > height - sh.bottom;
}

RECT BorderOuterRect(const BorderRegionInput& in, int width, int height) {
  const RECT& sh = in.Metrics.Shadow;
  if (in.Maximized)
    return RECT{in.Skin.BorderWidth + sh.left, sh.top + 4, width - in.Skin.BorderWidth - sh.right,
                height - in.Skin.BorderWidth - sh.bottom};
  return RECT{0, 0, width, height};
}

RECT BorderClientHole(const BorderRegionInput& in) {
  const FrameMetrics& m = in.Metrics;
  const int left = m.ClientOffsetX;
  // Menu lines widen the hole upward: ClientOffsetY 40 with two 20-pixel menu lines puts its top
  // at 0.
  const int top = m.ClientOffsetY - m.MenuLineCount * m.MenuHeight;
  return RECT{left, top, left + in.ClientWidth, top + in.ClientHeight};
}

POINT SnapToWorkArea(POINT at, int width, int height, RECT work, int t, int u, int buffer) {
  if (std::abs(at.x + t + width - work.right) < buffer) at.x = work.right - t - width;
  if (std::abs(at.y + u + height - work.bottom) < buffer) at.y = work.bottom - u - height;
  // Left and top run after right and bottom, so when both edges of a narrow work area are within
  // `buffer`, the left or top edge wins.
  if (std::abs(at.x - t - work.left) < buffer) at.x = work.left + t;
  if (std::abs(at.y - u - work.top) < buffer) at.y = work.top + u;
  return at;
}

}  // namespace wt
