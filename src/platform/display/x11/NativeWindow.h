#pragma once
// One top-level window of the window system as an X window: its kind for the window manager
// (main window, dialog, tool window, popup), title, class, icon, position, shape and pixels.
// Internal to the X11 presenter.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/x11/SurfacePixels.h"
#include "platform/display/x11/X11Connection.h"

namespace wt::x11 {

// What the window manager is told a window is.
enum class WindowRole {
  Main,    // a normal window with a taskbar entry
  Dialog,  // transient for its owner, no taskbar entry
  Tool,    // a utility window that takes no focus, no taskbar entry
  Popup,   // not managed (override-redirect): menus, shadows, glows, covers hugging an owner
};

WindowRole RoleOf(HWND hwnd, const SurfaceLayer& layer);
// Whether the user may not resize the window (no sizing border).
bool FixedSize(HWND hwnd);

class SurfaceImage;

class NativeWindow {
 public:
  NativeWindow(Connection& connection, HWND hwnd, const SurfaceLayer& layer, SurfaceMode mode,
               ::Window transientFor);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }
  ::Window Xid() const { return window_; }
  WindowRole Role() const { return role_; }
  SurfaceMode Mode() const { return mode_; }
  // The window to restack: the window manager's frame around it, or the window itself.
  ::Window StackHandle() const { return frame_ ? frame_ : window_; }
  void SetFrame(::Window frame) { frame_ = frame; }
  bool Mapped() const { return mapped_; }
  bool Viewable() const { return viewable_; }
  void SetViewable(bool v) { viewable_ = v; }
  const RECT& Bounds() const { return bounds_; }

  // Brings position, size, title, shape and pixels in line with the layer. Returns true when
  // the pixels must all be sent again (new size or look).
  bool Sync(const SurfaceLayer& layer);
  // Sends the pixels of `area` (window coordinates) from the layer.
  void Upload(const SurfaceLayer& layer, const std::vector<RECT>& area);
  // Recomputes the shape when it follows the pixels (per-pixel alpha without a compositor).
  void ReshapeFromPixels(const SurfaceLayer& layer);
  // The X window's size as the server reports it (a window manager may force another than the
  // surface's); room beyond the surface is painted.
  void Configured(int width, int height);

  void Map();
  void Unmap();
  void Iconify();
  bool Iconic() const { return iconic_; }
  // Request serial of the last Iconify: map events older than that are stale news.
  unsigned long IconifySerial() const { return iconifySerial_; }
  void SetIconic(bool iconic) { iconic_ = iconic; }
  void SetCursor(Cursor cursor);
  // Whether any SHM transfer is in flight (the caller syncs before the buffer is reused).
  bool UsedShm() const;

 private:
  void SetTitle(const std::u16string& title);
  void SetSizeHints(int width, int height);
  void PaintBeyondSurface();
  void SetIcon();
  void ApplyShape(const SurfaceLayer& layer);

  Connection& c_;
  HWND hwnd_;
  WindowRole role_;
  SurfaceMode mode_;
  ::Window window_ = 0;
  ::Window frame_ = 0;
  GC gc_ = nullptr;
  std::unique_ptr<SurfaceImage> image_;
  RECT bounds_{};
  bool mapped_ = false;
  bool viewable_ = false;
  bool iconic_ = false;
  unsigned long iconifySerial_ = 0;
  std::u16string title_;
  bool titleSet_ = false;
  // The look of the last synced layer: a change means the pixels are sent again.
  bool perPixelAlpha_ = false;
  BYTE constantAlpha_ = 255;
  bool useColorKey_ = false;
  COLORREF colorKey_ = 0;
  bool hasShape_ = false;
  Region shape_;
  bool shaped_ = false;  // a bounding shape is set on the X window
  int xWidth_ = 0, xHeight_ = 0;  // the X window's size as last configured
  std::vector<std::uint32_t> scaled_;  // converted pixels before they are scaled up
};

}  // namespace wt::x11
