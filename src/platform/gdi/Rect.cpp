/*
 * Implements the rectangle helpers on exclusive rectangles. Each helper checks its pointers first.
 * The set operations share one emptiness test, and they write an all-zero RECT and return false
 * whenever their result has no area.
 */
#include "platform/gdi/Rect.h"

#include <algorithm>

namespace wt {
namespace {
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
}  // namespace

bool SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return false;
  *r = RECT{left, top, right, bottom};
  return true;
}

bool SetRectEmpty(RECT* r) {
  if (!r) return false;
  *r = RECT{};
  return true;
}

bool CopyRect(RECT* dst, const RECT* src) {
  if (!dst || !src) return false;
  *dst = *src;
  return true;
}

// This is the only helper here that returns true for a null pointer, because null counts as empty.
bool IsRectEmpty(const RECT* r) { return !r || Empty(*r); }

bool EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b; }

bool OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return false;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return true;
}

// Positive dx and dy grow the rectangle on both sides and negative ones shrink it. Nothing stops
// the result from becoming empty or inverted.
bool InflateRect(RECT* r, int dx, int dy) {
  if (!r) return false;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return true;
}

// Left and top edges are inside, right and bottom edges outside: {0,0,10,10} holds (9,9) but not
// (10,0).
bool PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

bool IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return false;
  // The overlap takes the larger left and top and the smaller right and bottom: {0,0,10,10} and
  // {5,5,20,20} give {5,5,10,10}.
  RECT out{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
  if (Empty(out)) {
    *dst = RECT{};
    return false;
  }
  *dst = out;
  return true;
}

bool UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return false;
  if (Empty(*a) && Empty(*b)) {
    *dst = RECT{};
    return false;
  }
  if (Empty(*a)) {
    *dst = *b;
  } else if (Empty(*b)) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  }
  return true;
}

bool SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return false;
  RECT out = *a;
  // Only a cut that removes a whole side strip leaves a rectangle.
  if (b->top <= a->top && b->bottom >= a->bottom) {
    // Here b spans a's full height. If b covers a's left edge, a keeps what lies right of b: a
    // {0,0,10,10} minus b {-5,0,4,10} gives {4,0,10,10}. A b covering all of a sets left to 10,
    // which equals right, so the result is empty.
    if (b->left <= a->left && b->right > a->left) out.left = std::min(b->right, a->right);
    else if (b->right >= a->right && b->left < a->right) out.right = std::max(b->left, a->left);
  } else if (b->left <= a->left && b->right >= a->right) {
    // The same rule applies vertically when b spans a's full width. A b lying inside a without
    // reaching a side leaves a unchanged.
    if (b->top <= a->top && b->bottom > a->top) out.top = std::min(b->bottom, a->bottom);
    else if (b->bottom >= a->bottom && b->top < a->bottom) out.bottom = std::max(b->top, a->top);
  }
  if (Empty(out)) {
    *dst = RECT{};
    return false;
  }
  *dst = out;
  return true;
}

}  // namespace wt
