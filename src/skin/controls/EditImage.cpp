/*
 * Builds the cached image that the skinned edits share, puts it on the window, and answers the
 * messages every skinned edit handles in the same way. PrepareEditImage paints the section over
 * the parent's background into the skin data's cache, then the text, then the disabled look.
 * ShowEditFrame and ShowEditImage copy that cache through the window's DC. HandleEditSkinCommand
 * and HandleEditColorsAndFrame pass skin commands, colour queries and non-client paints on to the
 * hooks each edit supplies. On WM_NCPAINT a cache that is stale or missing is rebuilt through
 * hooks.prepare before the frame is drawn.
 */
#include "skin/controls/EditImage.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Color.h"
#include "framework/WinControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/BorderMask.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/SkinText.h"
#include "skin/paint/primitives/DeviceStrips.h"

namespace wt {

void PrepareEditImage(TsCommonData& data, TWinControl& edit, bool active, const EditImageText& text,
                      TsDisabledKind disabledKind) {
  data.PrepareCache();
  TCanvas& canvas = data.CacheBitmap->Canvas();
  canvas.Font().Assign(&edit.Font());
  canvas.Brush().SetStyle(bsClear);
  PixelBitmap& cache = data.CacheBitmap->Pixels();
  // `at` is the edit's position in its parent, so the parent's background lines up behind it. The
  // look index is 1 for the active look and 0 otherwise.
  const ParentBackground background = data.GetParentBackground();
  const POINT at{edit.Left(), edit.Top()};
  PaintControlImage(data, background, active ? 1 : 0, 1, cache, at, RECT{0, 0, edit.Width(), edit.Height()});
  if (!text.text.empty()) WriteTextInSkin(canvas, text.text, true, active, data, text.flags, text.area);
  // The disabled look comes after the text, so it covers the text as well. The owner's colour is
  // only asked for through the lambda when the look needs it.
  if (!edit.Enabled()) {
    TsCommonData* d = &data;
    ApplyDisabledLook(cache, disabledKind,
                      [d] { return static_cast<COLORREF>(SendSkinCommand(d->OwnerControl(), SkinCode::GetColor)); }, at,
                      background);
  }
  // Clearing the flag marks the cache as current. WM_NCPAINT rebuilds it only while this flag is
  // set or the cache is missing.
  data.BackgroundChanged = false;
}

void ShowEditFrame(TsCommonData& data, HWND window, int strip, int state) {
  // Without a cache there is nothing to copy, and a strip width of zero or less means there is no
  // frame to show.
  if (!data.CacheBitmap || strip <= 0) return;
  RefreshCorners(data, state);
  // The window DC covers the non-client area, so (0, 0) is the window's top-left corner and the
  // size comes from the window rectangle.
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  RECT w;
  GetWindowRect(window, &w);
  CopyFrameStrips(dc, 0, 0, w.right - w.left, w.bottom - w.top, data.CacheBitmap->Canvas().Handle(), 0, 0, strip);
  ReleaseDC(window, dc);
}

void ShowEditImage(TsCommonData& data, HWND window, int state) {
  if (!data.CacheBitmap) return;
  RefreshCorners(data, state);
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  RECT w;
  GetWindowRect(window, &w);
  BitBlt(dc, 0, 0, w.right - w.left, w.bottom - w.top, data.CacheBitmap->Canvas().Handle(), 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
}

EditColors::~EditColors() {
  if (brush_) DeleteObject(brush_);
}

LRESULT EditColors::Answer(TWinControl& edit, HDC dc) {
  const COLORREF back = ColorToRGB(edit.Color());
  // The brush is rebuilt only when the colour changes. For example, going from white to grey
  // deletes the white brush and creates a grey one, while repeated queries with grey reuse it. The
  // brush stays owned here until the next change or the destructor.
  if (!brush_ || color_ != back) {
    if (brush_) DeleteObject(brush_);
    brush_ = CreateSolidBrush(back);
    color_ = back;
  }
  SetTextColor(dc, ColorToRGB(edit.Font().Color()));
  SetBkColor(dc, back);
  return reinterpret_cast<LRESULT>(brush_);
}

bool HandleEditSkinCommand(TsCommonData& data, TMessage& msg, const EditHooks& hooks) {
  // Other messages return false, so the caller handles them itself.
  if (msg.Msg != SkinCommand) return false;
  switch (SkinCommandCode(msg.WParam)) {
    case SkinCode::IsSkinnedQuery:
      msg.Result = 1;
      return true;
    case SkinCode::SetNewSkin:
    case SkinCode::RemoveSkin:
    case SkinCode::RefreshSkin:
      // Common handling runs first, then the colours are updated, then the repaint, so the repaint
      // sees the new skin.
      data.CommonWndProc(msg);
      data.UpdateColors(false);
      hooks.repaint();
      return true;
    case SkinCode::PrepareImage:
      hooks.prepare();
      msg.Result = 0;
      return true;
    default:
      // Any other command gets whatever verdict CommonWndProc gives.
      return data.CommonWndProc(msg);
  }
}

bool HandleEditColorsAndFrame(TsCommonData& data, TWinControl& edit, EditColors& colors, TMessage& msg,
                              const EditHooks& hooks, int strip) {
  switch (msg.Msg) {
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      msg.Result = colors.Answer(edit, reinterpret_cast<HDC>(msg.WParam));
      return true;
    case WM_GETSELECTIONCOLORS: {
      TsSkinManager* manager = data.EffectiveManager();
      // With no manager or no structure to fill, the message is left to default handling.
      if (manager == nullptr || msg.LParam == 0) return false;
      manager->FillSelectionColors(*reinterpret_cast<SELECTIONCOLORS*>(msg.LParam));
      msg.Result = 1;
      return true;
    }
    case WM_NCPAINT:
      // While painting is suspended the message is swallowed, so neither the skin frame nor the
      // platform frame is drawn.
      if (data.PaintingSuspended()) return true;
      if (data.BackgroundChanged || !data.CacheBitmap) hooks.prepare();
      ShowEditFrame(data, edit.Handle(), strip, hooks.active() ? 1 : 0);
      msg.Result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace wt
