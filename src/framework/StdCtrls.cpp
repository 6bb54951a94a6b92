/*
 * Implements the standard controls: the button, check box, edit and mask edit wrap the platform
 * "button" and "edit" window classes, while the label paints itself. Each windowed control turns
 * its fields into window styles in CreateParams, then pushes state the styles cannot carry in
 * CreateHandleDone. Setters store the field and then either message a live window or recreate it.
 * Platform notifications arrive as CN_COMMAND and become Clicked/Click or Change. The mask edit
 * reparses its mask into slots on every use, and the label derives one set of DrawText flags for
 * both painting and auto-sizing.
 */
#include "framework/StdCtrls.h"

#include <algorithm>

#include "framework/CustomForm.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"

namespace wt {

// ---- TButtonControl ------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  // Clicks come from the platform button (BN_CLICKED), not from the raw mouse messages.
  SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
  SetTabStop(true);
  SetParentColor(true);
}

void TButtonControl::WndProc(TMessage& msg) {
  // CN_COMMAND is consumed here; notification codes other than BN_CLICKED are dropped rather than
  // passed to the base class.
  if (msg.Msg == CN_COMMAND) {
    // The high word of WParam carries the notification code.
    if (HIWORD(msg.WParam) == BN_CLICKED) Clicked();
    return;
  }
  TWinControl::WndProc(msg);
}

// ---- TButton -------------------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

void TButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, u"button");
  // For example, a default button with word wrap gets BS_DEFPUSHBUTTON | BS_MULTILINE.
  p.Style |= (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (word_wrap_ ? BS_MULTILINE : 0);
}

void TButton::SetDefault(bool on) {
  if (default_ == on) return;
  default_ = on;
  // BM_SETSTYLE switches the default frame on a live button without recreating it; TRUE asks for a
  // redraw.
  if (HandleAllocated()) SendMessageW(handle_, BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::SetWordWrap(bool on) {
  if (word_wrap_ == on) return;
  word_wrap_ = on;
  // The multiline style is applied only at creation, so the window is rebuilt and CreateParams
  // reads the new field.
  RecreateWnd();
}

void TButton::Click() {
  // The parent form's modal result is set before the base Click runs, so OnClick handlers already
  // see it. Without a parent form only the click happens.
  if (modal_result_ != 0) {
    if (TCustomForm* form = ParentForm()) form->SetModalResult(modal_result_);
  }
  TButtonControl::Click();
}

void TButton::WndProc(TMessage& msg) {
  if (msg.Msg == CM_DIALOGKEY) {
    // Enter counts only for the default button and Escape only for the cancel button. Result 1
    // claims the key. Every other dialog key returns with Result untouched and is not passed to
    // the base class.
    bool enter = msg.WParam == VK_RETURN && default_;
    bool escape = msg.WParam == VK_ESCAPE && cancel_;
    if ((enter || escape) && CanFocus()) {
      Click();
      msg.Result = 1;
    }
    return;
  }
  TButtonControl::WndProc(msg);
}

// ---- TCustomCheckBox ---------------------------------------------------------------------------

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

void TCustomCheckBox::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, u"button");
  // The framework keeps the state and toggles it itself, so that AllowGrayed decides the cycle.
  p.Style |= BS_3STATE | (alignment_ == taLeftJustify ? BS_LEFTTEXT : 0) | (word_wrap_ ? BS_MULTILINE : 0);
}

void TCustomCheckBox::CreateHandleDone() {
  TButtonControl::CreateHandleDone();
  // The window style only says "three-state", so the stored state is sent after every handle
  // creation, including recreations. The enum order (unchecked 0, checked 1, grayed 2) matches the
  // BM_SETCHECK values.
  if (handle_) SendMessageW(handle_, BM_SETCHECK, state_, 0);
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
  if (state_ == state) return;
  state_ = state;
  if (HandleAllocated()) SendMessageW(handle_, BM_SETCHECK, state_, 0);
  // Click runs after the state is stored and shown, so OnClick reads the new State. An unchanged
  // state returns early and fires no click.
  Click();
}

void TCustomCheckBox::SetAlignment(TAlignment a) {
  if (alignment_ == a) return;
  alignment_ = a;
  RecreateWnd();
}

void TCustomCheckBox::SetWordWrap(bool on) {
  if (word_wrap_ == on) return;
  word_wrap_ = on;
  RecreateWnd();
}

void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    // With AllowGrayed off, checked goes straight back to unchecked.
    case cbChecked: SetState(allow_grayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

// A user click runs Toggle, then SetState, then Click, so OnClick fires once per real change.
void TCustomCheckBox::Clicked() { Toggle(); }

// ---- TCustomEdit ---------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetCursor(crIBeam);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, u"edit");
  // ES_PASSWORD is set only for a nonzero character; the character itself is sent in
  // CreateHandleDone.
  p.Style |= ES_AUTOHSCROLL | (read_only_ ? ES_READONLY : 0) | (password_char_ ? ES_PASSWORD : 0);
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateHandleDone() {
  TWinControl::CreateHandleDone();
  if (!handle_) return;
  // The limit is reapplied to every new window because it is kept only in max_length_.
  SendMessageW(handle_, EM_LIMITTEXT, static_cast<WPARAM>(max_length_), 0);
  if (password_char_) SendMessageW(handle_, EM_SETPASSWORDCHAR, password_char_, 0);
}

void TCustomEdit::WndProc(TMessage& msg) {
  if (msg.Msg == CN_COMMAND) {
    if (HIWORD(msg.WParam) == EN_CHANGE) Change();
    return;
  }
  TWinControl::WndProc(msg);
}

void TCustomEdit::DoEnter() {
  // GetKeyState is negative while the left button is held, so clicking into the edit places the
  // caret instead of selecting everything; tabbing in selects all.
  if (auto_select_ && HandleAllocated() && !(GetKeyState(VK_LBUTTON) < 0)) SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::SetMaxLength(int length) {
  // Negative lengths are stored as 0.
  max_length_ = std::max(0, length);
  if (HandleAllocated()) SendMessageW(handle_, EM_LIMITTEXT, static_cast<WPARAM>(max_length_), 0);
}

void TCustomEdit::SetReadOnly(bool on) {
  read_only_ = on;
  if (HandleAllocated()) SendMessageW(handle_, EM_SETREADONLY, on, 0);
}

void TCustomEdit::SetPasswordChar(char16_t c) {
  password_char_ = c;
  if (HandleAllocated()) SendMessageW(handle_, EM_SETPASSWORDCHAR, c, 0);
}

bool TCustomEdit::Modified() const {
  // Without a window this reports false, and SetModified does nothing.
  return handle_ && SendMessageW(handle_, EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool on) {
  if (HandleAllocated()) SendMessageW(handle_, EM_SETMODIFY, on, 0);
}

int TCustomEdit::SelStart() const {
  DWORD a = 0, b = 0;
  // EM_GETSEL writes the selection start and end into a and b; without a window both stay 0.
  if (handle_) SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  return static_cast<int>(a);
}

int TCustomEdit::SelLength() const {
  DWORD a = 0, b = 0;
  if (handle_) SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  // The length is end minus start; a selection from 3 to 7 gives 4.
  return static_cast<int>(b - a);
}

// Equal start and end collapse the selection to a caret at start.
void TCustomEdit::SetSelStart(int start) { SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start); }

void TCustomEdit::SetSelLength(int length) {
  int start = SelStart();
  // The start stays where it is and only the end moves, to start + length.
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(start), start + length);
}

std::u16string TCustomEdit::SelText() const {
  std::u16string t = Text();
  int start = SelStart(), length = SelLength();
  // A start past the text returns empty, and substr trims a length that runs past the end.
  if (start < 0 || start > static_cast<int>(t.size())) return {};
  return t.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

void TCustomEdit::SetSelText(std::u16string_view text) {
  std::u16string t(text);
  // The view is copied into a string so that the window gets a null-terminated buffer; TRUE makes
  // the replacement undoable.
  SendMessageW(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(t.c_str()));
}

// The range 0 to -1 selects the whole text.
void TCustomEdit::SelectAll() { SendMessageW(Handle(), EM_SETSEL, 0, -1); }
void TCustomEdit::ClearSelection() { SendMessageW(Handle(), WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { SendMessageW(Handle(), WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { SendMessageW(Handle(), WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { SendMessageW(Handle(), WM_PASTE, 0, 0); }
void TCustomEdit::Undo() { SendMessageW(Handle(), EM_UNDO, 0, 0); }
bool TCustomEdit::CanUndo() const { return handle_ && SendMessageW(handle_, EM_CANUNDO, 0, 0) != 0; }

// ---- TCustomMaskEdit -----------------------------------------------------------------------------

namespace {

// One position of a parsed mask; code 0 marks a literal, held in literal.
struct MaskSlot {
  char16_t code = 0;     // 0 for a literal
  char16_t literal = 0;
};

std::vector<MaskSlot> ParseMask(std::u16string_view mask) {
  std::vector<MaskSlot> out;
  for (size_t i = 0; i < mask.size(); ++i) {
    char16_t c = mask[i];
    // A backslash makes the next character a literal, so "\0" is a literal '0'. A trailing lone
    // backslash falls through and becomes a literal itself. For example, "(000)" parses to '('
    // literal, three digit slots, ')' literal.
    if (c == u'\\' && i + 1 < mask.size()) {
      out.push_back({0, mask[++i]});
    } else if (std::u16string_view(u"09LlAaCc").find(c) != std::u16string_view::npos) {
      out.push_back({c, 0});
    } else {
      out.push_back({0, c});
    }
  }
  return out;
}

// Every character from 0xC0 upward counts as a letter.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0; }
bool IsDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }

bool Allowed(char16_t code, char16_t c) {
  switch (code) {
    case u'0': return IsDigitChar(c);
    case u'9': return IsDigitChar(c) || c == u' ';
    case u'L': case u'l': return IsLetter(c);
    case u'A': case u'a': return IsLetter(c) || IsDigitChar(c);
    // 'C', 'c' and any unknown code accept every non-control character.
    default: return c >= u' ';
  }
}

// Lowercase codes and '9' may be left empty at the end of the text.
bool Optional(char16_t code) { return code == u'9' || code == u'l' || code == u'a' || code == u'c'; }

}  // namespace

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TCustomMaskEdit::SetEditMask(std::u16string_view mask) {
  edit_mask_ = std::u16string(mask);
  // A new mask sets MaxLength to its slot count ("(000)" gives 5). An empty mask leaves the
  // previous limit.
  if (!edit_mask_.empty()) SetMaxLength(static_cast<int>(ParseMask(edit_mask_).size()));
}

bool TCustomMaskEdit::FitsMask(std::u16string_view text) const {
  if (edit_mask_.empty()) return true;
  std::vector<MaskSlot> slots = ParseMask(edit_mask_);
  // Text longer than the mask never fits.
  if (text.size() > slots.size()) return false;
  for (size_t i = 0; i < slots.size(); ++i) {
    const MaskSlot& s = slots[i];
    if (i >= text.size()) {
      // Past the end of the text only optional codes pass; required codes and literals fail. So
      // "99" accepts "1" but "00" does not.
      if (s.code && !Optional(s.code)) return false;
      if (!s.code) return false;
      continue;
    }
    // Literals must match exactly; code slots go through Allowed.
    if (!s.code ? text[i] != s.literal : !Allowed(s.code, text[i])) return false;
  }
  return true;
}

void TCustomMaskEdit::KeyPress(char16_t& key) {
  TCustomEdit::KeyPress(key);
  // Control characters, an empty mask and a missing window all let the key through unfiltered.
  if (edit_mask_.empty() || key < u' ' || !HandleAllocated()) return;
  std::vector<MaskSlot> slots = ParseMask(edit_mask_);
  // The caret index is used directly as the slot index.
  size_t pos = static_cast<size_t>(SelStart());
  // Literals at the caret are typed for the user.
  std::u16string literals;
  while (pos < slots.size() && !slots[pos].code) literals.push_back(slots[pos++].literal);
  if (pos >= slots.size() || !Allowed(slots[pos].code, key)) {
    // Setting key to 0 swallows the keystroke; this happens past the last slot or when the
    // character does not fit.
    key = 0;
    return;
  }
  // The skipped literals are inserted before the key is handled, so the key lands in its code
  // slot. With "(000)" and the caret at 0, typing '5' inserts "(" and then "5".
  if (!literals.empty()) SetSelText(literals);
}

// ---- TCustomLabel -------------------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
  // Labels start opaque; SetTransparent clears this style.
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
}

UINT TCustomLabel::DrawTextFlags() const {
  UINT f = DT_EXPANDTABS;
  if (word_wrap_) f |= DT_WORDBREAK;
  else f |= DT_SINGLELINE;
  if (alignment_ == taCenter) f |= DT_CENTER;
  else if (alignment_ == taRightJustify) f |= DT_RIGHT;
  if (!show_accel_char_) f |= DT_NOPREFIX;
  // Vertical placement flags apply only to single-line text; wrapped text is placed in Paint by
  // measuring it.
  if (!word_wrap_) {
    if (layout_ == tlCenter) f |= DT_VCENTER;
    else if (layout_ == tlBottom) f |= DT_BOTTOM;
  }
  switch (ellipsis_) {
    case epPathEllipsis: f |= DT_PATH_ELLIPSIS; break;
    case epEndEllipsis: f |= DT_END_ELLIPSIS; break;
    case epWordEllipsis: f |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  return f;
}

void TCustomLabel::Paint() {
  TCanvas& canvas = Canvas();
  RECT r{0, 0, Width(), Height()};
  if (!transparent_) {
    canvas.Brush().SetColor(Color());
    canvas.FillRect(r);
  }
  canvas.Font().Assign(&Font());
  // A disabled label draws in the system gray text color.
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  // The canvas draws text on its brush unless the brush is clear: a transparent label shows
  // what lies behind it around the letters too.
  if (transparent_) canvas.Brush().SetStyle(bsClear);
  std::u16string text = Caption();
  if (text.empty()) return;
  UINT flags = DrawTextFlags();
  if (word_wrap_ && layout_ != tlTop) {
    // Multi-line text is placed by measuring it first.
    RECT m = r;
    canvas.DrawText(text, m, flags | DT_CALCRECT);
    int h = m.bottom - m.top;
    // With Height 50 and measured height 30, centered text moves down 10 and bottom text moves
    // down 20. Text taller than the label gets a negative offset, clamped to 0, so it starts at
    // the top.
    int offset = layout_ == tlCenter ? (Height() - h) / 2 : Height() - h;
    r.top += std::max(0, offset);
  }
  HDC dc = canvas.Handle();
  // The background mode is set to transparent only for this draw and then restored to its previous
  // value.
  int mode = SetBkMode(dc, TRANSPARENT);
  canvas.DrawText(text, r, flags);
  SetBkMode(dc, mode);
}

void TCustomLabel::AdjustBounds() {
  // The label is not resized while loading or when AutoSize is off.
  if (!auto_size_ || Loading()) return;
  // A memory DC compatible with the screen is used only to measure the text with the label's font.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font().Handle());
  // An empty caption still measures one line of the font.
  const std::u16string text = Caption().empty() ? std::u16string(1, u' ') : std::u16string(Caption());
  // A wrapping label measures at its current width. Otherwise the width is 0 and DT_CALCRECT
  // widens r to the text.
  RECT r{0, 0, word_wrap_ ? Width() : 0, 0};
  // Placement and ellipsis flags are removed so the measurement covers the full text.
  DrawTextW(dc, text, &r, (DrawTextFlags() & ~(DT_VCENTER | DT_BOTTOM | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) | DT_CALCRECT);
  SelectObject(dc, old);
  DeleteDC(dc);
  int w = word_wrap_ ? Width() : r.right;
  int left = Left();
  // A right-justified single-line label keeps its right edge: Left 10 and Width 100 resized to 60
  // give Left 50.
  if (!word_wrap_ && alignment_ == taRightJustify) left = Left() + Width() - w;
  SetBounds(left, Top(), w, r.bottom);
}

void TCustomLabel::SetText(std::u16string_view text) {
  TGraphicControl::SetText(text);
  // The label is resized first so that the repaint covers the new bounds.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::WndProc(TMessage& msg) {
  TGraphicControl::WndProc(msg);
  // The label is re-measured after the base class has applied the new font.
  if (msg.Msg == CM_FONTCHANGED || msg.Msg == CM_PARENTFONTCHANGED) AdjustBounds();
}

void TCustomLabel::SetAutoSize(bool on) {
  auto_size_ = on;
  AdjustBounds();
}
void TCustomLabel::SetWordWrap(bool on) {
  word_wrap_ = on;
  AdjustBounds();
  Invalidate();
}
void TCustomLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}
void TCustomLabel::SetLayout(TTextLayout layout) {
  layout_ = layout;
  Invalidate();
}
void TCustomLabel::SetShowAccelChar(bool on) {
  show_accel_char_ = on;
  AdjustBounds();
  Invalidate();
}
void TCustomLabel::SetTransparent(bool on) {
  transparent_ = on;
  TControlStyle style = ControlStyle();
  // Dropping csOpaque makes whatever lies behind the label get painted.
  SetControlStyle(on ? style - TControlStyle{csOpaque} : style + TControlStyle{csOpaque});
  Invalidate();
}
void TCustomLabel::SetEllipsisPosition(TEllipsisPosition e) {
  ellipsis_ = e;
  Invalidate();
}

}  // namespace wt
