#pragma once
// The connection to the X server and what the presenter's parts share about it: the atoms by
// name, the extensions found, the visuals for opaque and for alpha surfaces, the screen and work
// area, and whether a compositing manager runs. Internal to the X11 presenter (includes Xlib).

#include <functional>
#include <string>
#include <string_view>

#include "platform/gdi/GdiTypes.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wt::x11 {

// Atoms by name; members drop the leading underscores of the X names.
struct Atoms {
  Atom WM_PROTOCOLS, WM_DELETE_WINDOW, WM_TAKE_FOCUS, WM_STATE, WM_CHANGE_STATE, UTF8_STRING;
  Atom TARGETS, MULTIPLE, TIMESTAMP, INCR, CLIPBOARD, ATOM_PAIR;
  Atom TEXT_PLAIN_UTF8, TEXT, NET_WM_NAME, NET_WM_ICON_NAME, NET_WM_ICON, NET_WM_PID;
  Atom NET_WM_WINDOW_TYPE, NET_WM_WINDOW_TYPE_NORMAL, NET_WM_WINDOW_TYPE_DIALOG, NET_WM_WINDOW_TYPE_UTILITY, NET_WM_WINDOW_TYPE_POPUP_MENU, NET_WM_WINDOW_TYPE_TOOLTIP;
  Atom NET_WM_WINDOW_TYPE_NOTIFICATION, NET_WM_STATE, NET_WM_STATE_SKIP_TASKBAR, NET_WM_STATE_SKIP_PAGER, NET_WM_STATE_ABOVE, NET_WM_STATE_MODAL;
  Atom NET_WM_STATE_HIDDEN, NET_WM_STATE_FULLSCREEN, NET_WM_STATE_MAXIMIZED_VERT, NET_WM_STATE_MAXIMIZED_HORZ, NET_WORKAREA, NET_ACTIVE_WINDOW, NET_WM_CM_S0, MOTIF_WM_HINTS, NET_WM_USER_TIME;
  Atom XSETTINGS_S0, XSETTINGS_SETTINGS, XdndAware, XdndEnter, XdndPosition, XdndStatus;
  Atom XdndLeave, XdndDrop, XdndFinished, XdndSelection, XdndTypeList, XdndActionCopy;
  Atom TEXT_URI_LIST, WT_SELECTION;
};

class Connection {
 public:
  // Opens the display named (empty: $DISPLAY). Check Ok() and Error().
  explicit Connection(const std::string& displayName);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Ok() const { return display_ != nullptr; }
  const std::string& Error() const { return error_; }

  ::Display* Dpy() const { return display_; }
  int ScreenNumber() const { return screen_; }
  ::Window Root() const { return root_; }
  const Atoms& A() const { return atoms_; }
  ::Atom Intern(const char* name) const;

  bool HasShape() const { return shape_; }
  bool HasShm() const { return shm_; }
  bool HasRandr() const { return randr_; }
  int RandrEventBase() const { return randrEvent_; }
  bool HasXFixes() const { return xfixes_; }
  int XFixesEventBase() const { return xfixesEvent_; }

  // The default visual (opaque surfaces) and a 32-bit TrueColor visual with alpha, when the
  // server has one (nullptr otherwise).
  Visual* OpaqueVisual() const { return defaultVisual_; }
  int OpaqueDepth() const { return defaultDepth_; }
  Colormap OpaqueColormap() const { return defaultColormap_; }
  Visual* AlphaVisual() const { return alphaVisual_; }
  Colormap AlphaColormap() const { return alphaColormap_; }

  // Reads the compositing-manager selection again; true when the answer changed.
  bool RefreshComposition();
  bool Composited() const { return composited_ && alphaVisual_; }

  // The integer factor by which every window is shown (pixel-doubled at 2): WENDTEXT_SCALE when
  // set, else GDK_SCALE, else from the desktop's Xft.dpi (2 at 192 dpi and above), else 1. The
  // window system works in its own pixels; X coordinates are those times the scale.
  int Scale() const { return scale_; }
  LONG ToX(LONG v) const { return v * scale_; }
  // X coordinates back to the window system's (rounding down).
  LONG FromX(LONG v) const { return v >= 0 ? v / scale_ : -((-v + scale_ - 1) / scale_); }

  // Screen of the primary monitor (RandR), work area from _NET_WORKAREA within it.
  void RefreshScreen();
  RECT ScreenRect() const { return screenRect_; }  // X coordinates
  RECT WorkArea() const { return workArea_; }

  // A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
  bool WindowManagerRunning() const;

  // The double-click interval of the desktop's settings (XSETTINGS), 0 when none is published.
  int DoubleClickTimeMs() const;

  // Errors of requests that may legitimately fail (a window gone meanwhile) are counted, not
  // fatal; TrapErrors()/UntrapErrors() bracket requests whose failure the caller wants to see.
  void TrapErrors();
  bool UntrapErrors();  // true when an error happened since TrapErrors (syncs)

 private:
  ::Display* display_ = nullptr;
  std::string error_;
  int screen_ = 0;
  ::Window root_ = 0;
  Atoms atoms_{};
  bool shape_ = false, shm_ = false, randr_ = false, xfixes_ = false;
  int randrEvent_ = 0, xfixesEvent_ = 0;
  Visual* defaultVisual_ = nullptr;
  int defaultDepth_ = 24;
  Colormap defaultColormap_ = 0;
  Visual* alphaVisual_ = nullptr;
  Colormap alphaColormap_ = 0;
  bool composited_ = false;
  int scale_ = 1;
  RECT screenRect_{};
  RECT workArea_{};
};

std::string ToUtf8(std::u16string_view text);

// This machine's host name (empty when it has none).
std::string HostName();

// Runs `handler` when the connection to the X server breaks; the process then says "lost the
// connection to the display" on standard error and ends with exit status 1.
void SetConnectionLostHandler(std::function<void()> handler);

}  // namespace wt::x11
