/*
 * Wraps a platform window around a control that can hold children. Handle() makes the window on
 * demand: it runs CreateParams, registers a window class whose procedure is FrameworkWindowProc,
 * and creates the window. FrameworkWindowProc finds the control by handle in a static map and
 * passes each message to its WindowProc, which normally ends in WndProc. Windowless children have
 * no window of their own, so this control paints them into its device context and forwards mouse
 * messages to them, with the hover and capture targets kept as shared module state. It also lays
 * children out by Align, keeps the tab order and routes dialog keys to the form.
 */
#include "framework/WinControl.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/Exceptions.h"
#include "framework/Format.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

// Answers of WM_GETDLGCODE that matter for dialog keys.
constexpr LRESULT kDlgcWantArrows = 0x0001;
constexpr LRESULT kDlgcWantTab = 0x0002;
constexpr LRESULT kDlgcWantAllKeys = 0x0004;

// Maps each live window to its control; entries are added at the first message or right after
// creation, and removed at WM_NCDESTROY and in DestroyWnd.
std::unordered_map<HWND, TWinControl*>& WindowMap() {
  static std::unordered_map<HWND, TWinControl*> map;
  return map;
}

// The control whose window is being created: its first messages arrive before CreateWindowExW
// returns the handle.
TWinControl* creating_control = nullptr;

WeakRef<TControl> mouse_control;    // under the pointer, for CM_MOUSEENTER / CM_MOUSELEAVE
WeakRef<TControl> capture_control;  // a windowless control that holds the mouse

// A range check over the platform's consecutive mouse message numbers, from WM_MOUSEMOVE up to the
// middle button's double click.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }
// Double clicks count as presses, so they also start mouse capture.
bool IsButtonDown(UINT msg) {
  return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
         msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}
bool IsButtonUp(UINT msg) { return msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP; }
// Keys that a control may hand to its form through CM_DIALOGKEY.
bool IsDialogKey(WORD key) {
  return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_LEFT || key == VK_RIGHT ||
         key == VK_UP || key == VK_DOWN;
}

// Any cursor not listed here, crDefault included, maps to the arrow.
const char16_t* CursorId(TCursor cursor) {
  switch (cursor) {
    case crIBeam: return MAKEINTRESOURCEW(IDC_IBEAM);
    case crCross: return MAKEINTRESOURCEW(IDC_CROSS);
    case crHourGlass: return MAKEINTRESOURCEW(IDC_WAIT);
    case crHandPoint: return MAKEINTRESOURCEW(IDC_HAND);
    case crSizeNS: return MAKEINTRESOURCEW(IDC_SIZENS);
    case crSizeWE: return MAKEINTRESOURCEW(IDC_SIZEWE);
    case crSizeNWSE: return MAKEINTRESOURCEW(IDC_SIZENWSE);
    case crSizeNESW: return MAKEINTRESOURCEW(IDC_SIZENESW);
    case crSizeAll: return MAKEINTRESOURCEW(IDC_SIZEALL);
    case crNo: return MAKEINTRESOURCEW(IDC_NO);
    case crUpArrow: return MAKEINTRESOURCEW(IDC_UPARROW);
    default: return MAKEINTRESOURCEW(IDC_ARROW);
  }
}

// Registers the framework's window class `name`, optionally as a copy of a platform class.
// Returns the procedure that answers what the control leaves.
WNDPROC RegisterFrameworkClass(const TCreateParams& params) {
  // For a class of the framework's own, DefWindowProcW answers what the control leaves; with
  // SubclassOf the platform class's procedure does, while FrameworkWindowProc takes its place in
  // the new class.
  WNDPROC default_proc = DefWindowProcW;
  WNDCLASSEXW wc;
  wc.style = params.ClassStyle;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  if (!params.SubclassOf.empty()) {
    WNDCLASSEXW base;
    if (!GetClassInfoExW(nullptr, params.SubclassOf.c_str(), &base))
      throw EOutOfResources(Format(u"Window class %s is not registered", {params.SubclassOf}));
    // The copy inherits the platform class's styles, cursor, background and extra window bytes, so
    // the platform procedure finds what it expects.
    default_proc = base.lpfnWndProc;
    wc.style = base.style | params.ClassStyle;
    wc.hCursor = base.hCursor;
    wc.hbrBackground = base.hbrBackground;
    wc.cbWndExtra = base.cbWndExtra;
  }
  wc.lpfnWndProc = FrameworkWindowProc;
  wc.lpszClassName = params.WinClassName.c_str();
  WNDCLASSEXW existing;
  // A class already registered with FrameworkWindowProc is reused as it is; one under the same
  // name with another procedure is replaced. The fallback procedure is computed anew on every
  // call, so each control gets the right one.
  if (GetClassInfoExW(nullptr, params.WinClassName.c_str(), &existing)) {
    if (existing.lpfnWndProc == FrameworkWindowProc) return default_proc;
    UnregisterClassW(params.WinClassName.c_str(), nullptr);
  }
  if (!RegisterClassExW(&wc))
    throw EOutOfResources(Format(u"Cannot register window class %s", {params.WinClassName}));
  return default_proc;
}

}  // namespace

LRESULT FrameworkWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto& map = WindowMap();
  auto it = map.find(hwnd);
  TWinControl* control = it == map.end() ? nullptr : it->second;
  // The first message for an unknown window during CreateWindowHandle claims the control being
  // created; clearing creating_control means only that one window is adopted.
  if (!control && creating_control) {
    control = creating_control;
    creating_control = nullptr;
    control->handle_ = hwnd;
    map[hwnd] = control;
  }
  if (!control) return DefWindowProcW(hwnd, msg, wparam, lparam);

  TMessage m{msg, wparam, lparam, 0};
  // The handler may free the control; the weak reference tells afterwards whether it still exists.
  WeakRef<TControl> alive(control);
  try {
    TWndMethod proc = control->WindowProc();  // may be replaced or freed while it runs
    proc(m);
  } catch (...) {
    // Errors do not cross the window system: the application's handler shows them.
    Application->HandleException(std::current_exception());
  }
  // WM_NCDESTROY is a window's last message, so its map entry goes now; handle_ is cleared only if
  // the control still lives and has not moved on to a new window.
  if (msg == WM_NCDESTROY) {
    map.erase(hwnd);
    if (TControl* c = alive.Get(); c && control->handle_ == hwnd) control->handle_ = nullptr;
  }
  return m.Result;
}

TWinControl* TWinControl::FindControl(HWND hwnd) {
  auto it = WindowMap().find(hwnd);
  return it == WindowMap().end() ? nullptr : it->second;
}

TWinControl* TWinControl::ControlBeingCreated() { return creating_control; }

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Marking the control as being destroyed stops Handle() from making a new window; the window tree
// goes before the children are freed.
TWinControl::~TWinControl() {
  MarkDestroying();
  DestroyHandle();
  DestroyChildren();
}

void TWinControl::DestroyChildren() {
  // Children are freed last first, each unlinked from both lists and from this parent before it is
  // freed.
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    controls_.pop_back();
    tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), c), tab_list_.end());
    c->parent_ = nullptr;
    c->Free();
  }
}

// ---- The window

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = text_;
  // Always a child window here; CreateWnd looks for a parent window only when WS_CHILD is set.
  p.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle().Contains(csAcceptsControls)) p.Style |= WS_CLIPCHILDREN;
  if (tab_stop_) p.Style |= WS_TABSTOP;
  if (!Enabled()) p.Style |= WS_DISABLED;
  p.X = left_;
  p.Y = top_;
  p.Width = width_;
  p.Height = height_;
  p.ClassStyle = ControlStyle().Contains(csDoubleClicks) ? CS_DBLCLKS : 0;
  // Each framework class gets a window class named after it.
  p.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& params, std::u16string_view platform_class) {
  // Only records the platform class; RegisterFrameworkClass copies it when the window is made.
  params.SubclassOf = std::u16string(platform_class);
}

HWND TWinControl::ParentHandle() {
  // Asking the parent for its handle creates the parent's window first if needed.
  if (Parent()) return Parent()->Handle();
  return parent_window_;
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  if (p.Style & WS_CHILD) {
    p.WndParent = ParentHandle();
    if (!p.WndParent)
      throw EInvalidOperation(Format(u"Control '%s' has no parent window", {Name()}));
  }
  // Children appear with their parent; top-level windows are shown by ShowWindow (UpdateShowing).
  if ((p.Style & WS_CHILD) && Showing()) p.Style |= WS_VISIBLE;
  // def_wnd_proc_ must be set before CreateWindowHandle, since messages during creation already
  // reach DefaultHandler and need the right fallback procedure.
  def_wnd_proc_ = RegisterFrameworkClass(p);
  CreateWindowHandle(p);
  if (!handle_) throw EOutOfResources(u"Error creating window");
}

void TWinControl::CreateWindowHandle(const TCreateParams& p) {
  // The outer value is kept and restored, so a window made while another is being created does not
  // lose the outer control.
  TWinControl* outer = creating_control;
  creating_control = this;
  HWND hwnd = CreateWindowExW(p.ExStyle, p.WinClassName.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                              p.Height, p.WndParent, nullptr, nullptr, nullptr);
  creating_control = outer;
  // If the window sent messages during creation, FrameworkWindowProc has already set handle_ and
  // mapped it.
  if (hwnd && !handle_) {  // the window sent nothing during creation
    handle_ = hwnd;
    WindowMap()[hwnd] = this;
  }
}

HWND TWinControl::Handle() {
  // creating_ stops a nested Handle() call during creation from starting a second window, and a
  // control being destroyed gets no window.
  if (!handle_ && !creating_ && !Destroying()) {
    creating_ = true;
    try {
      CreateWnd();
    } catch (...) {
      creating_ = false;
      throw;
    }
    creating_ = false;
    // After creation the window is put in z-order and given the font, and the control takes the
    // bounds the window really got; then visible windowed children are shown, over a copy of the
    // list since showing them may change it.
    PlaceInZOrder();
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), 0);
    UpdateBoundsFromWindow();
    CreateHandleDone();
    for (TControl* c : std::vector<TControl*>(controls_))
      if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->UpdateShowing();
  }
  return handle_;
}

void TWinControl::DestroyWnd() {
  HWND hwnd = handle_;
  // The text is kept in text_ so it survives a recreated window.
  text_ = GetWindowTextString(hwnd);
  DestroyWindow(hwnd);
  WindowMap().erase(hwnd);
  handle_ = nullptr;
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // Children's windows go first, while the state marks that handles are being destroyed.
  SetControlState(ControlState() + TControlState{csDestroyingHandle});
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  DestroyWnd();
  SetControlState(ControlState() - TControlState{csDestroyingHandle});
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  DestroyHandle();
  // A new window is made at once only when the control is showing; otherwise the next Handle()
  // call makes it.
  UpdateShowing();
}

void TWinControl::SetParentWindow(HWND parent) {
  if (parent == parent_window_) return;
  parent_window_ = parent;
  // Only a control without a parent uses parent_window_, so only then is the window remade.
  if (!Parent() && handle_) RecreateWnd();
}

bool TWinControl::Showing() const {
  if (!Visible()) return false;
  if (Parent()) return Parent()->Showing();
  // A top-level control placed in a foreign window follows that window's visibility.
  if (parent_window_) return IsWindowVisible(parent_window_) != FALSE;
  return true;
}

void TWinControl::UpdateShowing() {
  // A child's window is made only once its parent has one.
  bool showing = Showing() && (Parent() ? Parent()->HandleAllocated() : true);
  if (showing) {
    Handle();
    // The children's windows exist before this one shows, as they would had they been made with
    // it: a window that dresses its children when it is first shown finds them all. A child
    // whose window was made early (asked for while this one was hidden) is shown now too.
    for (TControl* c : std::vector<TControl*>(controls_))
      if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->UpdateShowing();
    // A window created with WS_VISIBLE is not shown a second time.
    if (!(GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE)) ShowWindow(handle_, ShowCommand());
  } else if (handle_ && (GetWindowLongW(handle_, GWL_STYLE) & WS_VISIBLE)) {
    ShowWindow(handle_, SW_HIDE);
  }
}

RECT TWinControl::FrameExtents() const {
  TCreateParams p;
  // CreateParams is not a const method, hence the cast.
  const_cast<TWinControl*>(this)->CreateParams(p);
  RECT r{0, 0, 0, 0};
  // AdjustWindowRectEx grows an empty rectangle by the frame, making left and top negative;
  // flipping them gives the four thicknesses, so a 2-pixel frame on each side becomes {2, 2, 2,
  // 2}.
  AdjustWindowRectEx(&r, p.Style, FALSE, p.ExStyle);
  return RECT{-r.left, -r.top, r.right, r.bottom};
}

RECT TWinControl::ClientRect() const {
  RECT r{};
  // Without a window the client area is estimated from the frame: a width of 100 with 2-pixel
  // frames leaves 96, and never less than 0.
  if (handle_ && GetClientRect(handle_, &r)) return r;
  RECT f = FrameExtents();
  return RECT{0, 0, std::max(0, width_ - f.left - f.right), std::max(0, height_ - f.top - f.bottom)};
}

POINT TWinControl::ClientOrigin() const {
  // The client area's corner, relative to the window's outer corner.
  RECT f = FrameExtents();
  return POINT{f.left, f.top};
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!handle_ || updating_bounds_) return;
  RECT r{};
  if (!GetWindowRect(handle_, &r)) return;
  // The window rectangle is in screen coordinates; for a child it is mapped into the parent's
  // client coordinates.
  HWND parent = (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD) ? GetParent(handle_) : nullptr;
  if (parent) {
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, parent, corners, 2);
    r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  // The flag keeps BoundsChanged from sending the same bounds back to the window.
  updating_bounds_ = true;
  TControl::SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  updating_bounds_ = false;
}

void TWinControl::SetBounds(int left, int top, int width, int height) { TControl::SetBounds(left, top, width, height); }

void TWinControl::BoundsChanged() {
  // The flag keeps the WM_SIZE and WM_MOVE that SetWindowPos sends from reading the bounds back in
  // the middle of the move.
  if (!handle_ || updating_bounds_) return;
  updating_bounds_ = true;
  SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
  updating_bounds_ = false;
}

void TWinControl::Resize() {
  // Children are laid out before the base class's resize handling runs.
  Realign();
  TControl::Resize();
}

// ---- Children

TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) throw EListError(ListIndexError(index));
  return controls_[static_cast<size_t>(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // The walk starts at the control itself, so a control contains itself.
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::InsertControl(TControl* control) {
  // A new child goes last, on top of its siblings; a windowed one also goes last in the tab order
  // and is shown at once if this window exists. The notice carries the child and 1 on insertion, 0
  // on removal.
  controls_.push_back(control);
  control->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    tab_list_.push_back(w);
    if (handle_ && w->Visible()) w->UpdateShowing();
  }
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
  ControlsChanged();
}

void TWinControl::RemoveControl(TControl* control) {
  // The child's window goes first, and the child loses the mouse capture if it held it.
  if (auto* w = dynamic_cast<TWinControl*>(control)) w->DestroyHandle();
  if (capture_control.Get() == control) capture_control = nullptr;
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), control), tab_list_.end());
  control->parent_ = nullptr;
  // While this control is being destroyed, no notices or layout run.
  if (!Destroying()) {
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
    ControlsChanged();
    Realign();
  }
}

void TWinControl::SetChildOrder(TControl* child, int order) {
  auto it = std::find(controls_.begin(), controls_.end(), child);
  if (it == controls_.end()) return;
  controls_.erase(it);
  // The order is clamped after the child is taken out: with three children, 10 puts it at index 2,
  // last and on top.
  order = std::clamp(order, 0, ControlCount());
  controls_.insert(controls_.begin() + order, child);
  if (auto* w = dynamic_cast<TWinControl*>(child)) w->PlaceInZOrder();
  child->Invalidate();
}

HWND TWinControl::PrecedingWindow(const TWinControl* child) const {
  // Returns the window of the nearest later sibling that has one, the sibling just above in
  // control order; this window goes right below it, or to the top when there is none or the child
  // is not listed.
  auto it = std::find(controls_.begin(), controls_.end(), child);
  if (it == controls_.end()) return HWND_TOP;
  for (++it; it != controls_.end(); ++it)
    if (auto* above = dynamic_cast<TWinControl*>(*it); above && above->handle_) return above->handle_;
  return HWND_TOP;
}

void TWinControl::PlaceInZOrder() {
  // The platform puts a new child window below its siblings; the control order (last on top)
  // decides here, as it does for windowless controls and hit tests.
  if (!handle_ || !Parent() || !Parent()->handle_ || GetParent(handle_) != Parent()->handle_) return;
  HWND after = Parent()->PrecedingWindow(this);
  HWND above = GetWindow(handle_, GW_HWNDPREV);
  // GW_HWNDPREV is the window just above; if it already is the target, or nothing is above when
  // the target is the top, the window stays.
  if (after == HWND_TOP ? above == nullptr : above == after) return;  // already there
  SetWindowPos(handle_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TControl* TWinControl::ControlAtPos(POINT p, bool allow_disabled, bool allow_windowed) const {
  // Later children are on top, so the search runs backwards; right and bottom edges are exclusive.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!allow_windowed && dynamic_cast<TWinControl*>(c)) continue;
    if (!c->Visible() || (!allow_disabled && !c->Enabled())) continue;
    RECT b = c->BoundsRect();
    if (p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom) {
      // CM_HITTEST, with the point relative to the child, lets a child refuse points inside its
      // rectangle.
      if (c->Perform(CM_HITTEST, 0, MakePointLParam(p.x - b.left, p.y - b.top)) != 0) return c;
    }
  }
  return nullptr;
}

void TWinControl::Broadcast(TMessage& msg) {
  // Weak references skip children freed by an earlier child's handling; the first nonzero result
  // ends the broadcast.
  std::vector<WeakRef<TControl>> children(controls_.begin(), controls_.end());
  for (auto& ref : children) {
    TControl* c = ref.Get();
    if (!c) continue;
    TWndMethod proc = c->WindowProc();
    proc(msg);
    if (msg.Result != 0) return;
  }
}

// ---- Layout

void TWinControl::SetBorderWidth(int width) {
  width = std::max(0, width);
  if (width == border_width_) return;
  border_width_ = width;
  Realign();
  Invalidate();
}

void TWinControl::EnableAlign() {
  // Layout deferred while alignment was disabled runs once the count returns to zero.
  if (align_disabled_ > 0 && --align_disabled_ == 0 && align_pending_) Realign();
}

void TWinControl::Realign() {
  // While loading, or while alignment is disabled, the layout is only marked as pending.
  if (align_disabled_ > 0 || Loading()) {
    align_pending_ = true;
    return;
  }
  align_pending_ = false;
  RECT r = ClientRect();
  InflateRect(&r, -border_width_, -border_width_);
  ++align_disabled_;  // children moved by the layout must not start another layout
  AlignControls(r);
  --align_disabled_;
  // Realign calls made by children during the layout only set the pending flag; it is cleared
  // again so they do not run later.
  align_pending_ = false;
}

void TWinControl::AlignControls(RECT& rect) {
  std::vector<TControl*> order;
  // Groups are placed in the order top, bottom, left, right, client, each cutting its space out of
  // rect. Within a group children are sorted by their current place, bottom and right groups by
  // their far edge reversed so the outermost goes first; stable sorting keeps control order on
  // ties.
  auto place = [&](TAlign align) {
    order.clear();
    for (TControl* c : controls_)
      if (c->Align() == align && c->Visible()) order.push_back(c);
    auto key = [align](TControl* c) {
      switch (align) {
        case alTop: return c->Top();
        case alBottom: return -(c->Top() + c->Height());
        case alLeft: return c->Left();
        case alRight: return -(c->Left() + c->Width());
        default: return 0;
      }
    };
    std::stable_sort(order.begin(), order.end(), [&](TControl* a, TControl* b) { return key(a) < key(b); });
    for (TControl* c : order) {
      int w = rect.right - rect.left, h = rect.bottom - rect.top;
      switch (align) {
        case alTop:
          c->SetBounds(rect.left, rect.top, w, c->Height());
          rect.top += c->Height();
          break;
        case alBottom:
          c->SetBounds(rect.left, rect.bottom - c->Height(), w, c->Height());
          rect.bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(rect.left, rect.top, c->Width(), h);
          rect.left += c->Width();
          break;
        case alRight:
          c->SetBounds(rect.right - c->Width(), rect.top, c->Width(), h);
          rect.right -= c->Width();
          break;
        case alClient:
          c->SetBounds(rect.left, rect.top, w, h);
          break;
        default:
          break;
      }
    }
  };
  // For a 200x100 area with a 20-high alTop, a 50-wide alLeft and an alClient, the top one gets
  // (0, 0, 200, 20), the left one (0, 20, 50, 80) and the client one the rest, (50, 20, 150, 80),
  // as left, top, width, height.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
  RECT client = ClientRect();
  // Unaligned children follow their anchors against the full client area, not the border-reduced
  // one.
  for (TControl* c : std::vector<TControl*>(controls_))
    if (c->Align() == alNone) c->AnchorTo(client.right, client.bottom);
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Anchor rules are refreshed from the loaded positions, then the layout deferred while loading
  // runs.
  for (TControl* c : controls_) c->UpdateAnchorRules();
  Realign();
}

// ---- Focus and tab order

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tab_list_;
  auto it = std::find(list.begin(), list.end(), this);
  // -1 when there is no parent or the control is not in its parent's tab list.
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after removal, so a large order moves the control to the end.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> out;
  // Depth first: each control is followed by its own descendants, so tabbing enters a panel before
  // leaving it.
  for (TWinControl* c : tab_list_) {
    out.push_back(c);
    std::vector<TWinControl*> inner = c->TabOrderList();
    out.insert(out.end(), inner.begin(), inner.end());
  }
  return out;
}

bool TWinControl::CanFocus() const {
  // The control and every ancestor must be visible and enabled.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
  TCustomForm* form = ParentForm();
  // A control not yet on screen cannot take the platform focus, so the form remembers it instead.
  if (Showing() && (!form || form->Showing())) {
    wt::SetFocus(Handle());  // WM_SETFOCUS tells the form (OnExit, OnEnter)
  } else if (form && form != this) {
    form->SetActiveControl(this);  // focused when the form is shown
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool check_tab_stop) const {
  std::vector<TWinControl*> list = TabOrderList();
  if (list.empty()) return nullptr;
  int n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (list[static_cast<size_t>(i)] == current) start = i;
  // An unknown current starts the search just outside the list, so forward begins at index 0 and
  // backward at n - 1.
  if (start < 0) start = forward ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    // Indices wrap both ways: with n 3, going back from 0 gives ((0 - 1) % 3 + 3) % 3, which is 2.
    int i = ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    // The current control is never returned; null when no other control qualifies.
    if (c == current) continue;
    if ((!check_tab_stop || c->TabStop()) && c->CanFocus()) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool check_tab_stop) {
  if (TWinControl* next = FindNextControl(current, forward, check_tab_stop)) next->SetFocus();
}

// ---- Painting

void TWinControl::Invalidate() {
  // Opaque controls skip erasing the background.
  if (handle_) InvalidateRect(handle_, nullptr, ControlStyle().Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  if (!handle_) return;
  // Paints at once, children included, instead of waiting for WM_PAINT.
  RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TWinControl::PaintWindow(HDC dc) {
  // Only a subclassed platform class paints anything here, into the given device context.
  if (def_wnd_proc_ && def_wnd_proc_ != DefWindowProcW)
    CallWindowProcW(def_wnd_proc_, handle_, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

void TWinControl::PaintControls(HDC dc) {
  std::vector<WeakRef<TControl>> children(controls_.begin(), controls_.end());
  for (auto& ref : children) {
    TControl* c = ref.Get();
    // Only windowless visible children still under this parent are painted; a child's painting may
    // free or move others.
    if (!c || dynamic_cast<TWinControl*>(c) || !c->Visible() || c->Parent() != this) continue;
    RECT b = c->BoundsRect();
    if (!RectVisible(dc, &b)) continue;
    int saved = SaveDC(dc);
    // Each child draws at its own origin, clipped to its size; RestoreDC undoes both.
    OffsetViewportOrgEx(dc, b.left, b.top, nullptr);
    IntersectClipRect(dc, 0, 0, b.right - b.left, b.bottom - b.top);
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::PaintHandler(TMessage& msg) {
  // A device context in wParam, as when a parent paints this control, is painted into directly,
  // without BeginPaint.
  if (msg.WParam) {
    HDC dc = reinterpret_cast<HDC>(msg.WParam);
    PaintWindow(dc);
    PaintControls(dc);
    return;
  }
  HWND hwnd = handle_;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  // The guard calls EndPaint however painting ends, exceptions included.
  struct EndPaintGuard {
    HWND hwnd;
    PAINTSTRUCT* ps;
    ~EndPaintGuard() { EndPaint(hwnd, ps); }
  } guard{hwnd, &ps};
  WeakRef<TControl> alive(this);
  PaintWindow(dc);
  // Painting the window may free the control; its children are then skipped.
  if (alive) PaintControls(dc);
}

void TWinControl::EraseBackground(HDC dc) {
  RECT r = ClientRect();
  // Reached only for classes without a platform procedure, from WM_ERASEBKGND.
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// ---- Keys

bool TWinControl::WantsKey(WORD key) const {
  // Asks the platform class through WM_GETDLGCODE; framework classes never want a dialog key, so
  // for them Tab, Enter, Escape and the arrows go to the form.
  if (!handle_ || def_wnd_proc_ == DefWindowProcW) return false;
  LRESULT code = CallWindowProcW(def_wnd_proc_, handle_, WM_GETDLGCODE, key, 0);
  if (code & kDlgcWantAllKeys) return true;
  if (key == VK_TAB) return (code & kDlgcWantTab) != 0;
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) return (code & kDlgcWantArrows) != 0;
  return false;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyUp(WORD& key, TShiftState shift) { OnKeyUp(this, key, shift); }
void TWinControl::KeyPress(char16_t& key) { OnKeyPress(this, key); }
void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

bool TWinControl::HandleDialogKey(WORD key) {
  TCustomForm* form = ParentForm();
  if (!form) return false;
  // A nonzero answer means the form used the key.
  return form->Perform(CM_DIALOGKEY, key, 0) != 0;
}

// ---- Mouse

void TWinControl::TrackMouse(TControl* target) {
  TControl* old = mouse_control.Get();
  if (old != target) {
    mouse_control = target;
    // The old control's leave handler may free the new one, hence the weak reference; leave is
    // sent before enter.
    WeakRef<TControl> keep(target);
    if (old) old->Perform(CM_MOUSELEAVE);
    if (TControl* t = keep.Get()) t->Perform(CM_MOUSEENTER);
  }
  if (handle_) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = handle_;
    // Tracking is requested again on each call, so this window gets a WM_MOUSELEAVE when the
    // pointer leaves it.
    TrackMouseEvent(&track);
  }
}

bool TWinControl::DispatchMouseToChild(TMessage& msg) {
  POINT p{GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)};
  TControl* target = nullptr;
  // A windowless child that holds capture gets every mouse message while it still belongs here;
  // otherwise the enabled child under the pointer does.
  if (TControl* cap = capture_control.Get(); cap && cap->Parent() == this)
    target = cap;
  else
    target = ControlAtPos(p, false);
  if (msg.Msg == WM_MOUSEMOVE) {
    TControl* hover = target ? target : ControlAtPos(p, true);  // disabled controls hover too
    TrackMouse(hover ? hover : this);
  }
  if (!target) return false;
  WeakRef<TControl> alive(target);
  if (IsButtonDown(msg.Msg) && target->ControlStyle().Contains(csCaptureMouse)) {
    capture_control = target;
    if (handle_) SetCapture(handle_);
  }
  // Coordinates are made relative to the child.
  LPARAM local = MakePointLParam(p.x - target->Left(), p.y - target->Top());
  msg.Result = target->Perform(msg.Msg, msg.WParam, local);
  // Capture ends on a button release when no button is still held, provided the target is gone or
  // still holds it.
  if (IsButtonUp(msg.Msg) && (!alive || capture_control.Get() == alive.Get()) &&
      !(msg.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
    capture_control = nullptr;
    if (GetCapture() && GetCapture() == handle_) ReleaseCapture();
  }
  return true;
}

// ---- Messages

void TWinControl::DefaultHandler(TMessage& msg) {
  // The framework's own messages (CM_, and CN_ that the control left) mean nothing to the window.
  if (!handle_ || (msg.Msg >= CM_BASE && msg.Msg < CM_BASE + 0x100) || (msg.Msg >= CN_BASE && msg.Msg < CN_BASE + 0x400))
    return;
  // Messages go to the platform class's procedure, or to DefWindowProcW for a framework class.
  msg.Result = CallWindowProcW(def_wnd_proc_ ? def_wnd_proc_ : DefWindowProcW, handle_, msg.Msg, msg.WParam, msg.LParam);
}

// Notifications that child windows send their parent are reflected back to the sending control as
// CN_BASE plus the message.
bool TWinControl::ReflectNotification(TMessage& msg) {
  HWND sender = nullptr;
  switch (msg.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      sender = reinterpret_cast<HWND>(msg.LParam);  // 0 for menus, accelerators, own scroll bars
      break;
    case WM_NOTIFY:
      if (msg.LParam) sender = reinterpret_cast<const NMHDR*>(msg.LParam)->hwndFrom;
      break;
    case WM_DRAWITEM:
      if (msg.LParam) sender = reinterpret_cast<const DRAWITEMSTRUCT*>(msg.LParam)->hwndItem;
      break;
    default:
      return false;
  }
  if (!sender || sender == handle_) return false;
  TWinControl* control = FindControl(sender);
  // Only from a child window: a message forged with some other window's handle stays here.
  if (!control || !handle_ || !IsChild(handle_, sender)) return false;
  msg.Result = control->Perform(CN_BASE + msg.Msg, msg.WParam, msg.LParam);
  bool colour = msg.Msg >= WM_CTLCOLORMSGBOX && msg.Msg <= WM_CTLCOLORSTATIC;
  // A colour message counts as handled only when the child returned a brush; otherwise the
  // parent's default handling runs.
  return !colour || msg.Result != 0;
}

void TWinControl::WndProc(TMessage& msg) {
  WeakRef<TControl> alive(this);
  // Reflection is tried first for every message, and it may free this control.
  if (ReflectNotification(msg)) return;
  if (!alive) return;
  switch (msg.Msg) {
    case WM_PAINT:
      PaintHandler(msg);
      return;
    case WM_ERASEBKGND:
      if (def_wnd_proc_ == DefWindowProcW) {
        EraseBackground(reinterpret_cast<HDC>(msg.WParam));
        msg.Result = 1;
        return;
      }
      break;
    case WM_SIZE:
    case WM_MOVE:
      DefaultHandler(msg);
      // The platform handles the size or move first; the control then takes the new bounds.
      UpdateBoundsFromWindow();
      return;
    case WM_SETFOCUS:
      // The form learns of the focus change before the default handling.
      if (TCustomForm* form = ParentForm(); form && form != this) form->FocusChanged(this);
      if (alive) DefaultHandler(msg);
      return;
    case WM_SETCURSOR:
      // The low word of lParam is the hit-test code, and only the client area picks a cursor here.
      // The cursor of the windowless child under the pointer wins over the control's own;
      // crDefault leaves the choice to the default handling and crNone hides the cursor.
      if (LOWORD(static_cast<WPARAM>(msg.LParam)) == HTCLIENT && handle_) {
        POINT p{};
        GetCursorPos(&p);
        p = ScreenToClient(p);
        TControl* c = ControlAtPos(p, true);
        TCursor cursor = c ? c->Cursor() : Cursor();
        if (cursor != crDefault) {
          wt::SetCursor(cursor == crNone ? nullptr : LoadCursorW(nullptr, CursorId(cursor)));
          msg.Result = TRUE;
          return;
        }
      }
      break;
    case WM_CONTEXTMENU: {
      // A right click on a windowless child shows the child's menu first.
      int x = GET_X_LPARAM(msg.LParam), y = GET_Y_LPARAM(msg.LParam);
      // (-1, -1) marks a menu asked for from the keyboard, with no point to look under.
      if (!(x == -1 && y == -1)) {
        if (TControl* c = ControlAtPos(ScreenToClient(POINT{x, y}), false); c && c->Perform(msg.Msg, msg.WParam, msg.LParam)) {
          msg.Result = 1;
          return;
        }
        if (!alive) return;
      }
      break;  // then the control's own menu, then the parent's
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      Application->CancelHint();
      WORD key = static_cast<WORD>(msg.WParam);
      TShiftState shift = KeyboardShiftState();
      swallow_char_ = false;
      TCustomForm* form = ParentForm();
      // With KeyPreview the form sees the key first and may change it or set it to 0, which ends
      // the handling.
      if (form && form != this && form->KeyPreview()) {
        form->KeyDown(key, shift);
        if (!alive) return;
      }
      if (key != 0) KeyDown(key, shift);
      if (!alive || key == 0) return;
      // A dialog key the control does not want, pressed without Alt, goes to the form; if the form
      // uses it, the character message the same key produces is swallowed.
      if (IsDialogKey(key) && !WantsKey(key) && !shift.Contains(ssAlt) && HandleDialogKey(key)) {
        if (alive) swallow_char_ = true;
        return;
      }
      // The possibly changed key is written back for the default handling.
      msg.WParam = key;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      WORD key = static_cast<WORD>(msg.WParam);
      TShiftState shift = KeyboardShiftState();
      TCustomForm* form = ParentForm();
      if (form && form != this && form->KeyPreview()) {
        form->KeyUp(key, shift);
        if (!alive) return;
      }
      if (key != 0) KeyUp(key, shift);
      if (!alive || key == 0) return;
      msg.WParam = key;
      break;
    }
    case WM_CHAR: {
      char16_t ch = static_cast<char16_t>(msg.WParam);
      // A Tab, Enter or Escape character that follows a dialog key the form used is dropped once.
      if (swallow_char_ && (ch == u'\t' || ch == u'\r' || ch == 0x1B)) {
        swallow_char_ = false;
        return;
      }
      TCustomForm* form = ParentForm();
      if (form && form != this && form->KeyPreview()) {
        form->KeyPress(ch);
        if (!alive) return;
      }
      if (ch != 0) KeyPress(ch);
      if (!alive || ch == 0) return;
      msg.WParam = ch;
      break;
    }
    case WM_MOUSELEAVE: {
      TControl* cur = mouse_control.Get();
      // This window's leave ends hovering over the control itself or one of its windowless
      // children; a windowed child gets its own leave message.
      if (cur && (cur == this || (cur->Parent() == this && !dynamic_cast<TWinControl*>(cur)))) {
        mouse_control = nullptr;
        cur->Perform(CM_MOUSELEAVE);
        if (!alive) return;
      }
      DefaultHandler(msg);
      return;
    }
    case CM_VISIBLECHANGED:
      UpdateShowing();
      // Hiding or showing a child changes the parent's aligned layout.
      if (alive && Parent()) Parent()->Realign();
      return;
    case CM_ENABLEDCHANGED:
      if (handle_) EnableWindow(handle_, Enabled() ? TRUE : FALSE);
      Invalidate();
      return;
    case CM_FONTCHANGED: {
      if (handle_) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
      TMessage m{CM_PARENTFONTCHANGED, 0, 0, 0};
      // Children are told of the change over a copy of the list, since they may change it.
      for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(m.Msg);
      Invalidate();
      return;
    }
    case CM_DIALOGKEY:
      Broadcast(msg);  // nested controls (a default button on a panel) answer too
      return;
    case CM_COLORCHANGED:
      for (TControl* c : std::vector<TControl*>(controls_)) c->Perform(CM_PARENTCOLORCHANGED);
      Invalidate();
      return;
    default:
      break;
  }
  if (IsMouseMessage(msg.Msg)) {
    if (DispatchMouseToChild(msg)) {
      // A right click on a windowless child still asks this window for a context menu.
      if (msg.Msg == WM_RBUTTONUP && alive) DefaultHandler(msg);
      return;
    }
    if (!alive) return;
    bool own_class = def_wnd_proc_ == DefWindowProcW;
    // For a framework class the window takes capture on a press when the style asks for it and
    // releases it on a button release; otherwise capture is left to the platform class's
    // procedure.
    if (own_class && IsButtonDown(msg.Msg) && ControlStyle().Contains(csCaptureMouse) && handle_) SetCapture(handle_);
    if (own_class && IsButtonUp(msg.Msg) && GetCapture() == handle_ && handle_) ReleaseCapture();
  }
  TControl::WndProc(msg);
}

void TWinControl::SetEnabled(bool enabled) { TControl::SetEnabled(enabled); }

void TWinControl::SetText(std::u16string_view text) {
  if (handle_) {
    // With a window, the live window text is compared and set, and CM_TEXTCHANGED follows; without
    // one, the base class stores the text.
    if (text == Text()) return;
    text_ = text;
    SetWindowTextW(handle_, text_.c_str());
    Perform(CM_TEXTCHANGED);
    return;
  }
  TControl::SetText(text);
}

const std::u16string& TWinControl::Text() const {
  if (!handle_) return text_;
  // The window's text is read into a cached member, so the returned reference holds until the next
  // call.
  window_text_ = GetWindowTextString(handle_);
  return window_text_;
}

}  // namespace wt
