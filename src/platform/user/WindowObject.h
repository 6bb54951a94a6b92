#pragma once
// Inside the window system: the window record, the class record and the handle table. Only the
// window system's own sources include this; everyone else uses handles.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/PixelBitmap.h"
#include "platform/gdi/Region.h"
#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"

namespace wt::detail {

struct WindowClass {
  std::u16string name;  // as registered; looked up without regard to case
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::vector<LONG_PTR> extra;
  int windows = 0;  // live windows of this class: such a class cannot be unregistered
};

struct Property {
  std::u16string name;  // empty for an atom property
  ATOM atom = 0;
  HANDLE value = nullptr;
};

enum class ShowState { Normal, Minimized, Maximized };

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  Window* parent = nullptr;  // the desktop for top-level windows
  Window* owner = nullptr;   // top-level windows only
  std::vector<Window*> children;  // z-order, topmost first
  RECT rect{};        // window rectangle, in the parent's client coordinates
  RECT client{};      // client rectangle, in the parent's client coordinates
  LONG_PTR id = 0;    // GWLP_ID (child windows) / menu
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<LONG_PTR> extra;  // cbWndExtra storage, in pointer-sized slots
  std::u16string text;
  std::vector<Property> props;
  HICON iconSmall = nullptr;
  HICON iconBig = nullptr;

  // Life cycle.
  bool created = false;     // WM_NCCREATE went through
  bool destroying = false;  // DestroyWindow is under way
  bool dead = false;        // the handle no longer resolves

  // Placement.
  ShowState showState = ShowState::Normal;
  RECT normalRect{};       // the restored rectangle while minimised or maximised
  bool wasMaximized = false;  // minimised from the maximised state
  bool everShown = false;

  // Painting (client coordinates of this window). `update` is what WM_PAINT must repaint.
  Region update;
  bool erasePending = false;
  bool framePending = false;     // WM_NCPAINT due
  bool internalPaint = false;
  bool redrawLocked = false;     // WM_SETREDRAW FALSE
  bool inBeginPaint = false;
  bool paintValidated = false;   // BeginPaint or a validation ran for the current WM_PAINT
  int lastPaintPass = -1;

  // Shape and layering (top-level windows).
  HRGN windowRegion = nullptr;   // owned by the window once set
  Region shape;                  // copy of the region's area, window coordinates
  bool hasShape = false;
  bool layeredByUpdate = false;  // content given by UpdateLayeredWindow
  bool layeredByAttributes = false;
  BYTE layeredAlpha = 255;
  bool layeredPerPixel = false;
  bool layeredColorKey = false;
  COLORREF layeredKey = 0;

  // The pixels a top-level window paints into (children paint into their top-level's).
  std::unique_ptr<PixelBitmap> surface;

  bool acceptFiles = false;
  bool ncActive = false;  // the frame shows the active look (WM_NCACTIVATE)
  bool isDesktop = false;
  bool isMessageRoot = false;

  bool IsChild() const { return (style & WS_CHILD) != 0 && parent && !parent->isDesktop; }
  bool IsTopLevel() const { return parent && (parent->isDesktop || parent->isMessageRoot); }
  bool Visible() const { return (style & WS_VISIBLE) != 0; }
};

// The handle table and the few pieces of global state every part of the window system needs.
struct State {
  std::unordered_map<std::uintptr_t, std::shared_ptr<Window>> windows;
  std::uintptr_t nextHandle = 0x10010;
  Window* desktop = nullptr;
  Window* messageRoot = nullptr;
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;

  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  bool appActive = false;
};

State& GetState();
Window* Find(HWND hwnd);  // nullptr for null, dead or unknown handles
Window* FindIncludingDesktop(HWND hwnd);
std::shared_ptr<Window> Hold(Window* w);  // keeps the record alive across a call into a procedure

// Geometry.
POINT ClientOrigin(const Window* w);   // screen position of the client area's top-left
POINT WindowOrigin(const Window* w);   // screen position of the window's top-left
RECT ScreenRect(const Window* w);
Window* TopLevelOf(Window* w);         // the window itself for a top-level window
bool IsReallyVisible(const Window* w);  // visible with every ancestor visible

// Classes.
std::shared_ptr<WindowClass> FindClass(const char16_t* nameOrAtom);

// Surfaces and shapes.
void EnsureSurface(Window* top);
// `area` is in client coordinates of w, or window coordinates with windowCoords.
void ReportDamage(Window* w, const Region& area, bool windowCoords = false);
void ReportChange(Window* top, int change);  // WindowChange value

// Painting helpers shared by positioning and painting.
void InvalidateWindowArea(Window* w, const Region* area, UINT flags);  // RDW_* semantics
Region VisibleRegion(Window* w, bool client, bool clipChildren, bool clipSiblings);
void DropPaintState(Window* w);
void ValidateAll(Window* w);  // empties the update region and pending frame / erase

// Non-client geometry (WM_NCCALCSIZE with the default answer when the procedure leaves it).
RECT CalcClientRect(Window* w, const RECT& windowRect);
RECT DefaultClientRect(const Window* w, const RECT& windowRect);
void GetMinMaxInfo(Window* w, MINMAXINFO* mmi);  // defaults, then WM_GETMINMAXINFO

// Z-order: places w after `insertAfter` (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST
// or a sibling) and, unless noOwnerZOrder, raises its owned windows with it.
void ZInsert(Window* w, HWND insertAfter, bool noOwnerZOrder);

// Input helpers shared by positioning and destruction.
void ActivateOtherWindow(Window* leaving);
void ActivateWindow(Window* top, UINT how);  // WA_ACTIVE / WA_CLICKACTIVE; nullptr deactivates
void WindowGone(Window* w);  // forget focus, capture, activation, tracking, timers
// The top-level window / deepest window at a screen point by rectangles, shapes and visibility
// (no hit-test messages), skipping the given windows.
Window* TopLevelAt(POINT screen, const std::vector<Window*>& skip);
Window* WindowAt(POINT screen, const std::vector<Window*>& skip);

}  // namespace wt::detail
