/*
 * Turns the platform's size-grip scroll bar into a skinned one by swapping its window procedure
 * for GripProc, which keeps the old procedure in a window property. While a skin is active,
 * GripProc paints the grip itself: PaintGrip builds a 32-bit work bitmap holding what lies behind
 * the grip, draws the skin's grip image or six dots in the corner, and copies it out in one step.
 * Without a skin every message goes to the old procedure.
 */
#include "dialogs/SizeGrip.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/User.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/ButtonWnds.h"
#include "skin/frame/SectionColors.h"
#include "skin/paint/ImageItems.h"

namespace wt {

namespace {

constexpr const char16_t* kPreviousProc = u"WTGRIPPROC";

std::uint32_t PixelOf(COLORREF c) {
  // Turns a COLORREF (0x00BBGGRR) into an opaque 0xAARRGGBB pixel: RGB(0x10, 0x20, 0x30), stored
  // as 0x00302010, gives 0xFF102030.
  return 0xFF000000u | (c & 0xFF) << 16 | (c >> 8 & 0xFF) << 8 | (c >> 16 & 0xFF);
}

// What lies behind the grip, then six dots in a triangle at the corner.
void PaintGrip(HWND h, HDC dc, const TsSkinManager& manager) {
  RECT r;
  GetClientRect(h, &r);
  // An empty client area paints nothing.
  if (r.right <= 0 || r.bottom <= 0) return;
  TBitmap work(r.right, r.bottom, pf32bit);
  PixelBitmap& pixels = work.Pixels();
  const ParentBackground behind = BackgroundBehind(h);
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) {
      const int sx = behind.OffsetX + x, sy = behind.OffsetY + y;
      const bool inImage = behind.Ready && behind.Bitmap && sx >= 0 && sy >= 0 && sx < behind.Bitmap->Width() &&
                           sy < behind.Bitmap->Height();
      // Pixels outside the parent's image take its fill colour, and copied pixels are forced
      // opaque.
      pixels.Row32(y)[x] = inImage ? behind.Bitmap->Row32(sy)[sx] | 0xFF000000u : PixelOf(behind.FillColor);
    }
  HDC wdc = work.Canvas().Handle();
  // The skin's own grip image where it has one, in the corner.
  const int index = manager.GetMaskIndex(manager.GetSkinIndex(u"GLOBALINFO"), u"GLOBALINFO", u"GRIPIMAGE");
  const auto& masks = manager.Model().SkinMaskTable;
  // The mask index is checked against the table, so a skin without the image falls to the dots.
  if (index >= 0 && static_cast<size_t>(index) < masks.size()) {
    const TsMaskData& grip = masks[static_cast<size_t>(index)];
    PaintImageItem(pixels, POINT{r.right - grip.FrameWidth(), r.bottom - grip.FrameHeight()}, 0,
                   ParentBackground{&pixels, 0, 0, KeyColor, true}, grip);
    BitBlt(dc, 0, 0, r.right, r.bottom, wdc, 0, 0, SRCCOPY);
    return;
  }
  const SectionColors dialog = ReadSectionColors(&manager, u"DIALOG");
  const COLORREF dots = dialog.found() ? dialog.font : GetSysColor(COLOR_BTNSHADOW);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col <= row; ++col) {
      // Three rows of one, two and three 2 by 2 dots spaced 4 apart; for a 20 by 20 grip, the lone
      // top dot sits at (16, 8) and the bottom row at y 16.
      const int x = r.right - 4 - col * 4, y = r.bottom - 4 - (2 - row) * 4;
      FillSolid(wdc, RECT{x - 1, y - 1, x + 1, y + 1}, dots);
    }
  BitBlt(dc, 0, 0, r.right, r.bottom, wdc, 0, 0, SRCCOPY);
}

LRESULT GripProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropW(h, kPreviousProc));
  // Without the stored procedure, as after WM_NCDESTROY, the default procedure answers.
  if (!previous) return DefWindowProcW(h, msg, wp, lp);
  const TsSkinManager* manager = DefaultManager();
  const bool skinned = manager && manager->Active();
  switch (msg) {
    case WM_PAINT:
      if (!skinned) break;
      {
        PAINTSTRUCT ps{};
        if (HDC dc = BeginPaint(h, &ps)) {
          PaintGrip(h, dc, *manager);
          EndPaint(h, &ps);
        }
      }
      return 0;
    case WM_ERASEBKGND:
      // Erasing is skipped while skinned, since WM_PAINT covers the whole client area.
      if (skinned) return 1;
      break;
    case WM_NCDESTROY:
      // The old procedure and the property are restored before the last message is passed on, so
      // nothing reaches GripProc afterwards.
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      RemovePropW(h, kPreviousProc);
      return CallWindowProcW(previous, h, msg, wp, lp);
    default:
      break;
  }
  return CallWindowProcW(previous, h, msg, wp, lp);
}

}  // namespace

HWND CreateSkinnedSizeGrip(HWND parent) {
  HWND grip = CreateWindowExW(0, u"scrollbar", u"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, 0, 0, 0, 0, parent, nullptr,
                              nullptr, nullptr);
  if (!grip) return nullptr;
  // The old procedure is stored before the swap below, since GripProc looks for it on every
  // message.
  SetPropW(grip, kPreviousProc, reinterpret_cast<HANDLE>(GetWindowLongPtrW(grip, GWLP_WNDPROC)));
  SetWindowLongPtrW(grip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GripProc));
  return grip;
}

}  // namespace wt
