// Nine-slice painting for controls with their own window shape: the key pixels of the corners
// keep what the background painted and are cut out of the window region.

#include <algorithm>

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionHandles.h"
#include "skin/data/SkinModel.h"
#include "skin/paint/BlockCopy.h"
#include "skin/paint/BorderMask.h"
#include "skin/paint/NineSlice.h"
#include "skin/paint/SkinLookups.h"

namespace wt {
namespace {

// Copies a source area into the target pixel by pixel. In corners, key pixels are skipped and
// their runs are subtracted from the window region. With a mask, it blends the source over what is
// already there. The mask offset is a row distance in the source.
struct ShapedCopy {
  PixelBitmap& target;
  const PixelBitmap& source;
  bool masked;      // MaskRows 1: the mask lies mask_offset rows below the picture
  int mask_offset;
  HRGN region;

  // The masked blend of red, green and blue; alpha stays.
  static Pixel32 Blend(Pixel32 t, Pixel32 s, Pixel32 m) {
    Pixel32 out = t & kAlphaMask;
    for (int shift = 0; shift < 24; shift += 8) {
      int tc = (t >> shift) & 0xFF, sc = (s >> shift) & 0xFF, mc = (m >> shift) & 0xFF;
      // Per channel, the result is sc + (tc - sc) * mc / 256. Mask 0 gives the source. For
      // example, tc = 200 and sc = 100 give 100 at mask 0, and give (100 * 255 + 25600) >> 8 = 199
      // at mask 255, so the target shows through.
      out |= static_cast<Pixel32>((((tc - sc) * mc + sc * 256) >> 8) & 0xFF) << shift;
    }
    return out;
  }

  bool SourceInside(int x, int y) const {
    // With a mask, the pixel counts as inside only when its mask row is inside too.
    return x >= 0 && y >= 0 && x < source.Width() && y < source.Height() &&
           (!masked || y + mask_offset < source.Height());
  }

  // Copies the source area (sx, sy) to the target area, pixel by pixel; in corners key pixels are
  // left and cut out of the region, run by run.
  void Pixels(const RECT& target_area, int sx, int sy, bool corner) const {
    // The area is cut to the target bitmap, and the source position still comes from the area's
    // own left and top.
    const int left = std::max<int>(target_area.left, 0), right = std::min<int>(target_area.right, target.Width());
    const int top = std::max<int>(target_area.top, 0), bottom = std::min<int>(target_area.bottom, target.Height());
    for (int y = top; y < bottom; ++y) {
      Pixel32* row = target.Row32(y);
      int run_start = -1;
      // Subtracts the one-row rectangle [run_start, x) from the region and closes the run. It does
      // nothing when no run is open or no region was given.
      auto end_run = [&](int x) {
        if (run_start >= 0 && region != nullptr) {
          HRGN run = CreateRectRgn(run_start, y, x, y + 1);
          CombineRgn(region, region, run, RGN_DIFF);
          DeleteObject(run);
        }
        run_start = -1;
      };
      for (int x = left; x < right; ++x) {
        int px = sx + x - target_area.left, py = sy + y - target_area.top;
        // A pixel without source data ends any run and is left untouched.
        if (!SourceInside(px, py)) {
          end_run(x);
          continue;
        }
        Pixel32 s = PixelOf(source, px, py);
        // A key corner pixel keeps what is already painted there and joins the current run of
        // pixels cut from the region.
        if (corner && s == kKeyPixel) {
          if (run_start < 0) run_start = x;
          continue;
        }
        end_run(x);
        row[x] = masked ? Blend(row[x], s, PixelOf(source, px, py + mask_offset)) : s;
      }
      // A run that reaches the row's end is closed at `right`.
      end_run(right);
    }
  }
};

}  // namespace

void PaintBorderMaskShaped(PixelBitmap& bitmap, HRGN window_region, bool with_centre, int state, const TsMaskData& item) {
  if (bitmap.Width() < 2 || bitmap.Height() < 2 || item.Owner == nullptr || bitmap.Format() != PixelFormat::Bgra32) return;
  const PixelBitmap* source = ItemSource(item);
  if (source == nullptr) return;
  RECT area = item.SourceRect;
  int states = item.StateCount;
  // An item without states counts as one frame. If it has an image, that frame spans the whole
  // image.
  if (states < 1) {
    states = 1;
    if (item.Image) area = RECT{0, 0, item.Image->Width(), item.Image->Height()};
  }
  if (item.MaskRows + 1 <= 0) return;
  const BorderMargins m = ShrunkMargins(item, bitmap.Width(), bitmap.Height());
  const int frame = std::clamp(state, 0, states - 1);
  // Frames lie side by side, and a mask row doubles the height, so fh is half the area's height
  // when MaskRows is 1.
  const int fw = (area.right - area.left) / states, fh = (area.bottom - area.top) / (item.MaskRows + 1);
  if (fw <= 0 || fh <= 0) return;
  const NineSlice slice = MakeNineSlice(area.left + frame * fw, area.top, fw, fh, m,
                                        RECT{0, 0, bitmap.Width(), bitmap.Height()});
  const bool masked = item.MaskRows == 1;
  // Stretching applies only to unmasked items. Masked sides and centre are always tiled through
  // their mask.
  const bool stretch = (item.FillMode & kFillStretch) != 0 && !masked;
  // The mask offset, half the area's height, equals fh when MaskRows is 1.
  const ShapedCopy copy{bitmap, *source, masked, (area.bottom - area.top) / 2, window_region};
  const ClippedBlocks blocks{bitmap, *source, RECT{0, 0, bitmap.Width(), bitmap.Height()}};

  auto corner = [&](const SlicePart& p) { copy.Pixels(p.target, p.source.left, p.source.top, true); };
  auto part = [&](const SlicePart& p) {
    // A part with an empty source area is skipped, since it has nothing to tile or stretch.
    const int sw = std::max<int>(p.source.right - p.source.left, 0), sh = std::max<int>(p.source.bottom - p.source.top, 0);
    if (sw == 0 || sh == 0) return;
    if (stretch) {
      blocks.Stretch(p);
    } else if (!masked) {
      ForEachTile(p, [&](RECT t, RECT s) { blocks.Block(t.left, t.top, t.right - t.left, t.bottom - t.top, s.left, s.top); });
    } else {
      // Masked tiles go through Pixels with corner false, so key pixels there are blended like any
      // other pixel and never touch the region.
      ForEachTile(p, [&](RECT t, RECT s) { copy.Pixels(t, s.left, s.top, false); });
    }
  };
  corner(slice.top_left);
  corner(slice.bottom_left);
  part(slice.left);
  part(slice.top);
  part(slice.bottom);
  part(slice.right);
  corner(slice.bottom_right);
  corner(slice.top_right);
  // The centre needs both the with_centre argument and FillMode flag 4.
  if (with_centre && (item.FillMode & kFillCentre) != 0) part(slice.centre);
}

}  // namespace wt
