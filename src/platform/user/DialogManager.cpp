/*
 * Builds dialogs from templates and runs their keyboard interface. CreateDialogInternal creates
 * the "#32770" window, whose DefDlgProcW allocates a DialogState on WM_NCCREATE and frees it on
 * WM_NCDESTROY; it then creates the items, gives them the font and sends WM_INITDIALOG. RunModal
 * disables the owner and pumps messages through IsDialogMessageW until EndDialog sets ended, then
 * re-enables the owner and destroys the dialog. IsDialogMessageW turns Tab, arrows, Enter, Escape,
 * F1 and mnemonics into focus moves and button presses, guided by each control's WM_GETDLGCODE
 * answer. Focus moves go through FocusDialogControl or are noticed after dispatch, so savedFocus
 * and the default push button follow the focus.
 */
#include "platform/user/DialogManager.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

// The state pointer occupies the pointer-sized slot after DWLP_USER; State checks the class's
// extra size before reading it.
constexpr int kStateOffset = DWLP_USER + static_cast<int>(sizeof(void*));

// Owned by DefDlgProcW from WM_NCCREATE to WM_NCDESTROY. EndDialog sets ended and result.
// savedFocus is the control refocused on activation, and defId 0 means no default button. font is
// deleted only when ownFont says the dialog created it.
struct DialogState {
  DLGPROC proc = nullptr;
  DialogHandler handler;
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HWND savedFocus = nullptr;
  int defId = 0;
  HFONT font = nullptr;
  bool ownFont = false;
};

// What CreateWindowExW carries to the dialog's WM_NCCREATE.
struct CreateRecord {
  // Lives on CreateDialogInternal's stack only during CreateWindowExW, which is why DefDlgProcW
  // copies its fields out.
  DLGPROC proc = nullptr;
  DialogHandler handler;
};

// Only windows of a class whose procedure is the dialog manager's carry its state.
DialogState* State(HWND h) {
  // Gives nullptr for a destroyed window, a class whose procedure is not DefDlgProcW, or a class
  // with too few extra bytes, so other windows' bytes are not taken for a DialogState.
  if (!IsWindow(h)) return nullptr;
  if (GetClassLongPtrW(h, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(&DefDlgProcW)) return nullptr;
  if (GetClassLongPtrW(h, GCL_CBWNDEXTRA) < static_cast<ULONG_PTR>(DLGWINDOWEXTRA)) return nullptr;
  return reinterpret_cast<DialogState*>(GetWindowLongPtrW(h, kStateOffset));
}

INT_PTR CallDialogProc(HWND h, DialogState* s, UINT msg, WPARAM wp, LPARAM lp) {
  if (s->handler) {
    DialogHandler keep = s->handler;  // survives the handler destroying the dialog
    return keep(h, msg, wp, lp);
  }
  if (s->proc) return s->proc(h, msg, wp, lp);
  return FALSE;
}

// For these messages the dialog procedure's return value is itself the answer, not DWLP_MSGRESULT.
bool ReturnsValueDirectly(UINT msg) {
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM;
}

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
DWORD ExStyle(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE)); }

// The dialog's controls in z-order, which is creation order (a new child goes below its
// siblings) and so the tab order; children of WS_EX_CONTROLPARENT containers stand in for
// their container, so navigation reaches into panels.
void CollectControls(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (ExStyle(c) & WS_EX_CONTROLPARENT) {
      // A hidden or disabled container contributes none of its children, and a container is itself
      // never listed.
      if (IsWindowVisible(c) && IsWindowEnabled(c)) CollectControls(c, out);
      continue;
    }
    out.push_back(c);
  }
}

bool Usable(HWND c) { return IsWindowVisible(c) && IsWindowEnabled(c); }

LRESULT DialogCode(HWND c, const MSG* msg = nullptr) {
  return SendMessageW(c, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(HWND c) { return (DialogCode(c) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// The control of `dialog` that holds (or contains) the focus.
HWND FocusedControl(HWND dialog) {
  HWND f = GetFocus();
  // Climbs from the focused window until it is a direct child of the dialog or of a
  // WS_EX_CONTROLPARENT container, the level CollectControls lists.
  if (!f || !IsChild(dialog, f)) return nullptr;
  // A focused window inside a control (a combo box's parts) counts as the control.
  while (f && GetParent(f) != dialog && !(ExStyle(GetParent(f)) & WS_EX_CONTROLPARENT)) f = GetParent(f);
  return f;
}

// Push buttons show as the default while they have the focus; otherwise the dialog's default
// button does.
void UpdateDefaultButton(HWND dialog, HWND focus) {
  DialogState* s = State(dialog);
  if (!s) return;
  std::vector<HWND> controls;
  CollectControls(dialog, controls);
  // The focused push button becomes the default; otherwise the control with defId is, and with
  // defId 0 no button is.
  HWND target = (focus && IsPushButton(focus)) ? focus : (s->defId ? GetDlgItem(dialog, s->defId) : nullptr);
  for (HWND c : controls) {
    LRESULT code = DialogCode(c);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    bool shouldBeDefault = c == target;
    bool isDefault = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (shouldBeDefault != isDefault) {
      // Only the kind changes: the rest of the button's style (an icon or bitmap, alignment) stays.
      auto rest = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE)) & 0xFFFF & ~static_cast<DWORD>(BS_TYPEMASK);
      // The style is cut to its low 16 bits with the type bits cleared before the new kind is
      // added; TRUE asks the button to repaint.
      SendMessageW(c, BM_SETSTYLE, rest | (shouldBeDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
    }
  }
}

HWND FirstTabItem(HWND dialog) { return GetNextDlgTabItem(dialog, nullptr, FALSE); }

void RestoreFocus(HWND h, DialogState* s) {
  // The saved control is used while it is still a usable descendant. Otherwise focus goes to the
  // first tab stop, or nowhere if there is none.
  HWND target = (s->savedFocus && IsChild(h, s->savedFocus) && Usable(s->savedFocus)) ? s->savedFocus : FirstTabItem(h);
  if (target) FocusDialogControl(h, target);
}

std::u16string TextOf(HWND c) { return GetWindowTextString(c); }

// The mnemonic character of a text ("&Open" -> 'O'), 0 when none.
char16_t Mnemonic(const std::u16string& text) {
  // "&&" is a literal ampersand and is skipped, so "Save && &Exit" yields 'E'; a trailing "&" has
  // nothing after it and yields 0.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return text[i + 1];
  }
  return 0;
}

char16_t FoldChar(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool ActivateMnemonic(HWND dialog, char16_t key) {
  std::vector<HWND> controls;
  CollectControls(dialog, controls);
  char16_t want = FoldChar(key);
  HWND focus = FocusedControl(dialog);
  // The search starts just after the focused control and wraps. So pressing the same mnemonic
  // again moves on to the next control sharing it; with nothing focused it starts at the first.
  size_t start = 0;
  for (size_t i = 0; i < controls.size(); ++i)
    if (controls[i] == focus) start = i + 1;
  for (size_t k = 0; k < controls.size(); ++k) {
    HWND c = controls[(start + k) % controls.size()];
    if (!IsWindowVisible(c)) continue;
    LRESULT code = DialogCode(c);
    if ((code & DLGC_STATIC) && (Style(c) & SS_NOPREFIX) && !(code & DLGC_BUTTON)) continue;
    char16_t m = Mnemonic(TextOf(c));
    if (!m || FoldChar(m) != want) continue;
    if (code & DLGC_STATIC) {
      // A label gives the focus to the control that follows it (its field).
      auto it = std::find(controls.begin(), controls.end(), c);
      for (++it; it != controls.end(); ++it) {
        if (!Usable(*it)) continue;
        if (DialogCode(*it) & DLGC_STATIC) continue;
        FocusDialogControl(dialog, *it);
        return true;
      }
      // The key counts as consumed even when no usable field follows the label.
      return true;
    }
    // Disabled controls are passed over. A push button is clicked without taking the focus; other
    // buttons are focused and then clicked; any other control only gets the focus.
    if (!IsWindowEnabled(c)) continue;
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      SendMessageW(c, BM_CLICK, 0, 0);
    } else if (code & DLGC_BUTTON) {
      FocusDialogControl(dialog, c);
      SendMessageW(c, BM_CLICK, 0, 0);
    } else {
      FocusDialogControl(dialog, c);
    }
    return true;
  }
  return false;
}

void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  // A disabled button blocks the command but a missing one does not: Escape still sends IDCANCEL,
  // with a null lParam, to a dialog without a Cancel button.
  if (button && !IsWindowEnabled(button)) return;
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(BN_CLICKED)),
               reinterpret_cast<LPARAM>(button));
}

void PlaceDialog(HWND dialog, const DialogTemplate& t, HWND owner) {
  RECT r;
  GetWindowRect(dialog, &r);
  int w = r.right - r.left, hgt = r.bottom - r.top;
  RECT work = GetWindowHost().WorkArea();
  int x, y;
  // Centred over a visible, non-minimised owner, otherwise over the work area: a 400-pixel-wide
  // dialog in a work area from 0 to 1920 gets x = 760.
  if ((t.style & DS_CENTER) || t.x == CW_USEDEFAULT) {
    RECT around = work;
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
    x = around.left + (RectWidth(around) - w) / 2;
    y = around.top + (RectHeight(around) - hgt) / 2;
  } else {
    POINT p{t.x, t.y};
    if (owner) ClientToScreen(owner, &p);
    x = p.x;
    y = p.y;
  }
  // The clamp keeps the top-left corner in the work area. The max() keeps the upper bound from
  // dropping below the lower, so a dialog wider than the work area is pinned to its left edge.
  x = std::clamp<int>(x, work.left, std::max<int>(work.left, work.right - w));
  y = std::clamp<int>(y, work.top, std::max<int>(work.top, work.bottom - hgt));
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND CreateDialogInternal(const DialogTemplate& t, HWND owner, DLGPROC proc, DialogHandler handler, LPARAM init,
                          bool modal) {
  RegisterStandardControls();
  // WS_VISIBLE is held back so the dialog appears only after its controls exist and WM_INITDIALOG
  // has run.
  DWORD style = (t.style & ~WS_VISIBLE) | WS_CLIPSIBLINGS;
  DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0) | WS_EX_CONTROLPARENT;
  if (!(style & WS_CHILD)) style |= WS_POPUP;
  RECT r{0, 0, t.cx, t.cy};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  CreateRecord record{proc, std::move(handler)};
  HWND topOwner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  HWND dialog = CreateWindowExW(exStyle, u"#32770", t.title.c_str(), style, 0, 0, r.right - r.left,
                                r.bottom - r.top, (style & WS_CHILD) ? owner : topOwner, nullptr, nullptr, &record);
  if (!dialog) return nullptr;
  DialogState* s = State(dialog);
  if (!s) {
    DestroyWindow(dialog);
    return nullptr;
  }
  s->modal = modal;
  // A face without a height gets 11 pixels, and a height without a face gets Tahoma; such a font
  // is deleted with the dialog.
  if (!t.fontFace.empty() || t.fontHeight > 0) {
    LOGFONTW lf = MakeLogFont(t.fontFace.empty() ? u"Tahoma" : t.fontFace.c_str(), t.fontHeight > 0 ? t.fontHeight : 11);
    s->font = CreateFontIndirectW(&lf);
    s->ownFont = true;
  } else {
    s->font = DefaultControlFont();
  }
  if (!(style & WS_CHILD)) PlaceDialog(dialog, t, topOwner);
  for (const DialogItemTemplate& item : t.items) {
    HWND c = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
                             item.style | WS_CHILD, item.x, item.y, item.cx, item.cy, dialog,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), nullptr, nullptr);
    // Creating an item can run code that destroys the dialog; creation then stops with nullptr.
    if (!IsWindow(dialog)) return nullptr;
    if (!c) {
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dialog);
      return nullptr;
    }
    SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    if (!s->defId && (DialogCode(c) & DLGC_DEFPUSHBUTTON)) s->defId = item.id;
  }
  HWND first = FirstTabItem(dialog);
  // A nonzero answer asks for the first tab stop, which wParam names. Zero means the procedure
  // placed the focus itself, and that control is remembered instead.
  INT_PTR focusIt = CallDialogProc(dialog, s, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init);
  if (!IsWindow(dialog)) return nullptr;
  s = State(dialog);
  if (focusIt) s->savedFocus = first;
  else if (HWND f = FocusedControl(dialog)) s->savedFocus = f;
  // Only a template with WS_VISIBLE is shown here; RunModal clears that bit and shows the dialog
  // itself once the owner is disabled.
  if (t.style & WS_VISIBLE) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    if (IsWindow(dialog) && State(dialog) && State(dialog)->savedFocus) RestoreFocus(dialog, State(dialog));
  }
  return dialog;
}

INT_PTR RunModal(const DialogTemplate& t, HWND owner, DLGPROC proc, DialogHandler handler, LPARAM init) {
  HWND topOwner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  DialogTemplate hidden = t;
  hidden.style &= ~WS_VISIBLE;
  HWND dialog = CreateDialogInternal(hidden, owner, proc, std::move(handler), init, true);
  if (!dialog) return -1;
  DialogState* s = State(dialog);
  if (s->ended) {  // EndDialog inside WM_INITDIALOG
    INT_PTR result = s->result;
    DestroyWindow(dialog);
    return result;
  }
  // Only an owner that was enabled is disabled and later re-enabled; an owner that was already
  // disabled stays so.
  bool disabledOwner = topOwner && IsWindowEnabled(topOwner);
  if (disabledOwner) EnableWindow(topOwner, FALSE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  if (IsWindow(dialog)) {
    SetActiveWindow(dialog);
    if (State(dialog)) RestoreFocus(dialog, State(dialog));
  }
  INT_PTR result = -1;
  bool quit = false;
  WPARAM quitCode = 0;
  while (IsWindow(dialog) && State(dialog) && !State(dialog)->ended) {
    MSG msg;
    // A 0 means WM_QUIT: the loop stops, the result becomes 0, and the quit is posted again after
    // cleanup so the enclosing loop ends too. With -1 the result stays -1 unless EndDialog was
    // called.
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    if (got == -1) break;
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (IsWindow(dialog) && State(dialog) && State(dialog)->ended) result = State(dialog)->result;
  if (quit) result = 0;
  // The owner comes back before the dialog goes, so activation returns to it.
  if (disabledOwner && IsWindow(topOwner)) {
    EnableWindow(topOwner, TRUE);
    if (IsWindow(dialog) && GetActiveWindow() == dialog) SetActiveWindow(topOwner);
  }
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return result;
}

}  // namespace

LRESULT DefDlgProcW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DialogState* s = reinterpret_cast<DialogState*>(GetWindowLongPtrW(h, kStateOffset));
  if (msg == WM_NCCREATE && !s) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    s = new DialogState;
    if (cs && cs->lpCreateParams) {
      auto* record = static_cast<CreateRecord*>(cs->lpCreateParams);
      s->proc = record->proc;
      // Copied because the record disappears once CreateWindowExW returns.
      s->handler = record->handler;
    }
    SetWindowLongPtrW(h, kStateOffset, reinterpret_cast<LONG_PTR>(s));
  }
  if (s && msg != WM_NCCREATE) {
    // Reset to 0 so a procedure that returns TRUE without setting it answers 0.
    SetWindowLongPtrW(h, DWLP_MSGRESULT, 0);
    INT_PTR handled = CallDialogProc(h, s, msg, wp, lp);
    // If the dialog procedure destroyed the window, its return value is returned without default
    // handling.
    if (!IsWindow(h)) return handled;
    // WM_NCDESTROY always reaches the cleanup below, handled or not, so the state and font are
    // freed.
    if (handled && msg != WM_NCDESTROY) {
      if (ReturnsValueDirectly(msg)) return handled;
      return GetWindowLongPtrW(h, DWLP_MSGRESULT);
    }
  }
  switch (msg) {
    case WM_NCDESTROY: {
      if (s) {
        if (s->ownFont) DeleteObject(s->font);
        SetWindowLongPtrW(h, kStateOffset, 0);
        delete s;
      }
      return DefWindowProcW(h, msg, wp, lp);
    }
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wp);
      HBRUSH brush = nullptr;
      // The dialog procedure is asked directly for WM_CTLCOLORDLG and its return is taken as the
      // brush, with the button face as fallback.
      if (s) brush = reinterpret_cast<HBRUSH>(CallDialogProc(h, s, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(h)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT r;
      GetClientRect(h, &r);
      FillRect(dc, &r, brush);
      return 1;
    }
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(h, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      // Closing becomes a posted IDCANCEL click, queued rather than sent; a disabled Cancel button
      // blocks it.
      PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_ACTIVATE:
      if (!s) break;
      // Deactivation remembers the focused control; activation gives the focus back.
      if (LOWORD(wp) == WA_INACTIVE) {
        if (HWND f = FocusedControl(h)) s->savedFocus = f;
      } else {
        RestoreFocus(h, s);
      }
      return 0;
    case WM_SETFOCUS:
      if (s) RestoreFocus(h, s);
      return 0;
    case WM_SHOWWINDOW:
      // A newly shown, active dialog with no focused control restores the focus; the message still
      // reaches the default procedure.
      if (wp && s && !FocusedControl(h) && GetActiveWindow() == h) RestoreFocus(h, s);
      return DefWindowProcW(h, msg, wp, lp);
    case DM_GETDEFID:
      if (!s || !s->defId) return 0;
      return MAKELONG(static_cast<WORD>(s->defId), DC_HASDEFID);
    case DM_SETDEFID:
      if (!s) return FALSE;
      s->defId = static_cast<int>(wp);
      UpdateDefaultButton(h, FocusedControl(h));
      return TRUE;
    case WM_NEXTDLGCTL: {
      // A nonzero lParam means wParam is the control's handle. Otherwise a nonzero wParam moves
      // backwards and zero forwards through the tab order.
      HWND target = lp ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(h, FocusedControl(h), wp != 0);
      if (target) FocusDialogControl(h, target);
      return 0;
    }
    case WM_GETFONT:
      return s ? reinterpret_cast<LRESULT>(s->font) : 0;
    case WM_SETFONT:
      if (s) s->font = reinterpret_cast<HFONT>(wp);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

HWND CreateDialogIndirectParamW(HINSTANCE, const DialogTemplate* dialog, HWND owner, DLGPROC proc, LPARAM init) {
  if (!dialog) return nullptr;
  return CreateDialogInternal(*dialog, owner, proc, nullptr, init, false);
}

HWND CreateDialogWithHandler(const DialogTemplate& dialog, HWND owner, DialogHandler handler, LPARAM init) {
  return CreateDialogInternal(dialog, owner, nullptr, std::move(handler), init, false);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE, const DialogTemplate* dialog, HWND owner, DLGPROC proc, LPARAM init) {
  if (!dialog) return -1;
  return RunModal(*dialog, owner, proc, nullptr, init);
}

INT_PTR DialogBoxWithHandler(const DialogTemplate& dialog, HWND owner, DialogHandler handler, LPARAM init) {
  return RunModal(dialog, owner, nullptr, std::move(handler), init);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* s = State(dialog);
  if (!s) return FALSE;
  s->ended = true;
  s->result = result;
  // A modeless dialog is hidden at once; a modal one is left to RunModal's loop, which stops when
  // it sees ended.
  if (!s->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls;
  CollectControls(dialog, controls);
  if (controls.empty()) return nullptr;
  int n = static_cast<int>(controls.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (controls[static_cast<size_t>(i)] == control) start = i;
  // When control is not listed, previous starts at 0 and forward at n - 1, so the first step lands
  // on the last or the first control.
  if (start < 0) start = previous ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    // The double modulo wraps negative positions: start 0, previous, step 1 and n 3 give ((-1 % 3)
    // + 3) % 3 = 2.
    int i = ((start + (previous ? -step : step)) % n + n) % n;
    HWND c = controls[static_cast<size_t>(i)];
    if ((Style(c) & WS_TABSTOP) && Usable(c)) return c;
  }
  // With no usable tab stop, control itself comes back, which may be null.
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls;
  CollectControls(dialog, controls);
  auto it = std::find(controls.begin(), controls.end(), control);
  if (it == controls.end()) return control;
  // The group: from the last WS_GROUP control at or before `control` to the next WS_GROUP.
  int pos = static_cast<int>(it - controls.begin());
  // With A(WS_GROUP), B, C, D(WS_GROUP) and control C, first walks back to A and last stops at C,
  // so n = 3. Index 0 starts a group even without WS_GROUP.
  int first = pos;
  while (first > 0 && !(Style(controls[static_cast<size_t>(first)]) & WS_GROUP)) --first;
  int last = pos;
  while (last + 1 < static_cast<int>(controls.size()) && !(Style(controls[static_cast<size_t>(last + 1)]) & WS_GROUP)) ++last;
  int n = last - first + 1;
  // Offsets run from 1 to n - 1, so control itself never comes out of the loop; labels and
  // unusable controls are skipped.
  for (int step = 1; step < n; ++step) {
    int i = first + (((pos - first) + (previous ? -step : step)) % n + n) % n;
    HWND c = controls[static_cast<size_t>(i)];
    if (Usable(c) && !(DialogCode(c) & DLGC_STATIC)) return c;
  }
  return control;
}

void FocusDialogControl(HWND dialog, HWND control) {
  if (!control) return;
  SetFocus(control);
  if (!IsWindow(control)) return;
  if (DialogCode(control) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
  if (DialogState* s = State(dialog)) s->savedFocus = control;
  UpdateDefaultButton(dialog, control);
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  HWND focusBefore = GetFocus();
  switch (msg->message) {
    case WM_KEYDOWN: {
      LRESULT code = msg->hwnd ? DialogCode(msg->hwnd, msg) : 0;
      if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
      bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
      switch (msg->wParam) {
        case VK_TAB: {
          if (code & DLGC_WANTTAB) break;
          ShowKeyboardCues(dialog);
          // With nothing focused the search starts at the first control, or with Shift at the
          // last.
          HWND next = GetNextDlgTabItem(dialog, FocusedControl(dialog), shift);
          if (next) FocusDialogControl(dialog, next);
          return TRUE;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          ShowKeyboardCues(dialog);
          HWND current = FocusedControl(dialog);
          HWND next = GetNextDlgGroupItem(dialog, current, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          if (next && next != current) {
            FocusDialogControl(dialog, next);
            // Moving onto an automatic radio button checks it.
            if (IsWindow(next) && (DialogCode(next) & DLGC_RADIOBUTTON) &&
                (Style(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
              SendMessageW(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: {
          if (ctrl) break;
          HWND focus = FocusedControl(dialog);
          if (focus && IsPushButton(focus) && IsWindowEnabled(focus)) {
            PressButton(dialog, GetDlgCtrlID(focus));
          } else {
            LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
            // Sent, so the dialog procedure can answer DM_GETDEFID itself; without a default id,
            // Enter presses IDOK.
            int id = HIWORD(static_cast<WPARAM>(def)) == DC_HASDEFID ? LOWORD(static_cast<WPARAM>(def)) : IDOK;
            PressButton(dialog, id);
          }
          return TRUE;
        }
        case VK_ESCAPE:
          PressButton(dialog, IDCANCEL);
          return TRUE;
        case VK_F1: {
          HELPINFO info;
          HWND focus = FocusedControl(dialog);
          info.iCtrlId = focus ? GetDlgCtrlID(focus) : 0;
          info.hItemHandle = focus ? focus : dialog;
          GetCursorPos(&info.MousePos);
          SendMessageW(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
          return TRUE;
        }
        default:
          break;
      }
      break;
    }
    case WM_SYSKEYDOWN:
      if (msg->wParam == VK_MENU) ShowKeyboardCues(dialog);
      break;
    case WM_CHAR: {
      LRESULT code = msg->hwnd ? DialogCode(msg->hwnd, msg) : 0;
      char16_t c = static_cast<char16_t>(msg->wParam);
      // Tab, Enter and Escape characters were handled as keys.
      if ((c == u'\t' || c == u'\r' || c == 0x1B) && !(code & DLGC_WANTALLKEYS)) return TRUE;
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
      // Other characters the control does not want try a mnemonic and are consumed whether or not
      // one matched.
      if (c > u' ' && ActivateMnemonic(dialog, c)) return TRUE;
      return TRUE;
    }
    case WM_SYSCHAR: {
      char16_t c = static_cast<char16_t>(msg->wParam);
      ShowKeyboardCues(dialog);
      // Alt+character tries mnemonics whatever the focused control wants; an unmatched one goes on
      // to dispatch.
      if (c > u' ' && ActivateMnemonic(dialog, c)) return TRUE;
      break;
    }
    default:
      break;
  }
  // Anything not consumed above is translated and dispatched here, so the answer is TRUE for every
  // message aimed at the dialog or its descendants.
  TranslateMessage(msg);
  DispatchMessageW(msg);
  // A focus change caused by the dispatched message, such as a click, updates savedFocus and the
  // default button.
  if (IsWindow(dialog) && GetFocus() != focusBefore) {
    HWND f = FocusedControl(dialog);
    if (f) {
      if (DialogState* s = State(dialog)) s->savedFocus = f;
      UpdateDefaultButton(dialog, f);
    }
  }
  return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessageW(c, msg, wp, lp) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, const char16_t* text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowTextW(c, text) : FALSE;
}

std::u16string GetDlgItemTextString(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? GetWindowTextString(c) : std::u16string();
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessageW(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  // Each existing control from firstId to lastId is set, and missing ids are skipped; a checkId
  // outside the range unchecks them all.
  for (int id = firstId; id <= lastId; ++id)
    if (HWND c = GetDlgItem(dialog, id)) SendMessageW(c, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

}  // namespace wt
