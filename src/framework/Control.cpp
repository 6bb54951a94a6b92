/*
 * Implements the base control type: its place under a parent TWinControl, its bounds with the
 * anchor rules applied when the parent resizes, inherited font and colour, and message dispatch.
 * State changes are reported as CM_ messages through Perform, which runs the replaceable window
 * procedure; the default WndProc turns them into repaints, and mouse messages into MouseDown,
 * Click and the other event calls. A control without its own window paints on its parent's, so
 * invalidation and repaint go through the parent.
 */
#include "framework/Control.h"

#include <algorithm>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/Exceptions.h"
#include "framework/Menus.h"
#include "framework/WinControl.h"
#include "platform/user/Paint.h"
#include "platform/user/WindowPos.h"

namespace wt {

TControl::TControl(TComponent* owner) : TComponent(owner) {
  RestoreWindowProc();
  font_.OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
  MarkDestroying();
  Application->ControlDestroying(this);
  if (parent_) {
    // The old area on the parent is repainted unless the parent is itself going away.
    if (!parent_->Destroying()) Invalidate();
    parent_->RemoveControl(this);
    parent_ = nullptr;
  }
}

void TControl::FontChanged() {
  // An assignment made while inheriting the parent's font keeps parent_font_ set; any other font
  // change stops the inheritance.
  if (!updating_font_) parent_font_ = false;
  Perform(CM_FONTCHANGED);
}

// ---- The tree

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Walking up from the new parent catches cycles: a control cannot go under itself or any of its
  // descendants.
  for (TControl* p = parent; p; p = p->parent_)
    if (p == this) throw EInvalidOperation(u"A control cannot have itself or a child as its parent");
  if (parent_) {
    Invalidate();
    parent_->RemoveControl(this);
  }
  parent_ = nullptr;
  if (parent) {
    parent->InsertControl(this);  // sets parent_
    // Inherited font and colour are taken from the new parent once it is set, then the anchor
    // distances are measured against its client area.
    if (parent_font_) Perform(CM_PARENTFONTCHANGED);
    if (parent_color_) Perform(CM_PARENTCOLORCHANGED);
    UpdateAnchorRules();
    RequestAlign();
    Invalidate();
  }
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

// ---- Bounds

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes clamp to zero; e.g. SetBounds(5, 5, -10, 20) stores width 0.
  width = std::max(0, width);
  height = std::max(0, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool resized = width != width_ || height != height_;
  // Invalidating before and after the move repaints both the uncovered old area and the new one.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  BoundsChanged();
  UpdateAnchorRules();
  RequestAlign();
  if (resized) Resize();
}

RECT TControl::ClientRect() const { return RECT{0, 0, width_, height_}; }

POINT TControl::ClientOrigin() const { return POINT{0, 0}; }

void TControl::SetClientSize(int width, int height) {
  RECT c = ClientRect();
  // Keeps the frame around the client area: a width of 100 with a client width of 96, asked for
  // 200, gives a width of 204.
  SetBounds(left_, top_, width_ + (width - c.right), height_ + (height - c.bottom));
}

POINT TControl::ClientToScreen(POINT p) const {
  if (const auto* win = dynamic_cast<const TWinControl*>(this); win && win->HandleAllocated()) {
    wt::ClientToScreen(win->handle_, &p);
    return p;
  }
  if (!parent_) return p;
  // A control without its own window is offset by its position inside the parent's client area,
  // then converted by the parent.
  return parent_->ClientToScreen(POINT{p.x + left_, p.y + top_});
}

POINT TControl::ScreenToClient(POINT p) const {
  POINT origin = ClientToScreen(POINT{0, 0});
  return POINT{p.x - origin.x, p.y - origin.y};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  UpdateAnchorRules();
}

void TControl::RequestAlign() {
  // Only an aligned control, or one whose parent has an alignment pending, makes the parent
  // realign.
  if (parent_ && (align_ != alNone || parent_->align_pending_)) parent_->Realign();
}

void TControl::UpdateAnchorRules() {
  if (!parent_) return;
  RECT c = parent_->ClientRect();
  anchor_rules_.left = left_;
  anchor_rules_.top = top_;
  // right and bottom are the distances from the control's far edges to the parent's client edges,
  // kept with the parent size they were measured in.
  anchor_rules_.right = c.right - (left_ + width_);
  anchor_rules_.bottom = c.bottom - (top_ + height_);
  anchor_rules_.parent_width = c.right;
  anchor_rules_.parent_height = c.bottom;
}

void TControl::AnchorTo(int parent_width, int parent_height) {
  // Aligned controls are left to the parent's alignment; rules with a negative parent width are
  // not applied.
  if (align_ != alNone || anchor_rules_.parent_width < 0) return;
  const AnchorRules r = anchor_rules_;
  int left = left_, top = top_, width = width_, height = height_;
  bool l = anchors_.Contains(akLeft), rt = anchors_.Contains(akRight);
  // Example with left 10, right 20, width 170 measured in a parent 200 wide, now 300: both anchors
  // give width 270; right only gives left 110; neither gives centre 95 scaled to 142, so left 57.
  if (rt && l) {
    width = std::max(0, parent_width - r.right - r.left);
  } else if (rt) {
    left = parent_width - r.right - width_;
  } else if (!l) {  // neither side: keep the centre at the same proportion
    int centre = r.left + width_ / 2;
    left = r.parent_width > 0 ? centre * parent_width / r.parent_width - width_ / 2 : left_;
  }
  bool t = anchors_.Contains(akTop), b = anchors_.Contains(akBottom);
  if (b && t) {
    height = std::max(0, parent_height - r.bottom - r.top);
  } else if (b) {
    top = parent_height - r.bottom - height_;
  } else if (!t) {
    int centre = r.top + height_ / 2;
    top = r.parent_height > 0 ? centre * parent_height / r.parent_height - height_ / 2 : top_;
  }
  // SetBounds calls UpdateAnchorRules, which would measure the rules from the moved position; the
  // saved copy is put back next.
  SetBounds(left, top, width, height);
  anchor_rules_ = r;  // the rules describe the original layout, not the moved one
}

void TControl::Loaded() {
  TComponent::Loaded();
  UpdateAnchorRules();
  if (parent_font_ && parent_) Perform(CM_PARENTFONTCHANGED);
  if (parent_color_ && parent_) Perform(CM_PARENTCOLORCHANGED);
}

// ---- State

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // The area is invalidated both while still visible and after the change, so hiding erases the
  // control and showing paints it.
  VisibleChanging();
  Invalidate();
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
  RequestAlign();
  Invalidate();
}

// Showing only when this control and each of its ancestors is visible; a control with no parent
// follows its own flag.
bool TControl::Showing() const { return visible_ && (!parent_ || parent_->Showing()); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(std::u16string_view text) {
  if (text == text_) return;
  text_ = text;
  Perform(CM_TEXTCHANGED);
}

void TControl::SetParentFont(bool on) {
  parent_font_ = on;
  if (on && parent_) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor color) {
  // Setting a colour explicitly stops following the parent, even when the value is unchanged.
  parent_color_ = false;
  if (color == color_) return;
  color_ = color;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool on) {
  parent_color_ = on;
  if (on && parent_) Perform(CM_PARENTCOLORCHANGED);
}

TColor TControl::ParentColorValue() const { return parent_ ? parent_->Color() : color_; }

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Perform(CM_CURSORCHANGED);
}

// ---- Messages

void TControl::SetWindowProc(TWndMethod proc) {
  if (!proc) {
    RestoreWindowProc();
    return;
  }
  window_proc_ = std::move(proc);
}

void TControl::RestoreWindowProc() {
  window_proc_ = [this](TMessage& m) { WndProc(m); };
}

LRESULT TControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  TMessage m{msg, wparam, lparam, 0};
  // A copy, so that a handler may replace WindowProc (or free the control) while it runs.
  TWndMethod proc = window_proc_;
  proc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      HandleMouseMessage(msg);
      return;
    case CM_MOUSEENTER: {
      mouse_in_control_ = true;
      WeakRef<TControl> alive(this);
      OnMouseEnter(this);
      // OnMouseEnter may free the control, so the hint is only started if it still exists.
      if (alive) Application->HintMouseEntered(this);
      return;
    }
    case CM_MOUSELEAVE:
      mouse_in_control_ = false;
      Application->HintMouseLeft(this);
      OnMouseLeave(this);
      return;
    case WM_CONTEXTMENU:
      if (PopupContextMenu(GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam))) {
        msg.Result = 1;
        return;
      }
      DefaultHandler(msg);
      return;
    case CM_PARENTFONTCHANGED:
      if (parent_font_ && parent_) {
        updating_font_ = true;
        font_.Assign(&parent_->Font());
        updating_font_ = false;
      }
      return;
    case CM_PARENTCOLORCHANGED:
      if (parent_color_) {
        TColor c = ParentColorValue();
        if (c != color_) {
          color_ = c;
          Perform(CM_COLORCHANGED);
        }
        // The flag is set again after CM_COLORCHANGED is handled, so the control keeps following
        // its parent.
        parent_color_ = true;
      }
      return;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
      Invalidate();
      DefaultHandler(msg);
      return;
    case CM_HITTEST:
      msg.Result = HTCLIENT;
      return;
    default:
      DefaultHandler(msg);
  }
}

void TControl::DefaultHandler(TMessage&) {}

bool TControl::PopupContextMenu(int x, int y) {
  auto* menu = dynamic_cast<TPopupMenu*>(PopupMenu());
  if (!menu || !menu->AutoPopup()) return false;
  POINT at{x, y};
  if (x == -1 && y == -1) {  // from the keyboard: at the middle of the control
    RECT c = ClientRect();
    at = ClientToScreen(POINT{(c.left + c.right) / 2, (c.top + c.bottom) / 2});
  }
  menu->SetPopupComponent(this);
  menu->Popup(at.x, at.y);
  return true;
}

void TControl::HandleMouseMessage(TMessage& msg) {
  int x = GET_X_LPARAM(msg.LParam), y = GET_Y_LPARAM(msg.LParam);
  TShiftState shift = KeysToShiftState(msg.WParam);
  WeakRef<TControl> alive(this);
  auto down = [&](TMouseButton button, bool dbl) {
    Application->CancelHint();
    if (dbl) shift.Include(ssDouble);
    if (button == mbLeft) {
      control_state_.Include(csLButtonDown);
      // csClicked is set only for controls with csClickEvents; it makes the matching left-button
      // release count as a click.
      if (control_style_.Contains(csClickEvents)) control_state_.Include(csClicked);
    }
    // A double-click message without csDoubleClicks arrives with dbl false and is handled as a
    // plain press.
    if (dbl && control_style_.Contains(csDoubleClicks)) {
      DblClick();
      if (!alive) return;
    }
    MouseDown(button, shift, x, y);
  };
  auto up = [&](TMouseButton button) {
    if (button == mbLeft) {
      control_state_.Exclude(csLButtonDown);
      if (control_state_.Contains(csClicked)) {
        control_state_.Exclude(csClicked);
        RECT c = ClientRect();
        // The click fires only if the button is released inside the client area; x equal to the
        // width is already outside.
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
          Click();
          if (!alive) return;  // the handler freed the control
        }
      }
    }
    MouseUp(button, shift, x, y);
  };
  switch (msg.Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDOWN:
      down(mbLeft, false);
      break;
    case WM_LBUTTONDBLCLK:
      down(mbLeft, control_style_.Contains(csDoubleClicks));
      break;
    case WM_RBUTTONDOWN:
      down(mbRight, false);
      break;
    case WM_RBUTTONDBLCLK:
      down(mbRight, control_style_.Contains(csDoubleClicks));
      break;
    case WM_MBUTTONDOWN:
      down(mbMiddle, false);
      break;
    case WM_MBUTTONDBLCLK:
      down(mbMiddle, control_style_.Contains(csDoubleClicks));
      break;
    case WM_LBUTTONUP:
      up(mbLeft);
      break;
    case WM_RBUTTONUP:
      up(mbRight);
      break;
    case WM_MBUTTONUP:
      up(mbMiddle);
      break;
  }
  if (alive) DefaultHandler(msg);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) { OnMouseDown(this, button, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }
void TControl::DblClick() { OnDblClick(this); }
void TControl::Click() { OnClick(this); }
void TControl::Resize() { OnResize(this); }

// ---- Painting

void TControl::Invalidate() {
  if (!parent_ || !visible_ || !parent_->HandleAllocated()) return;
  RECT r = BoundsRect();
  // A control without its own window is painted in its parent's window, so its bounds are
  // invalidated there; csOpaque skips erasing the background.
  InvalidateRect(parent_->handle_, &r, control_style_.Contains(csOpaque) ? FALSE : TRUE);
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  // Moves the control to the last position in the parent's child order; SendToBack moves it to
  // position 0.
  if (parent_) parent_->SetChildOrder(this, parent_->ControlCount() - 1);
}

void TControl::SendToBack() {
  if (parent_) parent_->SetChildOrder(this, 0);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
}

}  // namespace wt
