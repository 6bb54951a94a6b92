#pragma once
// Rectangle helpers. Rectangles are exclusive (right/bottom on the first pixel outside); a
// rectangle with right <= left or bottom <= top is empty. Null pointers make a call return false.

#include "platform/gdi/GdiTypes.h"

namespace wt {

bool SetRect(RECT* r, int left, int top, int right, int bottom);
bool SetRectEmpty(RECT* r);
bool CopyRect(RECT* dst, const RECT* src);
bool IsRectEmpty(const RECT* r);
bool EqualRect(const RECT* a, const RECT* b);
bool OffsetRect(RECT* r, int dx, int dy);
bool InflateRect(RECT* r, int dx, int dy);
bool PtInRect(const RECT* r, POINT p);
// The overlap of a and b; false (and an empty *dst) when they do not overlap.
bool IntersectRect(RECT* dst, const RECT* a, const RECT* b);
// The smallest rectangle holding both; empty inputs are ignored. False when both are empty.
bool UnionRect(RECT* dst, const RECT* a, const RECT* b);
// a minus b when the result is a rectangle; otherwise a. False when the result is empty.
bool SubtractRect(RECT* dst, const RECT* a, const RECT* b);

inline LONG RectWidth(const RECT& r) { return r.right - r.left; }
inline LONG RectHeight(const RECT& r) { return r.bottom - r.top; }

}  // namespace wt
