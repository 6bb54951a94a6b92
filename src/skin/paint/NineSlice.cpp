/*
 * Cuts one skin frame into nine source parts that match nine target parts of a rectangle, then
 * copies them. ClippedBlocks keeps every copy inside its clip rectangle, either as one stretch per
 * part or as the part's target laid in tiles of its source size. ForEachTile yields the same
 * tiling to a caller's own copy routine.
 */
#include "skin/paint/NineSlice.h"

#include <algorithm>

#include "skin/paint/BlockCopy.h"

namespace wt {

NineSlice MakeNineSlice(int x0, int y0, int fw, int fh, const BorderMargins& m, const RECT& r) {
  // A negative centre (margins wider than the frame) counts as none.
  const int cw = std::max(fw - m.left - m.right, 0), ch = std::max(fh - m.top - m.bottom, 0);
  // Source edges: the right and bottom parts start after the centre. Example: a frame 30 wide with
  // left and right margins of 8 gives a centre 14 wide and a right part at x0 + 22 .. x0 + 30.
  const int sx1 = x0 + m.left, sx2 = x0 + m.left + cw, sy1 = y0 + m.top, sy2 = y0 + fh - m.bottom;
  // Target edges. Example: r of 0..100 by 0..40 with margins 8, 8, 6, 6 gives a top part of 8..92
  // by 0..6 and a centre of 8..92 by 6..34.
  const int tx1 = r.left + m.left, tx2 = r.right - m.right, ty1 = r.top + m.top, ty2 = r.bottom - m.bottom;
  auto part = [](RECT source, RECT target) { return SlicePart{source, target}; };
  NineSlice s;
  s.top_left = part({x0, y0, sx1, y0 + m.top}, {r.left, r.top, tx1, ty1});
  s.top = part({sx1, y0, sx2, y0 + m.top}, {tx1, r.top, tx2, ty1});
  s.top_right = part({sx2, y0, sx2 + m.right, y0 + m.top}, {tx2, r.top, r.right, ty1});
  s.left = part({x0, sy1, sx1, sy1 + ch}, {r.left, ty1, tx1, ty2});
  s.centre = part({sx1, sy1, sx2, sy1 + ch}, {tx1, ty1, tx2, ty2});
  s.right = part({sx2, sy1, sx2 + m.right, sy1 + ch}, {tx2, ty1, r.right, ty2});
  s.bottom_left = part({x0, sy2, sx1, sy2 + m.bottom}, {r.left, ty2, tx1, r.bottom});
  s.bottom = part({sx1, sy2, sx2, sy2 + m.bottom}, {tx1, ty2, tx2, r.bottom});
  s.bottom_right = part({sx2, sy2, sx2 + m.right, sy2 + m.bottom}, {tx2, ty2, r.right, r.bottom});
  return s;
}

void ClippedBlocks::Block(int x, int y, int w, int h, int sx, int sy) const {
  if (w <= 0 || h <= 0) return;
  int left = std::max(x, int{clip.left}), top = std::max(y, int{clip.top});
  int right = std::min(x + w, int{clip.right}), bottom = std::min(y + h, int{clip.bottom});
  if (right <= left || bottom <= top) return;
  // The source origin moves by as much as the clip cut from the target's left and top.
  CopyBlock(target, left, top, right - left, bottom - top, source, sx + left - x, sy + top - y);
}

void ClippedBlocks::Stretch(const SlicePart& p) const {
  StretchBlock(target, p.target.left, p.target.top, p.target.right - p.target.left, p.target.bottom - p.target.top,
               source, p.source.left, p.source.top, p.source.right - p.source.left, p.source.bottom - p.source.top,
               clip);
}

void ClippedBlocks::TileArea(const SlicePart& p) const {
  const int tw = p.source.right - p.source.left, th = p.source.bottom - p.source.top;
  const RECT& t = p.target;
  auto row = [&](int y, int h) {
    int x = t.left;
    if (tw > 0) {
      // Example: a target 25 wide with tiles 10 wide gets whole tiles at 0 and 10, then a cut
      // block at 20 that is 5 wide. A target 20 wide gets one whole tile, then a last block 10
      // wide.
      for (; x < t.right - tw; x += tw) Block(x, y, tw, h, p.source.left, p.source.top);
    }
    Block(x, y, t.right - x, h, p.source.left, p.source.top);
  };
  int y = t.top;
  if (th > 0) {
    for (; y < t.bottom - th; y += th) row(y, th);
  }
  row(y, t.bottom - y);
}

void ForEachTile(const SlicePart& p, const std::function<void(RECT target, RECT source)>& fn) {
  const int tw = p.source.right - p.source.left, th = p.source.bottom - p.source.top;
  const RECT& t = p.target;
  if (tw <= 0 || th <= 0 || t.right <= t.left || t.bottom <= t.top) return;
  for (int y = t.top;; y += th) {
    for (int x = t.left;; x += tw) {
      // The source passed is always the part's whole source, even for a tile cut at the right or
      // bottom end, so fn must cut it to the target tile's size.
      fn(RECT{x, y, std::min(x + tw, int{t.right}), std::min(y + th, int{t.bottom})}, p.source);
      if (!(x + tw < t.right)) break;
    }
    if (!(y + th < t.bottom)) break;
  }
}

}  // namespace wt
