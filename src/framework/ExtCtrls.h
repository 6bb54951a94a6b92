#pragma once
// TPanel (a container with bevels, a border width and a caption) and TSpeedButton (a windowless
// flat button that can stay down in a group).

#include "framework/GraphicControl.h"
#include "framework/StdCtrls.h"
#include "framework/WinControl.h"

namespace wt {

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle : std::uint8_t { bsNoneBorder, bsSingleBorder };

class TCustomPanel : public TWinControl {
 public:
  explicit TCustomPanel(TComponent* owner);

  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut cut);
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut cut);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int width);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool ShowCaption() const { return show_caption_; }
  void SetShowCaption(bool on);
  // The pixels taken by the bevels and the border at each edge.
  int FrameSize() const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void PaintWindow(HDC dc) override;
  void AlignControls(RECT& rect) override;
  void WndProc(TMessage& msg) override;

 private:
  TBevelCut bevel_inner_ = bvNone;
  TBevelCut bevel_outer_ = bvRaised;
  int bevel_width_ = 1;
  TBorderStyle border_style_ = bsNoneBorder;
  TAlignment alignment_ = taCenter;
  bool show_caption_ = true;
};

class TPanel : public TCustomPanel {
 public:
  using TCustomPanel::TCustomPanel;
};

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner);

  bool Flat() const { return flat_; }
  void SetFlat(bool on);
  bool Down() const { return down_; }
  void SetDown(bool on);
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int index) { group_index_ = index; }
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool on) { allow_all_up_ = on; }
  HICON Glyph() const { return glyph_; }
  void SetGlyph(HICON icon);  // the caller keeps the icon alive

  void Click() override;
  // Hot (pointer over it) and pressed (held) states, for painting and for tests.
  bool Hot() const { return MouseInControl(); }
  bool Pressed() const { return pressed_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void WndProc(TMessage& msg) override;

 private:
  bool flat_ = false;
  bool down_ = false;
  bool pressed_ = false;
  bool tracking_ = false;
  int group_index_ = 0;
  bool allow_all_up_ = false;
  HICON glyph_ = nullptr;
};

}  // namespace wt
