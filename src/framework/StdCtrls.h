#pragma once
// The standard controls as framework components: TButton, TCheckBox, TEdit (and the mask edit
// base TCustomMaskEdit) on the platform's "button" and "edit" classes, and the windowless
// TLabel. Clicks and changes come back from the platform as WM_COMMAND notifications to the
// parent window, whose control hands them to the sending control as CN_COMMAND.

#include <string>

#include "framework/GraphicControl.h"
#include "framework/WinControl.h"

namespace wt {

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
enum TEllipsisPosition : std::uint8_t { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };

class TButtonControl : public TWinControl {
 public:
  explicit TButtonControl(TComponent* owner);

 protected:
  void WndProc(TMessage& msg) override;
  // BN_CLICKED arrived.
  virtual void Clicked() { Click(); }
};

class TButton : public TButtonControl {
 public:
  explicit TButton(TComponent* owner);

  bool Default() const { return default_; }
  void SetDefault(bool on);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }
  int ModalResult() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);

  void Click() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& msg) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  bool word_wrap_ = false;
  int modal_result_ = 0;
};

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TButtonControl {
 public:
  explicit TCustomCheckBox(TComponent* owner);

  TCheckBoxState State() const { return state_; }
  // Changing the state (by the user or in code) calls OnClick, as users of the class expect.
  void SetState(TCheckBoxState state);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool on) { SetState(on ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool on) { allow_grayed_ = on; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void Clicked() override;
  // Unchecked -> checked -> grayed (when allowed) -> unchecked.
  virtual void Toggle();

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allow_grayed_ = false;
  bool word_wrap_ = false;
  TAlignment alignment_ = taRightJustify;  // the text to the right of the box
};

class TCheckBox : public TCustomCheckBox {
 public:
  using TCustomCheckBox::TCustomCheckBox;
};

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);

  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool on);
  char16_t PasswordChar() const { return password_char_; }
  void SetPasswordChar(char16_t c);
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool on) { auto_select_ = on; }
  bool Modified() const;
  void SetModified(bool on);

  int SelStart() const;
  void SetSelStart(int start);
  int SelLength() const;
  void SetSelLength(int length);
  std::u16string SelText() const;
  void SetSelText(std::u16string_view text);
  void SelectAll();
  void Clear() { SetText(u""); }
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();
  bool CanUndo() const;

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& msg) override;
  virtual void Change() { OnChange(this); }
  void DoEnter() override;

 private:
  int max_length_ = 0;
  bool read_only_ = false;
  char16_t password_char_ = 0;
  bool auto_select_ = true;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
};

// The base of edits with an input mask. A mask is a run of position codes: "0" a digit, "9" a
// digit or space, "L" a letter, "l" a letter or nothing, "A" a letter or digit, "a" the same or
// nothing, "C" any character, "c" any or nothing; "\" quotes the next character; any other
// character is a literal typed for the user. Typed characters that do not fit their position are
// refused. An empty mask accepts anything.
class TCustomMaskEdit : public TCustomEdit {
 public:
  explicit TCustomMaskEdit(TComponent* owner);

  const std::u16string& EditMask() const { return edit_mask_; }
  void SetEditMask(std::u16string_view mask);
  bool IsMasked() const { return !edit_mask_.empty(); }
  // Whether a text fits the mask (every required position filled, every character allowed).
  bool FitsMask(std::u16string_view text) const;

 protected:
  void KeyPress(char16_t& key) override;

 private:
  std::u16string edit_mask_;
};

class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* owner);

  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool ShowAccelChar() const { return show_accel_char_; }
  void SetShowAccelChar(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  TEllipsisPosition EllipsisPosition() const { return ellipsis_; }
  void SetEllipsisPosition(TEllipsisPosition e);
  TWinControl* FocusControl() const { return focus_control_.Get(); }
  void SetFocusControl(TWinControl* control) { focus_control_ = control; }

  void SetText(std::u16string_view text) override;
  // The DrawText flags the label paints with (exposed for the skinned label).
  UINT DrawTextFlags() const;
  // Resizes the label to its text when AutoSize is on.
  void AdjustBounds();

 protected:
  void Paint() override;
  void WndProc(TMessage& msg) override;

 private:
  bool auto_size_ = true;
  bool word_wrap_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool show_accel_char_ = true;
  bool transparent_ = false;
  TEllipsisPosition ellipsis_ = epNone;
  ComponentRef<TWinControl> focus_control_{this};
};

class TLabel : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;
};

}  // namespace wt
