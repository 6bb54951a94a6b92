/*
 * Dresses a foreign dialog with the skin. WindowProc sends each message through the TacDialogFrame
 * while one exists, and the frame hands back what it leaves to OwnProc. OwnProc paints the client
 * area with the DIALOG section, answers colour requests and otherwise defers to TacMainWnd.
 * InitFrame picks the caption icon and builds the frame only while a skin is active; removing the
 * skin or destroying the window drops the frame. A new skin is passed on to the direct children,
 * then the whole dialog is redrawn, and one cached brush serves every colour request.
 */
#include "dialogs/DialogWnd.h"

#include "dialogs/DialogFrame.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/WindowPos.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemIcons.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

// Covers the whole WM_CTLCOLOR range, from the message-box request to the static one, so edit,
// list box, button, dialog and scroll bar requests fall inside it too.
bool IsColorRequest(UINT msg) { return msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC; }

// Carried through EnumChildWindows to PassNewSkinOn: the dialog whose direct children get the
// command, and the manager taken from the SetNewSkin command's lParam.
struct PassOn {
  HWND dialog;
  LPARAM manager;
};

BOOL PassNewSkinOn(HWND child, LPARAM lp) {
  // Direct children only: each passes the command on to its own.
  auto* pass = reinterpret_cast<PassOn*>(lp);
  if (GetParent(child) == pass->dialog)
    SendMessageW(child, SkinCommand, MakeSkinCommandParam(SkinCode::SetNewSkin), pass->manager);
  // Returning TRUE keeps the enumeration going over every descendant, so the parent test above is
  // what limits the command to direct children.
  return TRUE;
}

}  // namespace

TacDialogWnd::TacDialogWnd(HWND dialog, TsSkinManager* manager)
    : TacMainWnd(dialog, 0, u"DIALOG", manager, nullptr, TacAdapterKind::MainWnd) {}

TacDialogWnd::~TacDialogWnd() {
  // The frame goes first because its pass-on calls back into this adapter's OwnProc, so it must
  // not outlive the brush or the base part of this object.
  frame_.reset();
  if (brush_ != nullptr) DeleteObject(brush_);
}

void TacDialogWnd::InitFrame() {
  TsSkinManager* m = WndManager();
  // -1 when there is no manager or the skin has no CAPTION section.
  caption_index_ = m != nullptr ? m->GetSkinIndex(u"CAPTION") : -1;
  HWND h = WndHandle();
  // The icon falls back in order: the window's small icon, then the class's small icon, then the
  // platform's application icon.
  auto icon = reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_SMALL, 0));
  if (icon == nullptr) icon = reinterpret_cast<HICON>(GetClassLongPtrW(h, GCLP_HICONSM));
  if (icon == nullptr) icon = LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APPLICATION));
  caption_icon_ = icon;
  WndData().BGChanged = true;
  // Built only once; a later call, such as from SkinChanged, refreshes the icon and the section
  // index but keeps any existing frame as it is.
  if (!frame_ && IsWindow(h) && SkinActive())
    frame_ = std::make_unique<TacDialogFrame>(h, icon, [this](UINT msg, WPARAM wp, LPARAM lp) { return OwnProc(msg, wp, lp); });
}

TsSkinProvider* TacDialogWnd::FrameProvider() const { return frame_ ? frame_->Provider() : nullptr; }

void TacDialogWnd::SkinChanged() { InitFrame(); }

COLORREF TacDialogWnd::SectionColor(std::u16string_view section, bool font) const {
  TsSkinManager* m = WndManager();
  int index = m != nullptr ? m->GetSkinIndex(section) : -1;
  // Without the section, the platform's window-text or button-face colour is used instead.
  if (index < 0) return font ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_BTNFACE);
  const TsGeneralData& s = m->Model().SkinSectionTable[static_cast<size_t>(index)];
  // Text takes the first FontColor entry, and the background takes the section's Color.
  return ResolveColor(static_cast<COLORREF>(font ? s.FontColor[0] : s.Color));
}

HBRUSH TacDialogWnd::Brush(COLORREF color) {
  // The brush is remade only when the colour differs, so repeated colour requests share one brush;
  // the old brush is deleted before it is replaced, and the destructor deletes the last one.
  if (brush_ == nullptr || brush_color_ != color) {
    if (brush_ != nullptr) DeleteObject(brush_);
    brush_ = CreateSolidBrush(color);
    brush_color_ = color;
  }
  return brush_;
}

LRESULT TacDialogWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Set before anything else, so Destroyed() already reports true while the rest of the chain
  // handles WM_NCDESTROY.
  if (msg == WM_NCDESTROY) destroyed_ = true;
  const bool removing = msg == SkinCommand && SkinCommandCode(wp) == SkinCode::RemoveSkin;
  // The skin going takes the frame with it: the dialog shows the platform's frame again.
  if (removing || msg == WM_NCDESTROY) frame_.reset();
  // The client look stays the adapter's own; everything else meets the frame first.
  if (frame_ && msg != WM_ERASEBKGND && !IsColorRequest(msg)) return frame_->Route(msg, wp, lp);
  // Without a frame (no skin yet, skin removed, or window destroyed) every message comes straight
  // here; erase and colour requests always do.
  return OwnProc(msg, wp, lp);
}

LRESULT TacDialogWnd::OwnProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Without an active skin the dialog keeps its own client look.
  if (!SkinActive()) return TacMainWnd::WindowProc(msg, wp, lp);
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(WndHandle(), &r);
      FillSolid(reinterpret_cast<HDC>(wp), r, SectionColor(u"DIALOG", false));
      // A nonzero result tells the system the background is already erased.
      return 1;
    }
    default:
      break;
  }
  if (IsColorRequest(msg)) {
    // Edits and lists take the EDIT section's colours, everything else the dialog's.
    bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
    std::u16string_view section = field ? u"EDIT" : u"DIALOG";
    auto dc = reinterpret_cast<HDC>(wp);
    COLORREF back = SectionColor(section, false);
    // A button painting itself has its own light face: its text stays dark (the skinned
    // buttons read the section's colours instead).
    bool own_face = msg == WM_CTLCOLORBTN;
    // SetBkColor matches the returned brush, so text cells blend with the control's filled
    // background.
    SetTextColor(dc, own_face ? GetSysColor(COLOR_BTNTEXT) : SectionColor(section, true));
    SetBkColor(dc, back);
    return reinterpret_cast<LRESULT>(Brush(back));
  }
  if (msg == SkinCommand && SkinCommandCode(wp) == SkinCode::SetNewSkin) {
    // The base class handles the command first, so the adapter has the new skin before its
    // children and the redraw use it.
    LRESULT r = TacMainWnd::WindowProc(msg, wp, lp);
    PassOn pass{WndHandle(), lp};
    // lp, the manager, reaches every direct child unchanged.
    EnumChildWindows(WndHandle(), &PassNewSkinOn, reinterpret_cast<LPARAM>(&pass));
    // RDW_FRAME and RDW_ALLCHILDREN repaint the frame and every child, not just the client area.
    RedrawWindow(WndHandle(), nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    return r;
  }
  return TacMainWnd::WindowProc(msg, wp, lp);
}

}  // namespace wt
