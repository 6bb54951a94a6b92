#pragma once
// The skinned mask edit and the combo edit built on it: a one-line edit with a small button at
// its right edge (TsEditButton, section "SPEEDBUTTON_SMALL", a glyph of three frames: normal,
// hot, pressed). While the edit is not worked in (not focused, mouse and button elsewhere) the
// whole control shows from its cached image, text drawn in the skin's colours; otherwise the
// platform paints the text area and the skin the frame.
//
//   +------------------------------+--+
//   | text area (client less the   |[]|   button: glyph width + 2 wide (18 with the program's
//   | button, the edit's margin)   |  |   glyphs), at the client's right edge
//   +------------------------------+--+
//
// Printed into a context (WM_PRINT), the edits give their image whole, text drawn by the skin,
// and the combo edit its button's image at its place.

#include <memory>

#include "framework/StdCtrls.h"
#include "skin/common/CommonData.h"
#include "skin/controls/BoundLabel.h"
#include "skin/controls/EditButton.h"
#include "skin/controls/EditImage.h"
#include "skin/paint/primitives/DisabledLook.h"

namespace wt {

class TsMaskEdit : public TCustomMaskEdit {
 public:
  TsMaskEdit(TComponent* owner, int kind = 3);
  ~TsMaskEdit() override;

  TsCtrlSkinData& SkinData() { return *skin_data_; }
  // A caption label beside the edit that follows it (moved, shown, enabled with it).
  TsBoundLabel& BoundLabel() { return *bound_label_; }
  TsDisabledKind DisabledKind() const { return disabled_kind_; }
  void SetDisabledKind(TsDisabledKind kind);
  // The text margin of the image: 3 with the sunken border.
  int Margin() const { return 3; }

  // Builds the cached image.
  virtual void PrepareEditCache();
  // Whether the control is worked in: focused or under the mouse.
  virtual bool Active() const;
  void RepaintSkin();

 protected:
  // The mask edit's own handling; WndProc adds the bound label's following.
  void MaskWndProc(TMessage& msg);
  void WndProc(TMessage& msg) override;
  void CreateHandleDone() override;
  void BoundsChanged() override;
  virtual RECT TextArea() const;
  virtual UINT TextFlags() const;
  // The text the image shows (the text itself; the directory edit shortens a long path).
  virtual std::u16string ImageText() const { return Text(); }
  bool Skinned() const;

  std::unique_ptr<TsCtrlSkinData> skin_data_;
  std::unique_ptr<TsBoundLabel> bound_label_;
  TsDisabledKind disabled_kind_ = dkBlended;
  EditColors colors_;
};

class TsCustomComboEdit : public TsMaskEdit {
 public:
  TsCustomComboEdit(TComponent* owner, int kind = 138);

  TsEditButton* Button() const { return button_; }
  bool ShowButton() const { return show_button_; }
  void SetShowButton(bool on);
  int ButtonWidth() const;  // glyph width + 2; 0 while hidden
  // Where the button's glyph comes from; call GlyphModeChanged after changing it.
  TsGlyphMode GlyphMode;
  void GlyphModeChanged();
  // The shortcut that works like a click on the button: key code in the low byte, 0x8000 for
  // Alt, 0x4000 Ctrl, 0x2000 Shift (32808: Alt + Down).
  int ClickKey = 32808;
  bool DirectInput() const { return direct_input_; }
  void SetDirectInput(bool on);
  bool ComboReadOnly() const { return read_only_; }
  void SetComboReadOnly(bool on);
  int GlyphIndex() const { return glyph_index_; }

  // What a click on the button does: OnButtonClick, then the class's own action.
  void ButtonClick();
  bool Active() const override;

  TNotifyEvent OnButtonClick;

 protected:
  void WndProc(TMessage& msg) override;
  void CreateHandleDone() override;
  RECT TextArea() const override;
  virtual void ButtonAction() {}
  int glyph_index_ = -1;

 private:
  void PlaceButton();
  void UpdateReadOnly();
  // Puts the button's image at its place in the window (over the edit's image).
  void ShowButtonImage(HDC window_dc);
  TsEditButton* button_;
  bool show_button_ = true;
  bool direct_input_ = true;
  bool read_only_ = false;
};

}  // namespace wt
