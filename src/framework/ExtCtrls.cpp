/*
 * Implements the panel and the speed button. TCustomPanel paints, from the outside in, a fill, an
 * optional single border, an outer bevel, a gap of the border width, an inner bevel and then its
 * caption. FrameSize uses the same sizes to shrink the area its child controls are aligned in, so
 * setters that change the frame both realign and repaint. TSpeedButton has no window of its own:
 * its mouse handlers track a press that counts only when released over the button. Buttons on one
 * parent with the same nonzero group index form a group, and putting one down lets the others up.
 */
#include "framework/ExtCtrls.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/user/ControlSupport.h"

namespace wt {

// ---- TCustomPanel ---------------------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csOpaque});
  // The panel starts at 185 by 41 pixels in the button face colour.
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // Child windows are clipped out of the panel's painting, so the fill does not draw over them.
  p.Style |= WS_CLIPCHILDREN;
}

int TCustomPanel::FrameSize() const {
  // Example: a single border, raised outer and lowered inner bevels of width 2, and a border width
  // of 3 give 1 + 2 + 2 + 3 = 8.
  int n = border_style_ == bsSingleBorder ? 1 : 0;
  if (bevel_outer_ != bvNone) n += bevel_width_;
  if (bevel_inner_ != bvNone) n += bevel_width_;
  return n + BorderWidth();
}

void TCustomPanel::AlignControls(RECT& rect) {
  // With the example above, the align area shrinks by a further 5 pixels on each side.
  int bevels = FrameSize() - BorderWidth();  // Realign has taken the border width off already
  InflateRect(&rect, -bevels, -bevels);
  TWinControl::AlignControls(rect);
}

namespace {

// A bevel: light on the top and left of a raised edge, dark on the bottom and right; the other
// way round for a lowered one. Flat colours: white and the button shadow.
void Bevel(HDC dc, RECT& r, TBevelCut cut, int width) {
  if (cut == bvNone) return;
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  // A lowered cut swaps the two colours, and bvSpace takes up its width but draws nothing.
  if (cut == bvLowered) std::swap(light, dark);
  // Each pass draws a one-pixel ring and moves r inward, so on return r is the area inside the
  // bevel, which the caller uses for the next layer.
  for (int i = 0; i < width; ++i) {
    if (cut != bvSpace) {
      HorizontalLine(dc, r.left, r.right, r.top, light);
      VerticalLine(dc, r.left, r.top, r.bottom, light);
      // The bottom and right lines sit one pixel inside the rectangle's exclusive limits.
      HorizontalLine(dc, r.left, r.right, r.bottom - 1, dark);
      VerticalLine(dc, r.right - 1, r.top, r.bottom, dark);
    }
    InflateRect(&r, -1, -1);
  }
}

}  // namespace

void TCustomPanel::PaintWindow(HDC dc) {
  RECT r = ClientRect();
  FillSolid(dc, r, ColorToRGB(Color()));
  if (border_style_ == bsSingleBorder) {
    FrameSolid(dc, r, GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  Bevel(dc, r, bevel_outer_, bevel_width_);
  // The border width is a blank gap between the outer and inner bevels.
  InflateRect(&r, -BorderWidth(), -BorderWidth());
  Bevel(dc, r, bevel_inner_, bevel_width_);
  std::u16string text = Caption();
  // The caption goes into the area inside the inner bevel, less 2 pixels at left and right. It is
  // drawn on one line, centred vertically, and cut with an ellipsis when too long.
  if (!show_caption_ || text.empty()) return;
  HGDIOBJ old = SelectObject(dc, Font().Handle());
  SetBkMode(dc, TRANSPARENT);
  // A disabled panel draws its caption in the system grey text colour.
  SetTextColor(dc, Enabled() ? ColorToRGB(Font().Color()) : GetSysColor(COLOR_GRAYTEXT));
  UINT align = alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
  RECT t = r;
  InflateRect(&t, -2, 0);
  DrawTextW(dc, text, &t, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align);
  SelectObject(dc, old);
}

void TCustomPanel::WndProc(TMessage& msg) {
  TWinControl::WndProc(msg);
  // The base handles the message first; a caption change then only needs a repaint.
  if (msg.Msg == CM_TEXTCHANGED) Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut cut) {
  bevel_inner_ = cut;
  // Bevel and border changes alter FrameSize, so the children are realigned before the repaint.
  Realign();
  Invalidate();
}
void TCustomPanel::SetBevelOuter(TBevelCut cut) {
  bevel_outer_ = cut;
  Realign();
  Invalidate();
}
void TCustomPanel::SetBevelWidth(int width) {
  // Widths below 1 are raised to 1.
  bevel_width_ = std::max(1, width);
  Realign();
  Invalidate();
}
void TCustomPanel::SetBorderStyle(TBorderStyle style) {
  border_style_ = style;
  Realign();
  Invalidate();
}
void TCustomPanel::SetAlignment(TAlignment a) {
  // Alignment and caption visibility affect only painting, so no realign is needed.
  alignment_ = a;
  Invalidate();
}
void TCustomPanel::SetShowCaption(bool on) {
  show_caption_ = on;
  Invalidate();
}

// ---- TSpeedButton --------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  // The button decides about its click itself (released on it, group handling first).
  SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
  SetBounds(0, 0, 23, 22);
  SetParentColor(true);
}

void TSpeedButton::SetFlat(bool on) {
  flat_ = on;
  Invalidate();
}

void TSpeedButton::SetDown(bool on) {
  // A button in group 0 is never down, so setting it down is ignored.
  if (group_index_ == 0) on = false;  // only grouped buttons stay down
  if (down_ == on) return;
  // Without AllowAllUp, a button may go up only while another button of its group on the same
  // parent is down; otherwise the call is ignored.
  if (!on && !allow_all_up_) {
    // The last button down in a group stays down unless the group allows all up.
    bool other = false;
    if (Parent())
      for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); b && b != this && b->group_index_ == group_index_ && b->down_)
          other = true;
    if (!other) return;
  }
  down_ = on;
  // Putting a button down releases every other down button with the same group index among the
  // parent's controls. Their fields are set directly, so their own SetDown rules are skipped.
  if (on && Parent()) {
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); b && b != this && b->group_index_ == group_index_ && b->down_) {
        b->down_ = false;
        b->Invalidate();
      }
  }
  Invalidate();
}

void TSpeedButton::SetGlyph(HICON icon) {
  glyph_ = icon;
  Invalidate();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  // Only the left button starts a press, and only while the button is enabled. pressed_ is the
  // drawn sunk state, and tracking_ marks a press in progress.
  if (button != mbLeft || !Enabled()) return;
  pressed_ = true;
  tracking_ = true;
  Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!tracking_) return;
  // While tracking, moving off the button pops it up and moving back sinks it again, with a
  // repaint only on a change.
  bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
  if (inside != pressed_) {
    pressed_ = inside;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (button != mbLeft || !tracking_) return;
  tracking_ = false;
  // The click counts only if the pointer was over the button at release; releasing outside cancels
  // it.
  bool clicked = pressed_;
  pressed_ = false;
  Invalidate();
  if (clicked) {
    // A grouped button that is down and allows all up goes up; otherwise it goes down, which
    // SetDown ignores when it is already down. The group state is settled before Click runs.
    if (group_index_ != 0) SetDown(!down_ || !allow_all_up_ ? true : false);
    Click();
  }
}

void TSpeedButton::WndProc(TMessage& msg) {
  TGraphicControl::WndProc(msg);
  // Hot state, enabled state and caption all change the button's look, so these notifications
  // repaint it.
  if (msg.Msg == CM_MOUSEENTER || msg.Msg == CM_MOUSELEAVE || msg.Msg == CM_ENABLEDCHANGED || msg.Msg == CM_TEXTCHANGED)
    Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas& canvas = Canvas();
  HDC dc = canvas.Handle();
  // Nothing is painted without a device context.
  if (!dc) return;
  RECT r{0, 0, Width(), Height()};
  bool sunk = pressed_ || down_;
  bool hot = MouseInControl() && Enabled();
  COLORREF face = ColorToRGB(Color()), border = 0;
  // A flat button shows its frame only when hot or sunk; a button that is not flat always shows
  // it.
  bool framed = !flat_ || hot || sunk;
  // The face and border colours are chosen in this order of priority: disabled, sunk, hot, then
  // the plain look of a button that is not flat. A flat button at rest keeps its own colour, and
  // so does a disabled flat one.
  if (!Enabled()) {
    if (!flat_) face = flat::kDisabledFace;
    border = flat::kDisabledBorder;
  } else if (sunk) {
    face = flat::kPressedFace;
    border = flat::kPressedBorder;
  } else if (hot) {
    face = flat::kHotFace;
    border = flat::kHotBorder;
  } else if (!flat_) {
    face = flat::kButtonFace;
    border = flat::kButtonBorder;
  }
  FillSolid(dc, r, face);
  if (framed) FrameSolid(dc, r, border);
  int x = 0;
  std::u16string text = Caption();
  if (glyph_) {
    SIZE size{};
    GetIconSize(glyph_, &size);
    // Example: on a 23-pixel button, a 16-pixel icon without a caption is drawn at x = 3; with a
    // caption it sits at x = 4 and the text starts at 24.
    x = text.empty() ? (Width() - size.cx) / 2 : 4;
    DrawIconEx(dc, x, (Height() - size.cy) / 2, glyph_, 0, 0, 0, nullptr, DI_NORMAL);
    x += size.cx + 4;
  }
  if (!text.empty()) {
    HGDIOBJ old = SelectObject(dc, Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Enabled() ? ColorToRGB(Font().Color()) : flat::kDisabledText);
    // Without a glyph the text is centred between 2 and Width - 2; after a glyph it is
    // left-aligned from x.
    RECT t{x ? x : 2, 0, Width() - 2, Height()};
    DrawTextW(dc, text, &t, DT_SINGLELINE | DT_VCENTER | (x ? DT_LEFT : DT_CENTER) | DT_END_ELLIPSIS);
    SelectObject(dc, old);
  }
}

}  // namespace wt
