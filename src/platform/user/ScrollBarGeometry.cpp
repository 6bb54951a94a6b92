/*
 * Lays out a scroll bar's arrows, track and thumb from a rectangle and a range, maps points and
 * dragged thumb offsets back to parts and positions, and paints the layout. ComputeScrollLayout
 * feeds the rest: HitScrollPart tests a point against its rectangles, and ScrollPosFromThumb
 * inverts its thumb placement. PaintScrollBar draws the layout unless the painter set by
 * SetScrollBarPainter claims the bar first.
 */
#include "platform/user/ScrollBarGeometry.h"

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/user/ControlSupport.h"

namespace wt {

namespace {
constexpr int kMinThumb = 8;
}

ScrollLayout ComputeScrollLayout(const RECT& bar, bool vertical, const ScrollRange& range) {
  ScrollLayout l;
  l.vertical = vertical;
  l.bar = bar;
  int length = vertical ? RectHeight(bar) : RectWidth(bar);
  int thickness = vertical ? RectWidth(bar) : RectHeight(bar);
  // Arrows are square but shrink to half the length on short bars, leaving an empty track.
  int arrow = std::min(thickness, length / 2);
  if (vertical) {
    l.arrowBack = RECT{bar.left, bar.top, bar.right, bar.top + arrow};
    l.arrowForward = RECT{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
    l.track = RECT{bar.left, bar.top + arrow, bar.right, bar.bottom - arrow};
  } else {
    l.arrowBack = RECT{bar.left, bar.top, bar.left + arrow, bar.bottom};
    l.arrowForward = RECT{bar.right - arrow, bar.top, bar.right, bar.bottom};
    l.track = RECT{bar.left + arrow, bar.top, bar.right - arrow, bar.bottom};
  }
  int trackLen = vertical ? RectHeight(l.track) : RectWidth(l.track);
  int span = range.max - range.min + 1;
  // Leaving the thumb empty marks the bar inert for hit-testing and painting.
  if (!range.Scrollable() || trackLen < kMinThumb || span <= 0) return l;
  // For example, a track of 168 with range 0–99 and page 10 gets a thumb of 168*10/100 = 16. Page
  // 0 gives a thumb as long as the bar is thick.
  int thumbLen = range.page > 0 ? static_cast<int>(static_cast<long long>(trackLen) * range.page / span) : thickness;
  thumbLen = std::clamp(thumbLen, std::min(kMinThumb, trackLen), trackLen);
  int travel = trackLen - thumbLen;
  int steps = range.MaxPos() - range.min;
  // Continuing the example: travel 152 over 90 steps puts pos 45 at offset 76.
  int offset = steps > 0 ? static_cast<int>(static_cast<long long>(travel) * (range.Clamp(range.pos) - range.min) / steps) : 0;
  if (vertical)
    l.thumb = RECT{bar.left, l.track.top + offset, bar.right, l.track.top + offset + thumbLen};
  else
    l.thumb = RECT{l.track.left + offset, bar.top, l.track.left + offset + thumbLen, bar.bottom};
  return l;
}

ScrollPart HitScrollPart(const ScrollLayout& l, POINT p) {
  if (!PtInRect(&l.bar, p)) return ScrollPart::None;
  if (PtInRect(&l.arrowBack, p)) return ScrollPart::ArrowBack;
  if (PtInRect(&l.arrowForward, p)) return ScrollPart::ArrowForward;
  // This check comes after the arrows, so a bar that cannot scroll still reports its arrows.
  if (IsRectEmpty(&l.thumb)) return ScrollPart::None;
  if (PtInRect(&l.thumb, p)) return ScrollPart::Thumb;
  bool before = l.vertical ? p.y < l.thumb.top : p.x < l.thumb.left;
  return before ? ScrollPart::PageBack : ScrollPart::PageForward;
}

int ScrollPosFromThumb(const ScrollLayout& l, const ScrollRange& range, int thumbStart) {
  int trackLen = l.vertical ? RectHeight(l.track) : RectWidth(l.track);
  int thumbLen = l.vertical ? RectHeight(l.thumb) : RectWidth(l.thumb);
  int travel = trackLen - thumbLen;
  if (travel <= 0) return range.min;
  int steps = range.MaxPos() - range.min;
  int offset = std::clamp(thumbStart, 0, travel);
  // Adding travel/2 rounds to the nearest position. For example, offset 46 of travel 100 over 10
  // steps gives (460+50)/100 = 5.
  return range.Clamp(range.min + static_cast<int>((static_cast<long long>(offset) * steps + travel / 2) / travel));
}

namespace {
ScrollBarPainter g_bar_painter = nullptr;
}  // namespace

void SetScrollBarPainter(ScrollBarPainter painter) { g_bar_painter = painter; }

void PaintScrollBar(HDC dc, const ScrollLayout& l, bool enabled, ScrollPart hot, ScrollPart pressed, HWND owner) {
  // The painter is asked only when an owner is given; if it returns true, nothing else is drawn.
  if (owner != nullptr && g_bar_painter != nullptr && g_bar_painter(owner, dc, l, enabled, hot, pressed)) return;
  FillSolid(dc, l.bar, flat::kScrollTrack);
  bool active = enabled && !IsRectEmpty(&l.thumb);
  auto arrow = [&](const RECT& r, ScrollPart part, ArrowDirection dir) {
    COLORREF glyph = active ? flat::kScrollArrow : flat::kDisabledBorder;
    if (active && pressed == part) {
      FillSolid(dc, r, flat::kScrollArrowPressedFace);
      glyph = RGB(255, 255, 255);
    } else if (active && hot == part) {
      FillSolid(dc, r, flat::kScrollArrowHotFace);
      glyph = RGB(0, 0, 0);
    }
    DrawChevron(dc, r, dir, glyph, 3);
  };
  arrow(l.arrowBack, ScrollPart::ArrowBack, l.vertical ? ArrowDirection::Up : ArrowDirection::Left);
  arrow(l.arrowForward, ScrollPart::ArrowForward, l.vertical ? ArrowDirection::Down : ArrowDirection::Right);
  if (active) {
    COLORREF thumb = pressed == ScrollPart::Thumb ? flat::kScrollThumbPressed
                     : hot == ScrollPart::Thumb   ? flat::kScrollThumbHot
                                                  : flat::kScrollThumb;
    RECT t = l.thumb;
    // Insetting by one pixel across the thickness leaves a margin of track colour beside the
    // thumb.
    if (l.vertical) InflateRect(&t, -1, 0);
    else InflateRect(&t, 0, -1);
    FillSolid(dc, t, thumb);
  }
}

}  // namespace wt
