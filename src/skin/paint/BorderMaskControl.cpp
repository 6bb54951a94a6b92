// Border masks on a control's cached image: the non-client border copied to the window, and the
// corners refreshed from the parent when only what lies behind the control changed.

#include <algorithm>

#include "framework/Control.h"
#include "framework/WinControl.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/user/Window.h"
#include "skin/common/CommonData.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/BlockCopy.h"
#include "skin/paint/BorderMask.h"
#include "skin/paint/NineSlice.h"
#include "skin/paint/SkinLookups.h"
#include "skin/paint/primitives/DeviceStrips.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

// The parent's answer for the control without drawing; an image answer's offsets moved by
// `position` when asked.
BackgroundInfo AskParent(TsCommonData& data, bool add_position) {
  // Without an owner control, the default answer is returned unchanged.
  BackgroundInfo info;
  TControl* owner = data.OwnerControl();
  if (owner == nullptr) return info;
  // A control with a parent control asks that parent. A windowed control without one asks through
  // its window's parent handle, and only once that handle exists.
  if (owner->Parent() != nullptr) {
    data.RequestBackground(info, owner->Parent(), nullptr, false);
  } else if (auto* windowed = dynamic_cast<TWinControl*>(owner); windowed != nullptr && windowed->HandleAllocated()) {
    data.RequestBackground(info, nullptr, GetParent(windowed->Handle()), false);
  }
  // An image answer keeps its colour and may have its offsets moved. Any other answer, including
  // an image kind without an image, has its colour resolved to a concrete one.
  if (info.FillKind == bfImage && info.Image != nullptr) {
    if (add_position) {
      info.OffsetX += owner->Left();
      info.OffsetY += owner->Top();
    }
  } else {
    info.Color = ResolveColor(info.Color);
  }
  return info;
}

// The parent's pixel (red, green, blue) or colour for a cached pixel at (x, y).
void TakeFromParent(Pixel32& pixel, const BackgroundInfo& info, int x, int y) {
  if (info.FillKind == bfImage && info.Image != nullptr) {
    int px = info.OffsetX + x, py = info.OffsetY + y;
    // The cached pixel keeps its alpha and takes red, green and blue from the parent image at the
    // offset position. Outside the image, the pixel is left as it was.
    if (info.Image->Contains(px, py)) pixel = (pixel & kAlphaMask) | (PixelOf(*info.Image, px, py) & 0xFFFFFF);
  } else {
    // A colour answer replaces the whole pixel, alpha included, with ColorToPixel of the colour.
    pixel = ColorToPixel(info.Color);
  }
}

}  // namespace

void PaintNonClientBorder(HDC dc, RECT r, int b, RECT& client, int state, TsCommonData& data) {
  COLORREF color = data.SectionColor(state);
  TControl* owner = data.OwnerControl();
  BackgroundInfo info;
  // The answer's offsets are moved to the control's place, so that the corners show the parent's
  // pixels behind the control.
  if (owner != nullptr && owner->Parent() != nullptr) info = AskParent(data, true);
  const TsMaskData* item = data.BorderMask();
  // Without a border item, a plain frame of width b in the section colour is drawn straight to dc,
  // and `client` keeps its value.
  if (item == nullptr) {
    if (b > 0 && dc != nullptr) FillFrameColor(dc, r, b, b, b, b, color);
    return;
  }
  if (const TsGeneralData* section = data.Section()) state = std::clamp(state, 0, std::max(section->States - 1, 0));
  data.PrepareCache();
  PixelBitmap& cache = data.CacheBitmap->Pixels();
  const int width = r.right - r.left, height = r.bottom - r.top;
  // A masked border blends over what is already in the cache. The cache is therefore first filled
  // with the parent's image behind the control, or otherwise the margin strips take the section
  // colour.
  if (item->MaskRows == 1) {
    if (info.FillKind == bfImage && info.Image != nullptr) {
      CopyBlock(cache, r.left, r.top, width, height, *info.Image, info.OffsetX + r.left, info.OffsetY + r.top);
    } else {
      FillRect32(cache, RECT{r.left, r.top, r.left + item->MarginLeft, r.bottom}, color);
      FillRect32(cache, RECT{r.left, r.top, r.right, r.top + item->MarginTop}, color);
      FillRect32(cache, RECT{r.right - item->MarginRight, r.top, r.right, r.bottom}, color);
      FillRect32(cache, RECT{r.left, r.bottom - item->MarginBottom, r.right, r.bottom}, color);
    }
  }
  // Corner flag 1 makes the key corner pixels show the parent's background.
  PaintBorderMask(cache, r, ToParentBackground(info), *item, state, 1);
  const int ml = item->MarginLeft, mt = item->MarginTop, mr = item->MarginRight, mb = item->MarginBottom;
  client = RECT{r.left + ml, r.top + mt, r.right - mr, r.bottom - mb};
  if (b <= 0) return;
  // The band between the mask's margins and the border width takes the section colour.
  const int left = std::max(std::min(b, width - mr) - ml, 0), top = std::max(std::min(b, height - mb) - mt, 0);
  const int right = std::max(std::min(b, width - ml) - mr, 0), bottom = std::max(std::min(b, height - mt) - mb, 0);
  FillRect32(cache, RECT{r.left + ml, r.top + mt, r.left + ml + left, r.bottom - mb}, color);
  FillRect32(cache, RECT{r.left + ml, r.top + mt, r.right - mr, r.top + mt + top}, color);
  FillRect32(cache, RECT{r.right - mr - right, r.top + mt, r.right - mr, r.bottom - mb}, color);
  FillRect32(cache, RECT{r.left + ml, r.bottom - mb - bottom, r.right - mr, r.bottom - mb}, color);
  // The client rectangle is inset by b on every side. Its right and bottom are kept at or past its
  // left and top, so a narrow control gives an empty rectangle rather than an inverted one.
  client = RECT{r.left + b, r.top + b, std::max<LONG>(r.right - b, r.left + b), std::max<LONG>(r.bottom - b, r.top + b)};
  HDC cache_dc = data.CacheBitmap->Canvas().Handle();
  // Only border strips of width b go to dc. When dc is the cache's own context, the picture is
  // already there.
  if (dc != nullptr && dc != cache_dc) CopyFrameStrips(dc, r.left, r.top, width, height, cache_dc, r.left, r.top, b);
}

void RefreshCorners(TsCommonData& data, int state) {
  const TsMaskData* found = data.BorderMask();
  TControl* owner = data.OwnerControl();
  if (found == nullptr || !data.CacheBitmap || owner == nullptr) return;
  PixelBitmap& cache = data.CacheBitmap->Pixels();
  if (cache.Empty() || cache.Format() != PixelFormat::Bgra32) return;
  // The offsets are moved by the control's position, so the cached pixel (tx, ty) reads the parent
  // pixel behind it.
  const BackgroundInfo info = AskParent(data, true);

  const PixelBitmap* source = ItemSource(*found);
  if (source == nullptr) return;
  RECT area = found->SourceRect;
  int states = found->StateCount, mask_rows = found->MaskRows;
  // An item without states that has an image is read as three frames with a mask row over the
  // whole image.
  if (states == 0 && found->Image) {
    mask_rows = 1;
    states = 3;
    area = RECT{0, 0, found->Image->Width(), found->Image->Height()};
  }
  if (states <= 0 || mask_rows + 1 <= 0) return;
  const int fw = (area.right - area.left) / states;
  // Masks lie below the frames, so the height splits into mask_rows + 1 bands of equal height.
  const int fh = (area.bottom - area.top) / (mask_rows + 1);
  const int x0 = area.left + std::clamp(state, 0, states - 1) * fw, y0 = area.top;
  const int ml = found->MarginLeft, mt = found->MarginTop, mr = found->MarginRight, mb = found->MarginBottom;
  const int w = cache.Width(), h = cache.Height();
  // The four corners, in the order top-left, bottom-left, bottom-right and top-right, use the
  // item's own margins, not shrunk ones. They are placed at the corners of the whole cache.
  struct Corner {
    int sx, sy, tx, ty, cw, ch;
  } corners[] = {{x0, y0, 0, 0, ml, mt},
                 {x0, y0 + fh - mb, 0, h - mb, ml, mb},
                 {x0 + fw - mr, y0 + fh - mb, w - mr, h - mb, mr, mb},
                 {x0 + fw - mr, y0, w - mr, 0, mr, mt}};
  for (const Corner& c : corners) {
    for (int j = 0; j < c.ch; ++j) {
      for (int i = 0; i < c.cw; ++i) {
        int sx = c.sx + i, sy = c.sy + j, tx = c.tx + i, ty = c.ty + j;
        if (!source->Contains(sx, sy) || !cache.Contains(tx, ty)) continue;
        // Only pixels that are key pixels in the source are refreshed. Every other cached pixel
        // keeps what the border painted.
        if (PixelOf(*source, sx, sy) != kKeyPixel) continue;
        TakeFromParent(cache.Row32(ty)[tx], info, tx, ty);
      }
    }
  }
}

}  // namespace wt
