#pragma once
// Plain controls for the main window, kept here until the framework's own standard controls
// (TButton, TCheckBox, TEdit, TLabel, TPanel) are complete; then the window switches to those and
// this file goes. The names live in wt::plain so
// they never collide with the framework's.
//
// Each control is a framework control over the platform's standard window class ("button",
// "edit") or a windowless label. Containers (TPanel, TDirectoryEdit) hand the notifications
// their children's windows send them (WM_COMMAND, WM_CTLCOLOR*) back to the child control, so a
// button reports its own clicks and an edit paints in its own Color and Font.Color.

#include <string>

#include "framework/GraphicControl.h"
#include "framework/WinControl.h"

namespace wt::plain {

// A notification reflected back to the control whose window sent it: WParam and LParam as the
// platform sent them to the parent; Msg is kReflectBase + the original message.
inline constexpr UINT kReflectBase = 0xBC00;

// A control container that reflects its children's notifications.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);

 protected:
  void WndProc(TMessage& msg) override;
};

// Text drawn in Font and Font.Color on the parent's background; no window of its own.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  // Long texts (paths) lose their middle instead of their end.
  void SetPathEllipsis(bool on) { path_ellipsis_ = on; }

 protected:
  void Paint() override;

 private:
  bool path_ellipsis_ = false;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  // The caption wraps onto several lines when it does not fit.
  void SetWordWrap(bool on);

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& msg) override;

 private:
  bool word_wrap_ = false;
};

// A check box; OnClick runs when the user toggles it and when SetChecked changes the state.
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);
  bool Checked() const;
  void SetChecked(bool on);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& msg) override;

 private:
  bool checked_ = false;
};

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);
  void SetMaxLength(int characters);
  void SetReadOnly(bool on);
  bool ReadOnly() const { return read_only_; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void WndProc(TMessage& msg) override;

 private:
  int max_length_ = 0;
  bool read_only_ = false;
  HBRUSH brush_ = nullptr;
  COLORREF brush_color_ = 0;
};

// A folder field: a read-only edit with a browse button at its right end that opens the folder
// chooser. Its Text is the folder.
class TDirectoryEdit : public TPanel {
 public:
  explicit TDirectoryEdit(TComponent* owner);
  const std::u16string& Text() const override;
  void SetText(std::u16string_view text) override;
  void SetMaxLength(int characters) { edit_->SetMaxLength(characters); }
  TEdit* Edit() const { return edit_; }
  TButton* BrowseButton() const { return button_; }
  // Shows the folder chooser and takes its answer (what the browse button does).
  void Browse();

 protected:
  void Resize() override;

 private:
  void Layout();
  TEdit* edit_;
  TButton* button_;
};

}  // namespace wt::plain
