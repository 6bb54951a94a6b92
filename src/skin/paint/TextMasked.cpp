// Text composed onto 32-bit images: anti-aliased text in a colour with alpha 255, its outline
// passes, and the blurred glow behind it.

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/GraphicsObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/SkinLookups.h"
#include "skin/paint/SkinText.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

constexpr int kLargestWork = 8192;  // work bitmaps are never larger than this either way

// Black text on a white work bitmap of w x h, drawn into `area` of it with the font.
class TextStencil {
 public:
  // dc_ is declared after pixels_, so the bitmap exists when CreateDCForBitmap takes its address.
  // A null context makes Draw do nothing.
  TextStencil(int w, int h) : pixels_(MakeBitmap32(w, h)), dc_(CreateDCForBitmap(&pixels_)) {}
  ~TextStencil() {
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  TextStencil(const TextStencil&) = delete;
  TextStencil& operator=(const TextStencil&) = delete;

  // Each call draws black text with a transparent background over what is already there, so
  // several Draws add up in one stencil. SaveDC and RestoreDC put the context's font and colours
  // back.
  void Draw(const TFont& font, std::u16string_view text, RECT area, UINT format) {
    if (dc_ == nullptr) return;
    int saved = SaveDC(dc_);
    SelectObject(dc_, font.Handle());
    SetTextColor(dc_, 0x000000);
    SetBkColor(dc_, 0xFFFFFF);
    SetBkMode(dc_, TRANSPARENT);
    DrawTextW(dc_, text, &area, format);
    RestoreDC(dc_, saved);
  }
  const PixelBitmap& pixels() const { return pixels_; }

 private:
  PixelBitmap pixels_;
  HDC dc_;
};

// The mean of the three colour bytes: 0 for black, 255 for white. Alpha is ignored.
int Grey(Pixel32 p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }


}  // namespace

void DrawTextMasked(PixelBitmap& bitmap, const TFont& font, std::u16string_view text, COLORREF color, UINT format,
                    RECT r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Nothing is drawn for empty text, an empty rectangle or a side above 8192, and only Bgra32
  // targets are written.
  if (text.empty() || w <= 0 || h <= 0 || w > kLargestWork || h > kLargestWork) return;
  if (bitmap.Format() != PixelFormat::Bgra32) return;
  TextStencil stencil(w, h);
  stencil.Draw(font, text, RECT{0, 0, w, h}, format);
  const Pixel32 c = ColorToPixel(color);
  // Loops start where the rectangle crosses 0 and stop at the bitmap's edge. A rectangle hanging
  // off any side is clipped, and the stencil keeps the rectangle's own coordinates.
  for (int y = std::max(0, -int{r.top}); y < h && r.top + y < bitmap.Height(); ++y) {
    const Pixel32* s = stencil.pixels().Row32(y);
    Pixel32* t = bitmap.Row32(r.top + y);
    for (int x = std::max(0, -int{r.left}); x < w && r.left + x < bitmap.Width(); ++x) {
      // Untouched white stencil pixels, with alpha 0 or 255, leave the target as it is; every
      // other pixel is glyph or anti-aliased edge.
      if (s[x] == 0x00FFFFFF || s[x] == 0xFFFFFFFF) continue;
      const int v = Grey(s[x]);
      Pixel32& tp = t[r.left + x];
      Pixel32 out = kAlphaMask;
      // Per channel, ((tc - cc) * v + cc * 256) >> 8. At v = 0 (black stencil) the result is the
      // text colour cc. At v = 128, with tc 200 and cc 0, it is 100. Alpha becomes 255.
      for (int shift = 0; shift < 24; shift += 8) {
        int tc = static_cast<int>((tp >> shift) & 0xFF), cc = static_cast<int>((c >> shift) & 0xFF);
        out |= static_cast<Pixel32>((((tc - cc) * v + cc * 256) >> 8) & 0xFF) << shift;
      }
      tp = out;
    }
  }
}

void WriteOutlinedTextMasked(PixelBitmap& bitmap, const TFont& font, std::u16string_view text, bool with_outline,
                             COLORREF fallback_color, TsSkinManager* manager, bool hot, int section_index, UINT format,
                             RECT r) {
  // Nothing without a manager. An invalid section falls back to `fallback_color` with no outline.
  if (text.empty() || manager == nullptr) return;
  const TsGeneralData* section = SectionAt(manager, section_index);
  if (section == nullptr) {
    DrawTextMasked(bitmap, font, text, fallback_color, format, r);
    return;
  }
  static constexpr POINT kMoves[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  const FontColors& colors = section->Props[hot ? 1 : 0].FontColor;
  if (with_outline) {
    // Each outline pass is a full DrawTextMasked, so later passes overdraw earlier ones, and the
    // text itself is drawn last.
    for (int side = 0; side < 4; ++side) {
      if (colors[side + 1] == -1) continue;
      RECT moved{r.left + kMoves[side].x, r.top + kMoves[side].y, r.right + kMoves[side].x, r.bottom + kMoves[side].y};
      DrawTextMasked(bitmap, font, text, static_cast<COLORREF>(colors[side + 1]), format, moved);
    }
  }
  DrawTextMasked(bitmap, font, text, static_cast<COLORREF>(colors[0]), format, r);
}

// Builds a Gaussian kernel with sigma = radius over k = -100..100 and normalises it to sum 1. It
// then trims the outer tails, renormalises, and blurs rows and then columns.
void BlurGray8(GrayBuffer& q, int radius) {
  if (radius < 1 || q.width <= 0 || q.height <= 0) return;
  constexpr int kMaxHalf = 100;
  std::array<float, 2 * kMaxHalf + 1> w{};
  auto weight = [&w](int k) -> float& { return w[static_cast<std::size_t>(k + kMaxHalf)]; };
  double sum = 0;
  for (int k = -kMaxHalf; k <= kMaxHalf; ++k) {
    double t = static_cast<double>(k) / radius;
    weight(k) = static_cast<float>(std::exp(-t * t / 2));
    sum += weight(k);
  }
  for (float& v : w) v = static_cast<float>(v / sum);
  // Drop the outer pairs whose weights together stay below what one grey step can show.
  int half = kMaxHalf;
  double dropped = 0;
  // Pairs are dropped until their total reaches 1/510, half of one grey step of 1/255, or until
  // half is 1. The pair that crosses the limit is dropped too.
  while (dropped < 1.0 / 510 && half > 1) {
    dropped += 2 * weight(half);
    --half;
  }
  sum = 0;
  for (int k = -half; k <= half; ++k) sum += weight(k);
  for (int k = -half; k <= half; ++k) weight(k) = static_cast<float>(weight(k) / sum);

  auto blur_line = [&](int n, auto&& at) {
    std::vector<std::uint8_t> in(static_cast<std::size_t>(n));
    // The line is copied first, so every output reads unblurred inputs.
    for (int i = 0; i < n; ++i) in[i] = at(i);
    for (int i = 0; i < n; ++i) {
      double v = 0;
      // Samples past the ends are clamped to the end pixels, so edge values repeat. The sum is
      // truncated toward zero.
      for (int k = -half; k <= half; ++k) v += weight(k) * in[static_cast<std::size_t>(std::clamp(i - k, 0, n - 1))];
      at(i) = static_cast<std::uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
    }
  };
  for (int y = 0; y < q.height; ++y) blur_line(q.width, [&](int x) -> std::uint8_t& { return q.At(x, y); });
  for (int x = 0; x < q.width; ++x) blur_line(q.height, [&](int y) -> std::uint8_t& { return q.At(x, y); });
}

void PaintTextGlow(PixelBitmap& bitmap, const TFont& font, std::u16string_view text, RECT r, GrayBuffer& glow,
                   COLORREF color, int size, int sides, UINT format) {
  // The buffer is the text rectangle grown by size + 4 on every side: a 100 x 20 rectangle with
  // size 6 gives 120 x 40.
  const int grow = std::max(size, 0) + 4;
  const int ew = r.right - r.left + 2 * grow, eh = r.bottom - r.top + 2 * grow;
  if (text.empty() || ew <= 0 || eh <= 0 || ew > kLargestWork || eh > kLargestWork) return;
  if (bitmap.Format() != PixelFormat::Bgra32) return;
  // A buffer of matching size is reused whatever text made it, so a caller that reuses one buffer
  // for other text of the same size gets the old halo.
  if (glow.width != ew || glow.height != eh || glow.pixels.size() != static_cast<std::size_t>(ew) * eh) {
    TextStencil stencil(ew, eh);
    const RECT t{grow, grow, grow + (r.right - r.left), grow + (r.bottom - r.top)};
    static constexpr POINT kMoves[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (int side = 0; side < 4; ++side) {
      // Bit 0 is left, 1 top, 2 right and 3 bottom, as in kGlowLeft..kGlowBottom. Each chosen copy
      // is one pixel off, thickening the shape before the blur.
      if ((sides & (1 << side)) == 0) continue;
      stencil.Draw(font, text, RECT{t.left + kMoves[side].x, t.top + kMoves[side].y, t.right + kMoves[side].x,
                                    t.bottom + kMoves[side].y}, format);
    }
    stencil.Draw(font, text, t, format);
    glow.width = ew;
    glow.height = eh;
    // Starts as 255 everywhere (no glow), then takes the stencil's grey values.
    glow.pixels.assign(static_cast<std::size_t>(ew) * eh, 255);
    for (int y = 0; y < eh; ++y) {
      const Pixel32* row = stencil.pixels().Row32(y);
      for (int x = 0; x < ew; ++x) glow.At(x, y) = static_cast<std::uint8_t>(Grey(row[x]));
    }
    // The glow size is the blur radius; a size below 1 leaves the shape sharp.
    BlurGray8(glow, size);
  }
  const Pixel32 c = ColorToPixel(color);
  for (int y = 0; y < eh; ++y) {
    const int by = r.top - grow + y;
    if (by < 0 || by >= bitmap.Height()) continue;
    Pixel32* row = bitmap.Row32(by);
    for (int x = 0; x < ew; ++x) {
      const int bx = r.left - grow + x;
      const int v = glow.At(x, y);
      // 255 means no glow at that pixel; positions outside the bitmap are skipped.
      if (v == 255 || bx < 0 || bx >= bitmap.Width()) continue;
      Pixel32& tp = row[bx];
      Pixel32 out = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        int tc = static_cast<int>((tp >> shift) & 0xFF), cc = static_cast<int>((c >> shift) & 0xFF);
        // Per channel, cc + v * (tc - cc) / 255: v = 0 gives the glow colour, v = 255 keeps the
        // target.
        out |= static_cast<Pixel32>((cc + v * (tc - cc) / 255) & 0xFF) << shift;
      }
      const int ta = static_cast<int>(tp >> 24);
      // Alpha rises toward 255 where the glow is dense: over alpha 0, v = 0 gives 255 and v = 128
      // gives 127.
      tp = out | static_cast<Pixel32>(ta + (255 - v) * (255 - ta) / 255) << 24;
    }
  }
}

}  // namespace wt
