#pragma once
// TControl: anything shown inside a form. It has a parent (a windowed control), bounds in the
// parent's client coordinates, alignment and anchors, visibility, enabled state, text, font and
// colour (optionally taken from the parent), hint, cursor and popup menu, and a replaceable
// message handler: WindowProc starts as WndProc, can be replaced by a handler that passes on to
// the previous one (subclassing), and Perform sends a message through it.
//
// Windowed controls (TWinControl) own a platform window; windowless ones (TGraphicControl) are
// painted by their parent.

#include <string>

#include "framework/Color.h"
#include "framework/Component.h"
#include "framework/Event.h"
#include "framework/GraphicsObject.h"
#include "framework/Messages.h"
#include "platform/gdi/GdiTypes.h"

namespace wt {

class TWinControl;
class TCustomForm;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = Set<TAnchorKind>;

enum TControlStyleItem : std::uint8_t {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents,
  csNeedsBorderPaint, csParentBackground,
};
using TControlStyle = Set<TControlStyleItem>;

enum TControlStateItem : std::uint8_t {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
  csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking,
};
using TControlState = Set<TControlStateItem>;

enum TBiDiMode : std::uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// Cursor shapes: 0 is the default; negative values are the standard shapes.
using TCursor = int;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                         crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                         crUpArrow = -10, crHourGlass = -11, crNo = -18, crHandPoint = -21,
                         crSizeAll = -22;

using TMouseEvent = Event<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = Event<TObject*, TShiftState, int, int>;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // ---- The tree
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // The form the control is on (the control itself for a form), nullptr when none.
  TCustomForm* ParentForm() const;

  // ---- Bounds, in the parent's client coordinates
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
  void SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }
  // (0, 0, client width, client height).
  virtual RECT ClientRect() const;
  int ClientWidth() const { return ClientRect().right; }
  int ClientHeight() const { return ClientRect().bottom; }
  void SetClientSize(int width, int height);
  void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
  void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
  // The client area's origin relative to the control's top-left (non-zero for framed windows).
  virtual POINT ClientOrigin() const;
  POINT ClientToScreen(POINT p) const;
  POINT ScreenToClient(POINT p) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  // ---- State
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible with every parent visible (and, for windowed controls, shown on the screen).
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  const std::u16string& Caption() const { return Text(); }
  void SetCaption(std::u16string_view text) { SetText(text); }
  virtual const std::u16string& Text() const { return text_; }
  virtual void SetText(std::u16string_view text);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool on);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool on);
  TBiDiMode BiDiMode() const { return bidi_mode_; }
  void SetBiDiMode(TBiDiMode mode) { bidi_mode_ = mode; }
  bool UseRightToLeftReading() const { return bidi_mode_ != bdLeftToRight; }

  const std::u16string& Hint() const { return hint_; }
  void SetHint(std::u16string_view hint) { hint_ = hint; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool on) { show_hint_ = on; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // The popup menu is any component (the menu classes live elsewhere); cleared when freed.
  TComponent* PopupMenu() const { return popup_menu_.Get(); }
  void SetPopupMenu(TComponent* menu) { popup_menu_ = menu; }

  TControlStyle ControlStyle() const { return control_style_; }
  void SetControlStyle(TControlStyle style) { control_style_ = style; }
  TControlState ControlState() const { return control_state_; }
  void SetControlState(TControlState state) { control_state_ = state; }

  // ---- Messages
  const TWndMethod& WindowProc() const { return window_proc_; }
  // Replaces the handler; keep the previous one (WindowProc()) and call it for what is not yours.
  void SetWindowProc(TWndMethod proc);
  // Puts WndProc back as the handler.
  void RestoreWindowProc();
  LRESULT Perform(UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);

  // ---- Painting
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }

  void BringToFront();
  void SendToBack();

  // ---- Events
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;

  // True while the mouse is over the control (between CM_MOUSEENTER and CM_MOUSELEAVE).
  bool MouseInControl() const { return mouse_in_control_; }

  virtual void Click();

 protected:
  friend class TWinControl;
  friend class TApplication;

  // The default message handler: mouse input, the CM_ notifications, then DefaultHandler.
  virtual void WndProc(TMessage& msg);
  virtual void DefaultHandler(TMessage& msg);

  // WM_CONTEXTMENU at a screen point (-1, -1 from the keyboard): shows PopupMenu, when it is a
  // TPopupMenu with AutoPopup, at the point or at the middle of the control; false when there is
  // none, so the parent's menu applies.
  virtual bool PopupContextMenu(int x, int y);
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void DblClick();
  virtual void Resize();
  virtual void ChangeScale(int, int) {}

  virtual void VisibleChanging() {}
  // Sets the initial visibility without any notification (forms start hidden).
  void InitVisible(bool visible) { visible_ = visible; }
  void RequestAlign();
  virtual TColor ParentColorValue() const;
  // The parent's client size at the time the anchors were taken.
  void UpdateAnchorRules();
  // Places the control after its parent's client area became parent_width x parent_height.
  void AnchorTo(int parent_width, int parent_height);
  // Called when the bounds changed (moves the window of a windowed control).
  virtual void BoundsChanged() {}
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::u16string text_;  // the text; a windowed control's window holds it while it exists

 private:
  void FontChanged();
  void HandleMouseMessage(TMessage& msg);

  TWinControl* parent_ = nullptr;
  TAlign align_ = alNone;
  TAnchors anchors_{akLeft, akTop};
  struct AnchorRules {
    int left = 0, top = 0, right = 0, bottom = 0;  // distances to the parent's client edges
    int parent_width = -1, parent_height = -1;
  } anchor_rules_;
  bool visible_ = true;
  bool enabled_ = true;
  TFont font_;
  bool parent_font_ = true;
  TColor color_ = clWindow;
  bool parent_color_ = false;
  TBiDiMode bidi_mode_ = bdLeftToRight;
  std::u16string hint_;
  bool show_hint_ = false;
  TCursor cursor_ = crDefault;
  ComponentRef<TComponent> popup_menu_{this};
  TControlStyle control_style_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState control_state_;
  TWndMethod window_proc_;
  bool mouse_in_control_ = false;
  bool updating_font_ = false;
};

}  // namespace wt
