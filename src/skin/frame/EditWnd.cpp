/*
 * Skins edit-like controls by painting only their non-client ring from the section, while the
 * control paints its own client area. The ring is drawn after the previous procedure's own
 * non-client paint. It is drawn again whenever hot tracking, focus or the enabled state changes,
 * using state 1 when the control is hot or focused and enabled. Selection colour requests are
 * answered from the manager. The tree view variant also sets the section's background and text
 * colours, but only on trees still in the platform's colours, and restores those when it goes.
 */
#include "skin/frame/EditWnd.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/TreeViewConstants.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/ButtonWnds.h"
#include "skin/frame/SectionColors.h"
#include "skin/frame/SkinScrollBar.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/ParentBackground.h"

namespace wt {

TacEditWnd::TacEditWnd(HWND window, std::u16string_view section, TsSkinManager* manager, TacAdapterData* data,
                       TacAdapterKind kind)
    : TacMainWnd(window, 1, section.empty() ? u"EDIT" : section, manager, data, kind) {
  InstallSkinScrollBars();  // the bars of the lists, trees and multi-line edits it dresses
}

void TacEditWnd::PaintBorder() {
  HWND h = WndHandle();
  RECT window, client;
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  int w = window.right - window.left, ht = window.bottom - window.top;
  // The client rectangle in window coordinates: e.g. a window at (100,100) of 120 x 24 with its
  // client origin at (102,102) and a 116 x 20 client gives inner {2,2,118,22}, a 2-pixel ring.
  RECT inner{origin.x - window.left, origin.y - window.top, 0, 0};
  inner.right = inner.left + client.right;
  inner.bottom = inner.top + client.bottom;
  // When the client area fills the whole window there is no ring to paint.
  if (inner.left <= 0 && inner.top <= 0 && inner.right >= w && inner.bottom >= ht) return;  // no border
  HDC dc = GetWindowDC(h);
  if (dc == nullptr) return;
  // Clipping out the client area keeps the section paint on the ring and leaves the control's own
  // content alone.
  ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  ParentBackground background = BackgroundBehind(h);
  // State 1 needs the window enabled as well as hot or focused, so a disabled control always
  // paints state 0.
  int state = (Hot() || GetFocus() == h) && IsWindowEnabled(h) ? 1 : 0;
  PaintSectionToDC(WndData().SkinIndex, WndData().SkinSection, background, WndManager(), dc, RECT{0, 0, w, ht}, state,
                   1);
  ReleaseDC(h, dc);
}

LRESULT TacEditWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  HWND h = WndHandle();
  // Without an active skin or a resolved section index, the base procedure handles everything.
  if (!SkinActive() || WndData().SkinIndex < 0) return TacMainWnd::WindowProc(msg, wp, lp);
  // When TrackHot reports true for this message, the ring is repainted to show the new hot state.
  if (TrackHot(msg)) PaintBorder();
  switch (msg) {
    case WM_NCPAINT: {
      // The previous procedure paints its own frame first, so the skin ring drawn next covers it.
      LRESULT r = CallPrevious(msg, wp, lp);
      PaintBorder();
      return r;
    }
    case WM_GETSELECTIONCOLORS:
      // A null colour block or no manager falls through to the base procedure.
      if (lp == 0 || WndManager() == nullptr) break;
      WndManager()->FillSelectionColors(*reinterpret_cast<SELECTIONCOLORS*>(lp));
      return 1;
    default:
      break;
  }
  LRESULT r = TacMainWnd::WindowProc(msg, wp, lp);
  // Repainted after the base call so the ring shows the new focus or enabled state; IsWindow skips
  // this when handling the message destroyed the window.
  if ((msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == WM_ENABLE) && IsWindow(h)) PaintBorder();
  return r;
}

// ---- Tree views ----------------------------------------------------------------------------

namespace {
constexpr COLORREF kPlatformColors = CLR_INVALID;  // a tree's answer while it has no colours set
}  // namespace

TacTreeViewWnd::TacTreeViewWnd(HWND window, std::u16string_view section, TsSkinManager* manager,
                               TacAdapterData* data)
    : TacEditWnd(window, section, manager, data, TacAdapterKind::TreeViewWnd) {
  const auto back = static_cast<COLORREF>(SendMessageW(window, TVM_GETBKCOLOR, 0, 0));
  const auto text = static_cast<COLORREF>(SendMessageW(window, TVM_GETTEXTCOLOR, 0, 0));
  // Only a tree answering CLR_INVALID for both colours is taken over; one with either colour set
  // keeps its own.
  colored_ = back == kPlatformColors && text == kPlatformColors;
  TakeColors();
}

TacTreeViewWnd::~TacTreeViewWnd() {
  HWND h = WndHandle();
  // Restores the platform colours only on trees this adapter coloured, and only while the window
  // exists.
  if (!colored_ || !IsWindow(h)) return;
  SendMessageW(h, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(static_cast<std::int32_t>(kPlatformColors)));
  SendMessageW(h, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(static_cast<std::int32_t>(kPlatformColors)));
}

// A new skin applies the section's colours again.
void TacTreeViewWnd::SkinChanged() { TakeColors(); }

void TacTreeViewWnd::TakeColors() {
  if (!colored_ || !SkinActive() || !IsWindow(WndHandle())) return;
  const SectionColors colors = ReadSectionColors(WndManager(), WndData().SkinSection);
  // A section without colours leaves the tree's current colours unchanged.
  if (!colors.found()) return;
  SendMessageW(WndHandle(), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(colors.color));
  SendMessageW(WndHandle(), TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colors.font));
}

}  // namespace wt
