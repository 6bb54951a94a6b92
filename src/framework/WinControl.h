#pragma once
// TWinControl: a control with its own platform window. The window is created when it is first
// needed (Handle(), showing the control), recreated when a setting that is fixed at creation
// changes (RecreateWnd), and destroyed with the control. Its messages reach WindowProc through
// one shared window procedure; the platform class's own procedure (DefWindowProcW, or the
// procedure of a subclassed platform class such as "button") answers what the control leaves.
//
// A windowed control holds child controls: windowed ones get child windows, windowless ones are
// painted by it and receive their mouse input through it. It lays the children out by Align and
// Anchors, keeps the tab order, and turns Tab, Enter, Escape and the arrows into dialog keys for
// its form when the focused control does not want them.

#include <string>
#include <vector>

#include "framework/Control.h"

namespace wt {

struct TCreateParams {
  std::u16string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  // The window class: registered under this name with the framework's window procedure.
  std::u16string WinClassName;
  UINT ClassStyle = 0;
  // A platform class to take the look and behaviour from ("button", "edit"); empty for none.
  std::u16string SubclassOf;
};

using TKeyEvent = Event<TObject*, WORD&, TShiftState>;
using TKeyPressEvent = Event<TObject*, char16_t&>;

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // ---- The window
  HWND Handle();  // created on demand; EOutOfResources "Error creating window" on failure
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  void RecreateWnd();
  void DestroyHandle();
  // A platform window to live in when the control has no parent control.
  HWND ParentWindow() const { return parent_window_; }
  void SetParentWindow(HWND parent);

  // ---- Children
  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;
  bool ContainsControl(const TControl* control) const;
  // The visible child (windowless only unless allow_windowed) at a client point, last on top.
  TControl* ControlAtPos(POINT p, bool allow_disabled, bool allow_windowed = false) const;
  // Sends the message to every child until one answers with a non-zero Result.
  void Broadcast(TMessage& msg);
  void SetChildOrder(TControl* child, int order);

  // ---- Layout
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int width);
  void Realign();
  void DisableAlign() { ++align_disabled_; }
  void EnableAlign();
  bool DoubleBuffered() const { return double_buffered_; }
  void SetDoubleBuffered(bool on) { double_buffered_ = on; }
  RECT ClientRect() const override;
  POINT ClientOrigin() const override;
  bool Showing() const override;

  // ---- Focus and tab order
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool on) { tab_stop_ = on; }
  int TabOrder() const;
  void SetTabOrder(int order);
  virtual bool CanFocus() const;
  bool Focused() const;
  // Focuses the control; EInvalidOperation when it is disabled or invisible.
  virtual void SetFocus();
  // Windowed children in tab order, depth first.
  std::vector<TWinControl*> TabOrderList() const;
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool check_tab_stop) const;
  // Focuses the next (or previous) control after `current` in the tab order; wraps around.
  void SelectNext(TWinControl* current, bool forward, bool check_tab_stop);

  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetEnabled(bool enabled) override;
  void SetText(std::u16string_view text) override;
  const std::u16string& Text() const override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // The framework control of a window (nullptr for windows the framework did not make).
  static TWinControl* FindControl(HWND hwnd);
  // The control whose window CreateWindowExW is making right now (nullptr otherwise): window
  // hooks that hear about the creation find the control here before FindControl knows it.
  static TWinControl* ControlBeingCreated();

 protected:
  friend class TControl;
  friend class TCustomForm;
  friend LRESULT FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);

  virtual void CreateParams(TCreateParams& params);
  // Subclasses the platform class: the window takes its look and behaviour.
  void CreateSubClass(TCreateParams& params, std::u16string_view platform_class);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& params);
  virtual void DestroyWnd();
  // After the window exists: text, font, children, position.
  virtual void CreateHandleDone() {}

  void WndProc(TMessage& msg) override;
  void DefaultHandler(TMessage& msg) override;
  // Paints the control's own face into dc (forms: OnPaint); the base lets the platform class
  // paint. Windowless children are painted afterwards by PaintControls.
  virtual void PaintWindow(HDC dc);
  void PaintControls(HDC dc);
  void PaintHandler(TMessage& msg);
  virtual void EraseBackground(HDC dc);

  // Whether the control handles a navigation key itself (arrows in an edit, Enter in a memo).
  virtual bool WantsKey(WORD key) const;
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(char16_t& key);
  virtual void DoEnter();
  virtual void DoExit();

  virtual void AlignControls(RECT& rect);
  void Resize() override;
  void BoundsChanged() override;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  virtual void ControlsChanged() {}
  void UpdateShowing();
  // How the window is shown when it becomes visible.
  virtual int ShowCommand() const { return SW_SHOWNA; }
  void Loaded() override;
  // The parent window handle for the window (parent control's, or ParentWindow).
  HWND ParentHandle();
  // The frame around the client area for the current style: left, top, right, bottom.
  RECT FrameExtents() const;
  // Sets the bounds from the window's actual rectangle (after the platform moved it).
  void UpdateBoundsFromWindow();

  HWND handle_ = nullptr;

 private:
  // The window a child's window must sit right below to match the control order: that of the
  // nearest later windowed sibling with a window, HWND_TOP when there is none.
  HWND PrecedingWindow(const TWinControl* child) const;
  // Puts the control's window at its place among its siblings' windows.
  void PlaceInZOrder();
  // Hands a notification from a child window to that child's control (CN_BASE + message);
  // true when the control's answer is the answer.
  bool ReflectNotification(TMessage& msg);
  bool DispatchMouseToChild(TMessage& msg);
  void TrackMouse(TControl* target);
  bool HandleDialogKey(WORD key);
  void DestroyChildren();

  std::vector<TControl*> controls_;  // windowed and windowless, in z-order (first at the bottom)
  std::vector<TWinControl*> tab_list_;
  HWND parent_window_ = nullptr;
  WNDPROC def_wnd_proc_ = nullptr;
  int border_width_ = 0;
  int align_disabled_ = 0;
  bool align_pending_ = false;
  bool double_buffered_ = false;
  bool tab_stop_ = false;
  bool updating_bounds_ = false;
  bool creating_ = false;
  bool swallow_char_ = false;
  mutable std::u16string window_text_;
};

LRESULT FrameworkWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

}  // namespace wt
