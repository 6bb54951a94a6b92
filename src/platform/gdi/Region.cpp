/*
 * Keeps regions in canonical y-x band form and builds every two-region operation from one sweep.
 * Combine cuts the plane at all tops and bottoms of both inputs, and BandCursor yields each
 * input's spans in each slice. CombineSpans then merges the two span lists by a boolean rule, and
 * BandBuilder appends the result while joining equal adjacent bands. FromRects, the rectangle
 * Intersect, Offset and RegionFromBitmap produce bands directly and feed the same builder.
 */
#include "platform/gdi/Region.h"

#include <algorithm>

#include "platform/gdi/PixelBitmap.h"

namespace wt {
namespace {

struct Span {
  LONG left;
  LONG right;
};

// Both edges and offsets are limited to 2^27, so a sum such as r.left + dx in Offset stays within
// 2^28 and cannot overflow a 32-bit LONG.
LONG Clamp(LONG v) { return std::clamp(v, -kRegionLimit, kRegionLimit); }

RECT ClampRect(const RECT& r) {
  return RECT{Clamp(r.left), Clamp(r.top), Clamp(r.right), Clamp(r.bottom)};
}

// Appends bands top to bottom and keeps the list canonical: empty bands are dropped and a band
// that continues the previous one with the same spans extends it.
class BandBuilder {
 public:
  void Add(LONG top, LONG bottom, const std::vector<Span>& spans) {
    // Zero-height slices and slices with no spans add nothing, so a gap between bands stays a gap.
    if (bottom <= top || spans.empty()) return;
    if (last_band_start_ < rects_.size() && rects_.back().bottom == top &&
        SameSpans(spans)) {
      // Every rectangle of the last band gets the new bottom, so bands [0,2) and [2,5) with equal
      // spans become one band [0,5).
      for (size_t i = last_band_start_; i < rects_.size(); ++i) rects_[i].bottom = bottom;
      return;
    }
    last_band_start_ = rects_.size();
    for (const Span& s : spans) rects_.push_back(RECT{s.left, top, s.right, bottom});
  }
  std::vector<RECT> Take() { return std::move(rects_); }

 private:
  bool SameSpans(const std::vector<Span>& spans) const {
    // The span counts must match first; the edges are then compared pair by pair in left order.
    if (rects_.size() - last_band_start_ != spans.size()) return false;
    for (size_t i = 0; i < spans.size(); ++i) {
      const RECT& r = rects_[last_band_start_ + i];
      if (r.left != spans[i].left || r.right != spans[i].right) return false;
    }
    return true;
  }

  std::vector<RECT> rects_;
  // size_t(-1) means there is no band yet. Since it is never below rects_.size(), Add cannot
  // extend anything before the first band.
  size_t last_band_start_ = static_cast<size_t>(-1);
};

// Walks the bands of a canonical rectangle list.
struct BandCursor {
  const std::vector<RECT>& rects;
  size_t pos = 0;

  // The spans of the band covering [y0, y1), which lies within one band or none, given that y
  // only grows between calls.
  void SpansAt(LONG y0, std::vector<Span>* out) {
    out->clear();
    while (pos < rects.size() && rects[pos].bottom <= y0) pos = NextBand(pos);
    // When y0 lies in a gap above the next band, no spans are returned. A slice never straddles a
    // band edge, because Combine cuts at every top and bottom.
    if (pos >= rects.size() || rects[pos].top > y0) return;
    for (size_t i = pos; i < rects.size() && rects[i].top == rects[pos].top; ++i)
      out->push_back(Span{rects[i].left, rects[i].right});
  }
  // Returns the index of the first rectangle with a different top, or rects.size().
  size_t NextBand(size_t i) const {
    LONG top = rects[i].top;
    while (i < rects.size() && rects[i].top == top) ++i;
    return i;
  }
};

enum class Op { Union, Intersect, Subtract, Xor };

// Keep decides whether an x interval belongs to the result, from whether it lies inside a and
// inside b.
bool Keep(Op op, bool a, bool b) {
  switch (op) {
    case Op::Union: return a || b;
    case Op::Intersect: return a && b;
    case Op::Subtract: return a && !b;
    case Op::Xor: return a != b;
  }
  return false;
}

void CombineSpans(const std::vector<Span>& a, const std::vector<Span>& b, Op op,
                  std::vector<Span>* out) {
  out->clear();
  size_t ia = 0, ib = 0;
  bool in_a = false, in_b = false;
  LONG start = 0;
  bool open = false;
  // Boundaries of a and b in x order; at each one the inside flags flip.
  while (ia < a.size() * 2 || ib < b.size() * 2) {
    LONG xa = ia < a.size() * 2 ? (ia % 2 ? a[ia / 2].right : a[ia / 2].left) : kRegionLimit + 1;
    LONG xb = ib < b.size() * 2 ? (ib % 2 ? b[ib / 2].right : b[ib / 2].left) : kRegionLimit + 1;
    LONG x = std::min(xa, xb);
    // When both lists have a boundary at the same x, both flags flip together. In a union, a [0,5)
    // and b [5,10) therefore give one run [0,10) with no break at 5.
    if (xa == x) { in_a = !in_a; ++ia; }
    if (xb == x) { in_b = !in_b; ++ib; }
    // After the last boundary both flags are false, and every rule gives false there, so no run is
    // left open when the loop ends.
    bool keep = Keep(op, in_a, in_b);
    if (keep && !open) {
      start = x;
      open = true;
    } else if (!keep && open) {
      // A run starting where the previous one ended is joined to it, and a zero-width run is
      // dropped, so the output spans never touch.
      if (!out->empty() && out->back().right == start) out->back().right = x;
      else if (x > start) out->push_back(Span{start, x});
      open = false;
    }
  }
}

// Each pair of consecutive distinct y values is a slice in which neither input changes: a
// {0,0,10,10} and b {5,5,15,15} give slices cut at 0, 5, 10 and 15.
std::vector<RECT> Combine(const std::vector<RECT>& a, const std::vector<RECT>& b, Op op) {
  std::vector<LONG> ys;
  ys.reserve((a.size() + b.size()) * 2);
  for (const RECT& r : a) { ys.push_back(r.top); ys.push_back(r.bottom); }
  for (const RECT& r : b) { ys.push_back(r.top); ys.push_back(r.bottom); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  BandCursor ca{a}, cb{b};
  std::vector<Span> sa, sb, sr;
  BandBuilder builder;
  // Both cursors only move forward, which holds because ys is ascending.
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    ca.SpansAt(ys[i], &sa);
    cb.SpansAt(ys[i], &sb);
    CombineSpans(sa, sb, op, &sr);
    builder.Add(ys[i], ys[i + 1], sr);
  }
  return builder.Take();
}

}  // namespace

Region::Region(const RECT& r) {
  RECT c = ClampRect(r);
  if (c.right > c.left && c.bottom > c.top) rects_.push_back(c);
}

Region Region::FromRects(std::span<const RECT> rects) {
  std::vector<RECT> clean;
  clean.reserve(rects.size());
  for (const RECT& r : rects) {
    RECT c = ClampRect(r);
    if (c.right > c.left && c.bottom > c.top) clean.push_back(c);
  }
  Region out;
  if (clean.empty()) return out;
  std::vector<LONG> ys;
  for (const RECT& r : clean) { ys.push_back(r.top); ys.push_back(r.bottom); }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // Sorting by top lets the scan of each slice stop at the first rectangle that starts below it.
  std::sort(clean.begin(), clean.end(), [](const RECT& p, const RECT& q) { return p.top < q.top; });
  BandBuilder builder;
  std::vector<Span> spans, merged;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    spans.clear();
    for (const RECT& r : clean) {
      if (r.top > ys[i]) break;
      if (r.bottom > ys[i]) spans.push_back(Span{r.left, r.right});
    }
    // Spans are sorted by left, and overlapping or touching ones are merged (s.left <=
    // back.right), so [0,5) and [5,8) become [0,8), as the band rules require.
    std::sort(spans.begin(), spans.end(), [](const Span& p, const Span& q) { return p.left < q.left; });
    merged.clear();
    for (const Span& s : spans) {
      if (!merged.empty() && s.left <= merged.back().right)
        merged.back().right = std::max(merged.back().right, s.right);
      else
        merged.push_back(s);
    }
    builder.Add(ys[i], ys[i + 1], merged);
  }
  out.rects_ = builder.Take();
  return out;
}

// The top comes from the first rectangle and the bottom from the last, because of the sort order.
// Left and right need a full scan, since bands differ in width.
RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{};
  RECT b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  return b;
}

int Region::Complexity() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Region Region::Union(const Region& other) const {
  if (other.IsEmpty()) return *this;
  if (IsEmpty()) return other;
  Region out;
  out.rects_ = Combine(rects_, other.rects_, Op::Union);
  return out;
}

Region Region::Intersect(const Region& other) const {
  Region out;
  if (IsEmpty() || other.IsEmpty()) return out;
  // When other is a single rectangle, the cheaper band clip below is used instead of the full
  // sweep.
  if (other.rects_.size() == 1) return Intersect(other.rects_[0]);
  out.rects_ = Combine(rects_, other.rects_, Op::Intersect);
  return out;
}

// Clips each band's spans to c horizontally and its top and bottom to c vertically. Bands outside
// c end with bottom <= top and are dropped by the builder, which also joins bands that the clip
// made equal.
Region Region::Intersect(const RECT& r) const {
  Region out;
  RECT c = ClampRect(r);
  if (c.right <= c.left || c.bottom <= c.top) return out;
  BandBuilder builder;
  std::vector<Span> spans;
  size_t i = 0;
  while (i < rects_.size()) {
    LONG top = rects_[i].top, bottom = rects_[i].bottom;
    spans.clear();
    for (; i < rects_.size() && rects_[i].top == top; ++i) {
      LONG left = std::max(rects_[i].left, c.left), right = std::min(rects_[i].right, c.right);
      if (right > left) spans.push_back(Span{left, right});
    }
    builder.Add(std::max(top, c.top), std::min(bottom, c.bottom), spans);
  }
  out.rects_ = builder.Take();
  return out;
}

Region Region::Subtract(const Region& other) const {
  // Removing an empty region, or removing from an empty one, returns a copy of this region
  // unchanged.
  if (IsEmpty() || other.IsEmpty()) return *this;
  Region out;
  out.rects_ = Combine(rects_, other.rects_, Op::Subtract);
  return out;
}

Region Region::Xor(const Region& other) const {
  if (other.IsEmpty()) return *this;
  if (IsEmpty()) return other;
  Region out;
  out.rects_ = Combine(rects_, other.rects_, Op::Xor);
  return out;
}

void Region::Offset(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  std::vector<RECT> moved;
  moved.reserve(rects_.size());
  for (const RECT& r : rects_) {
    // Each offset is clamped before adding, and the sum is clamped again, so edges pushed past the
    // limit stick to it. A rectangle from kRegionLimit - 10 to kRegionLimit - 5 moved right by 100
    // gets both edges at kRegionLimit and disappears.
    moved.push_back(ClampRect(RECT{r.left + Clamp(dx), r.top + Clamp(dy), r.right + Clamp(dx),
                                   r.bottom + Clamp(dy)}));
  }
  // Clamping at the limits may squash rectangles; rebuilding keeps the list canonical.
  bool squashed = std::any_of(moved.begin(), moved.end(),
                              [](const RECT& r) { return r.right <= r.left || r.bottom <= r.top; });
  if (squashed || moved.empty()) {
    *this = FromRects(moved);
  } else {
    rects_ = std::move(moved);
  }
}

bool Region::Contains(int x, int y) const {
  for (const RECT& r : rects_) {
    // The top order lets the search stop at the first rectangle starting below y. A point on a
    // right or bottom edge is outside.
    if (r.top > y) break;
    if (y < r.bottom && x >= r.left && x < r.right) return true;
  }
  return false;
}

bool Region::Intersects(const RECT& q) const {
  // Only overlap with positive area counts; rectangles that merely touch an edge do not intersect.
  if (q.right <= q.left || q.bottom <= q.top) return false;
  for (const RECT& r : rects_) {
    if (r.top >= q.bottom) break;
    if (r.bottom > q.top && r.right > q.left && r.left < q.right) return true;
  }
  return false;
}

bool Region::ContainsRect(const RECT& q) const {
  if (q.right <= q.left || q.bottom <= q.top) return false;
  // r lies wholly inside exactly when nothing of it is left after the region is removed.
  return Region(q).Subtract(*this).IsEmpty();
}

Region RegionFromBitmap(const PixelBitmap& bitmap, const ShapeOptions& options) {
  Region out;
  if (bitmap.Empty()) return out;
  const int bpp = bitmap.BytesPerPixel();
  // The alpha rule applies only to 32-bit bitmaps. With OpaqueAlpha, a 24-bit bitmap has every
  // pixel inside.
  const bool by_alpha = options.rule == ShapeRule::OpaqueAlpha && bpp == 4;
  const BYTE key_r = GetRValue(options.key), key_g = GetGValue(options.key),
             key_b = GetBValue(options.key);
  auto inside = [&](const std::uint8_t* p) {
    if (by_alpha) return p[3] >= options.alphaThreshold;
    if (options.rule == ShapeRule::OpaqueAlpha) return true;  // 24-bit: no alpha, all opaque
    // Pixel bytes are in B, G, R order, so each byte is compared with the matching channel of the
    // COLORREF key.
    return !(p[0] == key_b && p[1] == key_g && p[2] == key_r);
  };
  // Each row becomes one band of runs; the builder merges equal neighbouring rows.
  BandBuilder builder;
  std::vector<Span> spans;
  for (int y = 0; y < bitmap.Height(); ++y) {
    spans.clear();
    const std::uint8_t* row = bitmap.Row(y);
    int x = 0;
    // Alternates between skipping outside pixels and collecting one run of inside pixels, so each
    // row gives its runs in left order with gaps between them.
    while (x < bitmap.Width()) {
      while (x < bitmap.Width() && !inside(row + x * bpp)) ++x;
      int start = x;
      while (x < bitmap.Width() && inside(row + x * bpp)) ++x;
      if (x > start) spans.push_back(Span{start, x});
    }
    // Row() follows the logical order, so region row y matches picture row y counted from the top
    // for both storage orders.
    builder.Add(y, y + 1, spans);
  }
  out.rects_ = builder.Take();
  return out;
}

}  // namespace wt
