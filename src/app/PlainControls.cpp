/*
 * Wraps the platform's standard "button" and "edit" windows in framework controls. A TPanel
 * re-sends child notifications to the child as kReflectBase plus the message. Buttons and check
 * boxes then turn a reflected BN_CLICKED into Click, and edits answer a reflected colour request
 * with their own brush. TDirectoryEdit builds on TPanel, so its read-only edit and browse button
 * get those reflections.
 */
#include "app/PlainControls.h"

#include "framework/Color.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/FolderChooser.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/DialogManager.h"
#include "platform/user/StandardControls.h"
#include "platform/user/User.h"

namespace wt::plain {

namespace {

// These are the notifications a child window sends its parent that TPanel passes back to the
// child.
bool IsReflected(UINT msg) {
  return msg == WM_COMMAND || msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN;
}

// The child control whose window sent a notification, nullptr for windows of others.
TWinControl* Sender(const TMessage& msg) {
  // For these messages LParam holds the sending child's window. Windows without a framework
  // control give nullptr and are left to the default handling.
  HWND child = reinterpret_cast<HWND>(msg.LParam);
  return child ? TWinControl::FindControl(child) : nullptr;
}

constexpr int kBrowseButtonWidth = 21;

}  // namespace

// ---- TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle().Include(csAcceptsControls));
  SetColor(clBtnFace);
  SetParentColor(true);
}

void TPanel::WndProc(TMessage& msg) {
  if (IsReflected(msg.Msg)) {
    // The panel's own notifications are not reflected to itself.
    if (TWinControl* child = Sender(msg); child && child != this) {
      TMessage reflected{kReflectBase + msg.Msg, msg.WParam, msg.LParam, 0};
      child->WindowProc()(reflected);
      // A reflected WM_COMMAND counts as handled. A colour message counts only if the child
      // returned a brush; a zero Result falls through to default painting.
      if (msg.Msg == WM_COMMAND || reflected.Result) {
        msg.Result = reflected.Result;
        return;
      }
    }
  }
  TWinControl::WndProc(msg);
}

// ---- TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {}

void TLabel::Paint() {
  TCanvas& c = Canvas();
  c.Font().Assign(&Font());
  c.Brush().SetStyle(bsClear);
  if (HDC dc = c.Handle()) SetBkMode(dc, TRANSPARENT);
  RECT r = ClientRect();
  UINT format = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE;
  // With path ellipsis, a long path loses its middle; otherwise its end is cut.
  format |= path_ellipsis_ ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS;
  // Only the canvas font's copy turns grey, so Font keeps its colour for when the label is enabled
  // again.
  if (!Enabled()) c.Font().SetColor(clGrayText);
  c.DrawText(Caption(), r, format);
}

// ---- TButton

// Clicks come from the platform's button (BN_CLICKED), not from the framework's mouse handling.
TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle().Exclude(csClickEvents));
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::SetWordWrap(bool on) {
  if (on == word_wrap_) return;
  word_wrap_ = on;
  // The multiline style is fixed when the window is created, so an existing window must be
  // rebuilt.
  if (HandleAllocated()) RecreateWnd();
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  RegisterStandardControls();  // cheap when done already
  CreateSubClass(params, u"button");
  params.Style |= BS_PUSHBUTTON;
  if (word_wrap_) params.Style |= BS_MULTILINE;
}

void TButton::WndProc(TMessage& msg) {
  if (msg.Msg == kReflectBase + WM_COMMAND) {
    // Other reflected commands are swallowed, not passed on.
    if (HIWORD(msg.WParam) == BN_CLICKED) Click();
    return;
  }
  TWinControl::WndProc(msg);
}

// ---- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle().Exclude(csClickEvents));
  SetTabStop(true);
  SetBounds(0, 0, 97, 17);
}

bool TCheckBox::Checked() const {
  // BS_AUTOCHECKBOX toggles the window itself, so while a window exists its state is
  // authoritative. checked_ only stands in when there is none.
  if (handle_) return SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
  return checked_;
}

void TCheckBox::SetChecked(bool on) {
  // Setting the current state again neither updates anything nor runs OnClick.
  if (on == Checked()) return;
  checked_ = on;
  if (handle_) SendMessageW(handle_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  Click();
}

void TCheckBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  RegisterStandardControls();  // cheap when done already
  CreateSubClass(params, u"button");
  params.Style |= BS_AUTOCHECKBOX;
}

// A newly created window starts from the state kept in checked_, e.g. one set before the handle
// existed.
void TCheckBox::CreateHandleDone() { SendMessageW(handle_, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0); }

void TCheckBox::WndProc(TMessage& msg) {
  if (msg.Msg == kReflectBase + WM_COMMAND) {
    if (HIWORD(msg.WParam) == BN_CLICKED) {
      checked_ = Checked();
      Click();
    }
    return;
  }
  // The state is saved before the window goes, so a recreated window or a later Checked keeps it.
  if (msg.Msg == WM_DESTROY && handle_) checked_ = Checked();
  TWinControl::WndProc(msg);
}

// ---- TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

void TEdit::SetMaxLength(int characters) {
  max_length_ = characters;
  // The limit is also kept in max_length_ so CreateHandleDone can apply it to a recreated window.
  if (handle_) SendMessageW(handle_, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

void TEdit::SetReadOnly(bool on) {
  read_only_ = on;
  if (handle_) SendMessageW(handle_, EM_SETREADONLY, on ? TRUE : FALSE, 0);
}

void TEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  RegisterStandardControls();  // cheap when done already
  CreateSubClass(params, u"edit");
  params.Style |= ES_AUTOHSCROLL | ES_LEFT;
  if (read_only_) params.Style |= ES_READONLY;
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateHandleDone() {
  // Only a positive limit is sent; 0 leaves the edit window's own default.
  if (max_length_ > 0) SendMessageW(handle_, EM_LIMITTEXT, static_cast<WPARAM>(max_length_), 0);
}

void TEdit::WndProc(TMessage& msg) {
  if (msg.Msg == kReflectBase + WM_CTLCOLOREDIT || msg.Msg == kReflectBase + WM_CTLCOLORSTATIC) {
    // The edit paints in the control's own colours (read-only edits ask as static controls).
    HDC dc = reinterpret_cast<HDC>(msg.WParam);
    COLORREF back = ColorToRGB(Color());
    SetTextColor(dc, ColorToRGB(Enabled() ? Font().Color() : clGrayText));
    SetBkColor(dc, back);
    // A brush is made only on the first request or after Color changed. Otherwise the cached one
    // is returned each time.
    if (!brush_ || brush_color_ != back) {
      if (brush_) DeleteObject(brush_);
      brush_ = CreateSolidBrush(back);
      brush_color_ = back;
    }
    msg.Result = reinterpret_cast<LRESULT>(brush_);
    return;
  }
  // The brush is freed only after the last message's default handling, when the window is gone.
  if (msg.Msg == WM_NCDESTROY && brush_) {
    TWinControl::WndProc(msg);
    DeleteObject(brush_);
    brush_ = nullptr;
    return;
  }
  TWinControl::WndProc(msg);
}

// ---- TDirectoryEdit

TDirectoryEdit::TDirectoryEdit(TComponent* owner) : TPanel(owner) {
  SetParentColor(true);
  edit_ = new TEdit(this);
  edit_->SetParent(this);
  edit_->SetReadOnly(true);
  edit_->SetParentColor(true);
  button_ = new TButton(this);
  button_->SetParent(this);
  button_->SetCaption(u"...");
  button_->SetTabStop(false);
  button_->OnClick = [this](TObject*) { Browse(); };
  SetTabStop(false);
  SetBounds(0, 0, 208, 21);
  Layout();
}

const std::u16string& TDirectoryEdit::Text() const { return edit_->Text(); }

void TDirectoryEdit::SetText(std::u16string_view text) { edit_->SetText(text); }

void TDirectoryEdit::Browse() {
  // The chooser is owned by the top-level window, or by none before this control has a handle.
  HWND owner = HandleAllocated() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  FolderRequest request;
  request.folder = Text();
  // The chooser opens at the current folder; the text changes only when the user accepts a folder.
  if (RunFolderChooser(owner, &request)) SetText(request.folder);
}

void TDirectoryEdit::Resize() {
  TPanel::Resize();
  Layout();
}

void TDirectoryEdit::Layout() {
  // The button is 21 pixels wide, or the whole width if narrower. At width 208 the edit covers
  // 0–187 and the button 187–208.
  int button = std::min(kBrowseButtonWidth, Width());
  edit_->SetBounds(0, 0, Width() - button, Height());
  button_->SetBounds(Width() - button, 0, button, Height());
}

}  // namespace wt::plain
