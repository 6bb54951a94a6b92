/*
 * Paints a combo box's closed face in the skin: the section, the drop button and its glyph at the
 * right, the chosen item's text and a focus rectangle. All of it is built in a 32-bit bitmap and
 * blitted once. WindowProc routes paint messages to PaintFace and repaints when the hot state
 * changes. Owner-drawn combo boxes and all other messages go to TacEditWnd.
 */
#include "skin/frame/ComboBoxWnd.h"

#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Text.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/ButtonWnds.h"
#include "skin/frame/SectionColors.h"
#include "skin/paint/ImageItems.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/PixelColor.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

std::u16string ChosenText(HWND h) {
  // No selection (a negative index) or an item of length zero yields an empty string.
  const auto index = SendMessageW(h, CB_GETCURSEL, 0, 0);
  if (index < 0) return {};
  const auto length = SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};
  // One extra character holds the terminator that CB_GETLBTEXT writes, and the resize drops it.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

TacComboBoxWnd::TacComboBoxWnd(HWND window, std::u16string_view section, TsSkinManager* manager,
                               TacAdapterData* data, TacAdapterKind kind)
    : TacEditWnd(window, section.empty() ? u"COMBOBOX" : section, manager, data, kind) {}

bool TacComboBoxWnd::OwnFace() const {
  return (GetWindowLongW(WndHandle(), GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

void TacComboBoxWnd::PaintFace(HDC target) {
  HWND h = WndHandle();
  RECT client{};
  GetClientRect(h, &client);
  const int w = client.right, ht = client.bottom;
  if (w < 2 || ht < 2) return;
  TsSkinManager* m = WndManager();
  const bool enabled = IsWindowEnabled(h) != FALSE;
  const bool focused = GetFocus() == h;
  const bool dropped = SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0) != 0;
  // The face is hot when the box is enabled and hovered, focused or dropped. The button has its
  // own three states below.
  const int state = enabled && (Hot() || focused || dropped) ? 1 : 0;
  PixelBitmap image = MakeBitmap32(w, ht);
  const ParentBackground behind = BackgroundBehind(h);
  PaintSectionItem(WndData().SkinIndex, WndData().SkinSection, behind, -1, -1, m, image, POINT{0, 0},
                   RECT{0, 0, w, ht}, state, 1);

  // The drop button lies on the face: its transparent parts show it.
  const CommonIndices& ix = m->Model().Indices;
  // The button is kDropButtonWidth wide, with a one-pixel margin at the top, right and bottom. Its
  // left edge clamps at 0 on a narrow box.
  const RECT button{std::max(0, w - kDropButtonWidth - 1), 1, w - 1, ht - 1};
  const int button_state = !enabled ? 0 : dropped ? 2 : Hot() ? 1 : 0;
  // This copy of the face as it was before the button serves as the background that both the
  // button and the glyph are painted against.
  PixelBitmap face = image;
  ParentBackground on_face;
  on_face.Bitmap = &face;
  on_face.Ready = true;
  if (ix.ComboBtn >= 0 && !IsRectEmpty(&button))
    PaintSectionItem(ix.ComboBtn, u"COMBOBTN", on_face, ix.ComboBtnHotTexture, ix.ComboBtnTexture, m, image,
                     POINT{button.left, button.top}, button, button_state, 1);
  const SkinModel& model = m->Model();
  if (ix.ComboGlyph >= 0 && static_cast<size_t>(ix.ComboGlyph) < model.SkinMaskTable.size()) {
    const TsMaskData& glyph = model.SkinMaskTable[static_cast<size_t>(ix.ComboGlyph)];
    // Centred: a 17-wide button with an 8-wide glyph places the glyph 4 pixels in.
    const POINT at{button.left + (RectWidth(button) - glyph.FrameWidth()) / 2,
                   button.top + (RectHeight(button) - glyph.FrameHeight()) / 2};
    PaintImageItem(image, at, button_state, on_face, glyph, enabled ? kGlyphNormal : kGlyphFaded);
  }

  HDC dc = CreateDCForBitmap(&image);
  // Without a DC for the bitmap, nothing reaches the target.
  if (dc == nullptr) return;
  auto font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
  SelectObject(dc, font != nullptr ? font : DefaultControlFont());
  SetBkMode(dc, TRANSPARENT);
  const SectionColors colors = ReadSectionColors(m, WndData().SkinSection);
  COLORREF text = state > 0 ? colors.hot_font : colors.font;
  if (!enabled) text = WeighColors(text, colors.color, 0.5);
  SetTextColor(dc, text);
  // Text stops 2 pixels short of the button and is trimmed with an ellipsis; DT_NOPREFIX shows
  // ampersands as they are.
  RECT field{4, 0, button.left - 2, ht};
  DrawTextW(dc, ChosenText(h), &field, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  // No focus rectangle is drawn while the list is open.
  if (focused && !dropped && KeyboardCuesShown()) {
    RECT f{2, 2, button.left - 1, ht - 2};
    DrawFocusRect(dc, &f);
  }
  BitBlt(target, 0, 0, w, ht, dc, 0, 0, SRCCOPY);
  DeleteDC(dc);
}

LRESULT TacComboBoxWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (!SkinActive() || WndData().SkinIndex < 0 || OwnFace()) return TacEditWnd::WindowProc(msg, wp, lp);
  HWND h = WndHandle();
  switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      ControlPaint paint(h, wp);
      if (paint.dc()) PaintFace(paint.dc());
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE: {
      const bool changed = TrackHot(msg);
      // The previous procedure still gets the mouse message. Only when the hot state changed is
      // the face invalidated, without erasing.
      LRESULT r = CallPrevious(msg, wp, lp);
      if (changed && IsWindow(h)) InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    default:
      break;
  }
  return TacEditWnd::WindowProc(msg, wp, lp);
}

}  // namespace wt
