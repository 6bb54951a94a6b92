#pragma once
// Where the parts of a scroll bar lie and how it looks; shared by the "scrollbar" class and the
// list box's own bar.
//
//   +---+-------------------------+---+
//   | < |  page  |  thumb  | page | > |      arrows are square (the bar's thickness);
//   +---+-------------------------+---+      the thumb's length follows page / range
//
// Range [min, max] with a page of `page` values: positions run from min to max - page + 1.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/UserTypes.h"

namespace wt {

struct ScrollRange {
  int min = 0;
  int max = 100;
  int page = 0;
  int pos = 0;
  int MaxPos() const { return page > 0 ? (max - page + 1 > min ? max - page + 1 : min) : max; }
  // Clamps pos into [min, MaxPos()].
  int Clamp(int value) const { return value < min ? min : (value > MaxPos() ? MaxPos() : value); }
  bool Scrollable() const { return MaxPos() > min; }
};

enum class ScrollPart { None, ArrowBack, PageBack, Thumb, PageForward, ArrowForward };

struct ScrollLayout {
  bool vertical = true;
  RECT bar{};
  RECT arrowBack{};
  RECT arrowForward{};
  RECT track{};  // between the arrows
  RECT thumb{};  // empty when the bar cannot scroll
};

ScrollLayout ComputeScrollLayout(const RECT& bar, bool vertical, const ScrollRange& range);
ScrollPart HitScrollPart(const ScrollLayout& layout, POINT p);
// The position whose thumb starts `thumbStart` pixels along the track (for dragging).
int ScrollPosFromThumb(const ScrollLayout& layout, const ScrollRange& range, int thumbStart);

// `owner`: the window the bar belongs to, when the caller knows it; the process's bar painter
// (below) may then draw it in the window's own look instead.
void PaintScrollBar(HDC dc, const ScrollLayout& layout, bool enabled, ScrollPart hot, ScrollPart pressed,
                    HWND owner = nullptr);

// One painter for the process that may take over a window's bars (a skin dressing the window);
// it answers true when it drew the bar. nullptr: every bar in the platform's look.
using ScrollBarPainter = bool (*)(HWND owner, HDC dc, const ScrollLayout& layout, bool enabled, ScrollPart hot,
                                  ScrollPart pressed);
void SetScrollBarPainter(ScrollBarPainter painter);

}  // namespace wt
