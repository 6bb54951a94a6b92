/*
 * Pure caption-button geometry. DecideShownButtons sets Shown from the rules and from whether each
 * image exists. PlaceTitleButtons walks leftward from the frame's right edge: Close, Max, Min and
 * Help, then the user buttons. ButtonsWidth adds up the same widths and gaps. CaptionButtonHit
 * maps a point back to a hit code. All of them read Shown, so DecideShownButtons must run first,
 * and hit tests need the Bounds set by PlaceTitleButtons.
 */
#include "skin/frame/TitleButtonLayout.h"

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/user/UserConstants.h"

namespace wt {

namespace {
// Close is placed rightmost, Help leftmost of the system buttons.
constexpr int kPlacementOrder[] = {cbClose, cbMax, cbMin, cbHelp};
}

void DecideShownButtons(CaptionButtons& b, const SystemMenuRules& r) {
  // Indexed in cbMin, cbMax, cbClose, cbHelp order, matching the enum values.
  const bool visible[kCaptionButtonCount] = {r.VisibleMin, r.VisibleMax, r.VisibleClose, b.HelpIcon && r.VisibleClose};
  for (int i = 0; i < kCaptionButtonCount; ++i) b[i].Shown = visible[i] && b[i].ImageIndex >= 0;
}

int ButtonGap(const TitleButtonPlace& p) {
  return p.BorderStyle == bsSingle || p.BorderStyle == bsSizeable ? p.Skin.ButtonSpace : 0;
}

namespace {

int ButtonTop(const CaptionButtonState& s, int height, const TitleButtonPlace& p) {
  const FrameMetrics& m = p.Metrics;
  const FrameSkinValues& k = p.Skin;
  // Unaligned buttons, or skins whose ButtonVAlign is not 1, centre in the caption. For example,
  // border 4, caption 26, height 18 and shadow 0 give a top of 6; a framed button under 16 high
  // moves down by 2 more.
  if (!s.Aligned || k.ButtonVAlign != 1) {
    int top = (m.FrameBorderYExt + m.CaptionHeightExt - height) / 2 + m.Shadow.top;
    if (p.Extended) {
      top += k.CenterOffset;
      if (p.Maximized) {
        top -= 2;
        if (k.TitleHeight != k.MaxHeight) top += (k.TitleHeight - k.MaxHeight - k.CenterOffset) / 2 - 2;
      }
      if (p.StateMaximized) top += m.SysBorderWidth / 2;
    }
    if ((p.BorderStyle == bsSingle || p.BorderStyle == bsSizeable) && height < 16) top += 2;
    return top;
  }
  // An aligned button on a non-extended form sits at 0, or at 3 when maximized.
  if (!p.Extended) return p.Maximized ? 3 : 0;
  if (!p.Maximized) return m.Shadow.top + k.ButtonTop;
  const int delta = TitleDelta(k, m);
  int offset = p.UseSysCaptionHeight ? m.Shadow.top + m.ExtraTitle + 4 : p.BorderTopOffset;
  return m.SysBorderWidth + delta + offset - (p.Composition ? 0 : 1);
}

}  // namespace

int TitleDelta(const FrameSkinValues& k, const FrameMetrics& m) {
  int delta = 0;
  // With BorderMode 1, TitleHeight 30, MaxHeight 24 and ButtonTop 2, delta is 8. A 30-high caption
  // over a 23-high system caption then subtracts 3, giving 5.
  if (k.BorderMode == 1) delta = (k.TitleHeight != k.MaxHeight ? std::max(0, k.TitleHeight - k.MaxHeight) : 0) + k.ButtonTop;
  return delta - std::max(0, m.CaptionHeightExt - m.SysCaptionHeight - 4);
}

void PlaceTitleButtons(CaptionButtons& b, const TitleButtonPlace& p) {
  if (!p.Metrics.HasFrame) return;
  int x = p.Metrics.Width - p.Skin.ButtonRight - p.Metrics.Shadow.right - p.Metrics.FrameBorderXExt;
  const int gap = ButtonGap(p);
  for (int i : kPlacementOrder) {
    CaptionButtonState& s = b[i];
    if (!s.Shown) {
      // Hidden buttons get empty bounds, so PtInRect never hits them.
      s.Bounds = RECT{};
      continue;
    }
    s.Bounds.right = x;
    s.Bounds.left = x - s.Width;
    s.Bounds.top = ButtonTop(s, b.Height, p);
    s.Bounds.bottom = s.Bounds.top + b.Height;
    x = s.Bounds.left - gap;
  }
  // Applied even when no system button is shown.
  x -= kUserButtonsGap;
  for (CaptionButtonState& s : b.User) {
    if (!s.Shown) {
      s.Bounds = RECT{};
      continue;
    }
    s.Bounds = RECT{x - s.Width, ButtonTop(s, b.Height, p), x, 0};
    s.Bounds.bottom = s.Bounds.top + b.Height;
    x = s.Bounds.left - gap;
  }
}

int ButtonsWidth(const CaptionButtons& b, const TitleButtonPlace& p, bool visibleClose) {
  int width = p.Skin.ButtonRight;
  // Close's width counts whenever visibleClose is set, regardless of its Shown flag. With
  // ButtonRight 2, three 25-wide buttons and gap 1, the total is 2 + 25 + 26 + 26 = 79.
  if (visibleClose) {
    width += b[cbClose].Width;
    const int gap = ButtonGap(p);
    for (int i : {cbMax, cbMin, cbHelp}) {
      if (b[i].Shown) width += b[i].Width + gap;
    }
  }
  bool users = false;
  for (const CaptionButtonState& u : b.User) {
    if (!u.Shown) continue;
    users = true;
    width += u.Width + ButtonGap(p);
  }
  // The extra 8 pixels are added only when some user button shows.
  return width + (users ? kUserButtonsGap : 0);
}

int CaptionButtonHit(const CaptionButtons& b, POINT p, const SystemMenuRules& r, int none) {
  // `ordinal` counts shown buttons from the right, so `n` is a position, and the switch maps that
  // position to a code using the rules. With Close and Min shown and Max hidden, Min is position
  // 2, and VisibleMin gives HTMINBUTTON.
  int n = 0, ordinal = 0;
  for (int i : kPlacementOrder) {
    if (!b[i].Shown) continue;
    ++ordinal;
    if (PtInRect(&b[i].Bounds, p)) {
      n = ordinal;
      break;
    }
  }
  if (n == 0) {
    for (const CaptionButtonState& u : b.User)
      if (u.Shown && PtInRect(&u.Bounds, p)) return u.Enabled ? u.HitCode : none;
    return none;
  }
  switch (n) {
    case 1:
      return r.VisibleClose ? HTCLOSE : none;
    case 2:
      // A shown Max that can neither maximize nor restore answers HTCAPTION, so the click acts on
      // the caption.
      if (r.VisibleMax) return r.EnabledMax || (r.EnabledRestore && !r.Minimized) ? HTMAXBUTTON : HTCAPTION;
      if (r.VisibleMin || r.Minimized) return r.EnabledMin ? HTMINBUTTON : HTCAPTION;
      return b.HelpIcon ? HTHELP : none;
    case 3:
      if (r.VisibleMin || r.Minimized) return r.Minimized || r.EnabledMin ? HTMINBUTTON : HTCAPTION;
      return b.HelpIcon ? HTHELP : none;
    case 4:
      return b.HelpIcon && r.VisibleMax ? HTHELP : none;
    default:
      return none;
  }
}

}  // namespace wt
