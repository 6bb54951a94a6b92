// Native X windows for top-level windows.

#include "platform/display/x11/NativeWindow.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "platform/gdi/Icon.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/Rect.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/kernel/Resources.h"
#include "platform/kernel/Unicode.h"

#include <X11/Xatom.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace wt::x11 {

// The window-sized pixel buffer the surface is converted into, shared with the server through
// MIT-SHM when it can be, else sent with plain image requests.
class SurfaceImage {
 public:
  // Tries MIT-SHM first, making a shared segment the size of the image and attaching it on both
  // sides. Any failure on the way undoes the earlier steps and falls through to a plain buffer
  // held in plain_.
  SurfaceImage(Connection& c, Visual* visual, int depth, int width, int height) : c_(c) {
    if (c.HasShm()) {
      image_ = XShmCreateImage(c.Dpy(), visual, depth, ZPixmap, nullptr, &shm_, width, height);
      if (image_) {
        // The segment is bytes_per_line * height bytes, for example 3200 * 600 for an 800 x 600
        // image with 32-bit pixels; mode 0600 limits it to this user.
        shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
        if (shm_.shmid >= 0) {
          shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
          shm_.readOnly = False;
          c.TrapErrors();
          XShmAttach(c.Dpy(), &shm_);
          // UntrapErrors reports whether the server raised an error while attaching, for instance
          // when it cannot reach the segment.
          bool failed = c.UntrapErrors();
          shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides detach
          // shmat signals failure with (void*)-1, not null.
          if (!failed && shm_.shmaddr != reinterpret_cast<char*>(-1)) {
            useShm_ = true;
            return;
          }
          if (shm_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(shm_.shmaddr);
        }
        // The data pointer is cleared so XDestroyImage does not free memory Xlib did not allocate.
        image_->data = nullptr;
        XDestroyImage(image_);
        image_ = nullptr;
      }
    }
    // One 32-bit word per pixel with rows width * 4 bytes apart; the memory belongs to plain_ and
    // the image only borrows it.
    plain_.assign(static_cast<size_t>(width) * height, 0);
    image_ = XCreateImage(c.Dpy(), visual, depth, ZPixmap, 0, reinterpret_cast<char*>(plain_.data()), width,
                          height, 32, width * 4);
  }
  ~SurfaceImage() {
    if (!image_) return;
    if (useShm_) {
      XShmDetach(c_.Dpy(), &shm_);
      // The round trip makes sure the server has let go of the segment before it is detached here.
      XSync(c_.Dpy(), False);
      shmdt(shm_.shmaddr);
    }
    image_->data = nullptr;  // not Xlib's memory
    XDestroyImage(image_);
  }
  // Pixels() and Stride() assume 32-bit pixels, so a visual giving another size makes Upload do
  // nothing.
  bool Ok() const { return image_ && image_->bits_per_pixel == 32; }
  std::uint32_t* Pixels() { return reinterpret_cast<std::uint32_t*>(image_->data); }
  // Counted in pixels, not bytes: bytes_per_line / 4.
  std::size_t Stride() const { return static_cast<std::size_t>(image_->bytes_per_line) / 4; }
  int Width() const { return image_->width; }
  int Height() const { return image_->height; }
  bool Shm() const { return useShm_; }
  // Copies a rectangle of the image to the same place in the window; the SHM path asks for no
  // completion event (False).
  void Put(::Window w, GC gc, const RECT& r) {
    if (useShm_) {
      XShmPutImage(c_.Dpy(), w, gc, image_, r.left, r.top, r.left, r.top, RectWidth(r), RectHeight(r), False);
    } else {
      XPutImage(c_.Dpy(), w, gc, image_, r.left, r.top, r.left, r.top, RectWidth(r), RectHeight(r));
    }
  }

 private:
  Connection& c_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool useShm_ = false;
  std::vector<std::uint32_t> plain_;
};

namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; decorations 0 = none.
constexpr long kMotifHintsFunctions = 1, kMotifHintsDecorations = 2;
// Functions a window manager may offer for a window the user cannot resize: move, minimise
// (when the window has that button) and close; no resize, no maximise.
constexpr long kMotifFunctionMove = 4, kMotifFunctionMinimize = 8, kMotifFunctionClose = 32;

// A 32 x 32 badge for windows whose class has no icon in a program that carries none: a blue rounded square with a white "W".
std::vector<unsigned long> DefaultIcon() {
  constexpr int n = 32;
  // The _NET_WM_ICON layout is width, height, then width * height ARGB words, which here makes 2 +
  // 1024 entries.
  std::vector<unsigned long> data{n, n};
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // dx and dy measure how far the pixel lies outside the inner square 4..27, and the corners
      // round with radius 4. Pixel (0,0) has dx = dy = 4, and 32 > 16 makes it transparent; pixel
      // (2,4) has dx 2 and dy 0, so it is inside.
      int dx = std::max({0, 4 - x, x - (n - 5)}), dy = std::max({0, 4 - y, y - (n - 5)});
      bool inside = dx * dx + dy * dy <= 16;
      // Four strokes of a "W" between x 7 and 25, y 8 and 24, about 3 pixels wide.
      auto near = [&](double x0, double y0, double x1, double y1) {
        double vx = x1 - x0, vy = y1 - y0;
        // t projects the pixel onto the segment, clamped to its ends. The pixel belongs to the
        // stroke when it lies within 1.5 pixels (1.5² = 2.25) of that point.
        double t = std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        double px = x0 + t * vx - x, py = y0 + t * vy - y;
        return px * px + py * py <= 2.25;
      };
      bool stroke = near(7, 8, 11, 24) || near(11, 24, 16, 12) || near(16, 12, 21, 24) || near(21, 24, 25, 8);
      unsigned long argb = !inside ? 0 : stroke ? 0xFFFFFFFFul : 0xFF0078D7ul;
      data.push_back(argb);
    }
  }
  return data;
}

void AppendPixels(std::vector<unsigned long>& out, const PixelBitmap* p) {
  // Only non-empty Bgra32 bitmaps are used, with their 32-bit words copied as they are; any other
  // format adds nothing.
  if (!p || p->Empty() || p->Format() != PixelFormat::Bgra32) return;
  out.push_back(static_cast<unsigned long>(p->Width()));
  out.push_back(static_cast<unsigned long>(p->Height()));
  for (int y = 0; y < p->Height(); ++y) {
    const std::uint32_t* row = p->Row32(y);
    for (int x = 0; x < p->Width(); ++x) out.push_back(row[x]);  // straight ARGB, as X wants it
  }
}

// A null icon, or one without pixels, appends nothing.
void AppendIcon(std::vector<unsigned long>& out, HICON icon) { AppendPixels(out, icon ? GetIconPixels(icon) : nullptr); }

// The program's own icon, which the executable carries as PNG resources "MAINICON16",
// "MAINICON32", ... (the desktop's icon theme has the same pictures): every size, so that the
// window manager and the task bar each pick the one that fits without scaling.
std::vector<unsigned long> ProgramIcon() {
  std::vector<unsigned long> data;
  // A size is used only when its PNG decodes to exactly that size. Each size used adds its own
  // width, height and pixels block to one property.
  for (int size : {16, 32, 48, 64, 128}) {
    std::span<const std::byte> png = FindResource(u"MAINICON" + Utf8ToUtf16(std::to_string(size)));
    if (png.empty()) continue;
    DecodedImage image = DecodePng({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()});
    if (image.ok() && image.bitmap.Width() == size && image.bitmap.Height() == size) AppendPixels(data, &image.bitmap);
  }
  return data;
}

}  // namespace

// A window without WS_THICKFRAME has no sizing border, and such a window is treated as having a
// fixed size.
bool FixedSize(HWND hwnd) {
  return (static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)) & WS_THICKFRAME) == 0;
}

// The first check that matches wins: WS_EX_APPWINDOW always gives Main, and a captionless popup
// that is passive or owned gives Popup. Otherwise tool or no-activate layers become Tool and owned
// ones Dialog, so an owned WS_POPUP with a caption becomes a dialog.
WindowRole RoleOf(HWND hwnd, const SurfaceLayer& layer) {
  auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  auto ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  bool caption = (style & WS_CAPTION) == WS_CAPTION;
  bool popup = (style & WS_POPUP) != 0;
  bool passive = layer.toolWindow || layer.noActivate || layer.clickThrough;
  if (ex & WS_EX_APPWINDOW) return WindowRole::Main;
  if (popup && !caption && (passive || layer.owner)) return WindowRole::Popup;
  if (layer.toolWindow || layer.noActivate) return WindowRole::Tool;
  if (layer.owner) return WindowRole::Dialog;
  return WindowRole::Main;
}

NativeWindow::NativeWindow(Connection& c, HWND hwnd, const SurfaceLayer& layer, SurfaceMode mode,
                           ::Window transientFor)
    : c_(c), hwnd_(hwnd), role_(RoleOf(hwnd, layer)), mode_(mode) {
  ::Display* d = c.Dpy();
  // Composited surfaces use the 32-bit visual so their alpha channel reaches the compositor; the
  // others use the connection's opaque visual and depth.
  const bool alpha = mode == SurfaceMode::Composited;
  Visual* visual = alpha ? c.AlphaVisual() : c.OpaqueVisual();
  int depth = alpha ? 32 : c.OpaqueDepth();
  bounds_ = layer.bounds;
  XSetWindowAttributes a{};
  a.colormap = alpha ? c.AlphaColormap() : c.OpaqueColormap();
  a.border_pixel = 0;
  a.background_pixmap = 0;  // no background: nothing is cleared before our pixels arrive
  a.bit_gravity = NorthWestGravity;
  // Popups are override-redirect, so the window manager neither frames, moves nor focuses them.
  a.override_redirect = role_ == WindowRole::Popup ? True : False;
  a.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                 ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                 PropertyChangeMask;
  const int s = c.Scale();
  // Each side is at least 1, since X refuses zero-sized windows, and is multiplied by the scale:
  // 400 x 300 at scale 2 gives 800 x 600 X pixels.
  int w = std::max<int>(1, RectWidth(bounds_)), h = std::max<int>(1, RectHeight(bounds_));
  window_ = XCreateWindow(d, c.Root(), c.ToX(bounds_.left), c.ToX(bounds_.top), w * s, h * s, 0, depth, InputOutput,
                          visual, CWColormap | CWBorderPixel | CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask,
                          &a);
  gc_ = XCreateGC(d, window_, 0, nullptr);
  image_ = std::make_unique<SurfaceImage>(c, visual, depth, w * s, h * s);

  const Atoms& at = c.A();
  XClassHint cls{const_cast<char*>("wendtext"), const_cast<char*>("Wendtext")};
  XSetClassHint(d, window_, &cls);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  // Only main windows and dialogs ask the window manager for keyboard focus.
  hints.input = (role_ == WindowRole::Main || role_ == WindowRole::Dialog) ? True : False;
  hints.initial_state = NormalState;
  XSetWMHints(d, window_, &hints);
  SetSizeHints(w, h);
  ::Atom protocols[] = {at.WM_DELETE_WINDOW};
  XSetWMProtocols(d, window_, protocols, 1);
  long pid = static_cast<long>(getpid());
  XChangeProperty(d, window_, at.NET_WM_PID, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  // The process id means something only on the machine that runs it: say which one.
  const std::string host = HostName();
  XChangeProperty(d, window_, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(host.data()), static_cast<int>(host.size()));
  // The decorations flag is always set with decorations 0, so no window gets a window-manager
  // frame. Functions are filled in only for fixed-size, non-popup windows, which then lose resize
  // and maximise.
  long motif[5] = {kMotifHintsDecorations, 0, 0, 0, 0};
  if (role_ != WindowRole::Popup && FixedSize(hwnd_)) {
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    motif[0] |= kMotifHintsFunctions;
    motif[1] = kMotifFunctionMove | kMotifFunctionClose | ((style & WS_MINIMIZEBOX) ? kMotifFunctionMinimize : 0);
  }
  XChangeProperty(d, window_, at.MOTIF_WM_HINTS, at.MOTIF_WM_HINTS, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(motif), 5);
  ::Atom type = role_ == WindowRole::Main     ? at.NET_WM_WINDOW_TYPE_NORMAL
                : role_ == WindowRole::Dialog ? at.NET_WM_WINDOW_TYPE_DIALOG
                : role_ == WindowRole::Tool   ? at.NET_WM_WINDOW_TYPE_UTILITY
                                              : at.NET_WM_WINDOW_TYPE_POPUP_MENU;
  XChangeProperty(d, window_, at.NET_WM_WINDOW_TYPE, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
  // Every role but Main stays off the task bar and the pager.
  std::vector<::Atom> states;
  if (role_ != WindowRole::Main) {
    states.push_back(at.NET_WM_STATE_SKIP_TASKBAR);
    states.push_back(at.NET_WM_STATE_SKIP_PAGER);
  }
  if (layer.topmost) states.push_back(at.NET_WM_STATE_ABOVE);
  // A dialog shown while its owner is disabled is a modal loop's: the window manager keeps it
  // above the owner and sends the owner's focus to it.
  if (role_ == WindowRole::Dialog && layer.owner && !IsWindowEnabled(layer.owner)) states.push_back(at.NET_WM_STATE_MODAL);
  if (!states.empty()) {
    XChangeProperty(d, window_, at.NET_WM_STATE, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()), static_cast<int>(states.size()));
  }
  // Only non-main windows are tied to `transientFor`.
  if (transientFor && role_ != WindowRole::Main) XSetTransientForHint(d, window_, transientFor);
  // Every window takes drops; the presenter answers "no" where no window accepts files.
  long xdndVersion = 5;
  XChangeProperty(d, window_, at.XdndAware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&xdndVersion), 1);
  SetIcon();
  SetTitle(GetWindowTextString(hwnd_));
  Sync(layer);
}

NativeWindow::~NativeWindow() {
  // The image is released first, then the GC and the window, in reverse order of creation.
  image_.reset();
  if (gc_) XFreeGC(c_.Dpy(), gc_);
  if (window_) XDestroyWindow(c_.Dpy(), window_);
}

// width and height arrive in window-system units and are converted for the hints; fixed-size
// windows get minimum and maximum equal to that size.
void NativeWindow::SetSizeHints(int width, int height) {
  XSizeHints size{};
  size.flags = USPosition | PPosition | USSize | PSize;
  size.x = c_.ToX(bounds_.left);
  size.y = c_.ToX(bounds_.top);
  size.width = width = c_.ToX(width);
  size.height = height = c_.ToX(height);
  if (role_ != WindowRole::Popup && FixedSize(hwnd_)) {
    // The window system keeps the size: a window manager that honours this offers no resizing.
    size.flags |= PMinSize | PMaxSize;
    size.min_width = size.max_width = width;
    size.min_height = size.max_height = height;
  }
  XSetWMNormalHints(c_.Dpy(), window_, &size);
}

void NativeWindow::SetTitle(const std::u16string& title) {
  // Unchanged titles are skipped, so Sync can call this on every pass without resending three
  // properties.
  if (titleSet_ && title == title_) return;
  title_ = title;
  titleSet_ = true;
  std::string utf8 = ToUtf8(title);
  auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  int n = static_cast<int>(utf8.size());
  const Atoms& at = c_.A();
  XChangeProperty(c_.Dpy(), window_, at.NET_WM_NAME, at.UTF8_STRING, 8, PropModeReplace, bytes, n);
  XChangeProperty(c_.Dpy(), window_, at.NET_WM_ICON_NAME, at.UTF8_STRING, 8, PropModeReplace, bytes, n);
  // WM_NAME gets the same UTF-8 bytes, for window managers that read only the older property.
  XChangeProperty(c_.Dpy(), window_, XA_WM_NAME, at.UTF8_STRING, 8, PropModeReplace, bytes, n);
}

void NativeWindow::SetIcon() {
  std::vector<unsigned long> data;
  // The small class icon goes first, then the large one. If the class has neither, the program's
  // PNG icons are used, and last the drawn badge.
  AppendIcon(data, reinterpret_cast<HICON>(GetClassLongPtrW(hwnd_, GCLP_HICONSM)));
  AppendIcon(data, reinterpret_cast<HICON>(GetClassLongPtrW(hwnd_, GCLP_HICON)));
  if (data.empty()) data = ProgramIcon();
  if (data.empty()) data = DefaultIcon();
  XChangeProperty(c_.Dpy(), window_, c_.A().NET_WM_ICON, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
}

// Returns true when the whole surface must be painted again: after a resize, which makes a new
// blank image, or after any change in alpha, colour key or shape. The image is rebuilt before the
// hints and the X window change, and the old look is compared before its fields are overwritten.
bool NativeWindow::Sync(const SurfaceLayer& layer) {
  ::Display* d = c_.Dpy();
  bool full = false;
  const int s = c_.Scale();
  int w = std::max<int>(1, RectWidth(layer.bounds)), h = std::max<int>(1, RectHeight(layer.bounds));
  // Sizes are compared in X pixels: at scale 2 a 300 x 200 layer needs a 600 x 400 image.
  bool resized = w * s != image_->Width() || h * s != image_->Height();
  if (resized) {
    Visual* visual = mode_ == SurfaceMode::Composited ? c_.AlphaVisual() : c_.OpaqueVisual();
    int depth = mode_ == SurfaceMode::Composited ? 32 : c_.OpaqueDepth();
    image_.reset();
    image_ = std::make_unique<SurfaceImage>(c_, visual, depth, w * s, h * s);
    full = true;
  }
  if (resized) SetSizeHints(w, h);
  // The X window is moved or resized only when its size or origin actually changed.
  if (resized || layer.bounds.left != bounds_.left || layer.bounds.top != bounds_.top) {
    XMoveResizeWindow(d, window_, c_.ToX(layer.bounds.left), c_.ToX(layer.bounds.top), w * s, h * s);
  }
  bounds_ = layer.bounds;
  bool look = layer.perPixelAlpha != perPixelAlpha_ || layer.constantAlpha != constantAlpha_ ||
              layer.useColorKey != useColorKey_ || (layer.useColorKey && layer.colorKey != colorKey_) ||
              (layer.shape != nullptr) != hasShape_ || (layer.shape && !(*layer.shape == shape_));
  perPixelAlpha_ = layer.perPixelAlpha;
  constantAlpha_ = layer.constantAlpha;
  useColorKey_ = layer.useColorKey;
  colorKey_ = layer.colorKey;
  hasShape_ = layer.shape != nullptr;
  shape_ = layer.shape ? *layer.shape : Region();
  if (look || resized) {
    full = true;
    ApplyShape(layer);
  }
  // The title is read again on every pass, and SetTitle drops it when it has not changed.
  SetTitle(GetWindowTextString(hwnd_));
  return full;
}

// The bounding shape follows the opaque pixels when ShapeFollowsPixels says so, and otherwise the
// layer's region. When no shape is needed, an earlier one is removed with mask None. The input
// shape is set again on every call.
void NativeWindow::ApplyShape(const SurfaceLayer& layer) {
  if (!c_.HasShape()) return;
  ::Display* d = c_.Dpy();
  const int s = c_.Scale();
  auto toX = [s](const std::vector<RECT>& rects) {
    std::vector<XRectangle> out;
    out.reserve(rects.size());
    for (const RECT& r : rects) {
      // Rectangles are scaled into X pixels and narrowed into the 16-bit fields of XRectangle.
      out.push_back(XRectangle{static_cast<short>(r.left * s), static_cast<short>(r.top * s),
                               static_cast<unsigned short>(RectWidth(r) * s), static_cast<unsigned short>(RectHeight(r) * s)});
    }
    return out;
  };
  if (NeedsShape(layer, mode_)) {
    std::vector<RECT> rects = ShapeFollowsPixels(layer, mode_) ? ShapeRects(layer, kOpaqueAlpha)
                                                              : layer.shape->Rects();
    auto xr = toX(rects);
    XShapeCombineRectangles(d, window_, ShapeBounding, 0, 0, xr.data(), static_cast<int>(xr.size()), ShapeSet,
                            YXBanded);
    shaped_ = true;
  } else if (shaped_) {
    XShapeCombineMask(d, window_, ShapeBounding, 0, 0, 0, ShapeSet);
    shaped_ = false;
  }
  // Click-through windows let the pointer reach whatever lies below, ours or not.
  if (layer.clickThrough) {
    // Zero rectangles make an empty input region, so no pointer event lands on this window.
    XShapeCombineRectangles(d, window_, ShapeInput, 0, 0, nullptr, 0, ShapeSet, YXBanded);
  } else {
    // Mask None restores the default input region, which is the whole window.
    XShapeCombineMask(d, window_, ShapeInput, 0, 0, 0, ShapeSet);
  }
}

// Needed only when the shape comes from the pixels, which change with each upload.
void NativeWindow::ReshapeFromPixels(const SurfaceLayer& layer) {
  if (ShapeFollowsPixels(layer, mode_)) ApplyShape(layer);
}

// Areas are in window-system pixels, and each is clipped to the surface, converted and sent. An
// area that reaches past the surface also triggers PaintBeyondSurface.
void NativeWindow::Upload(const SurfaceLayer& layer, const std::vector<RECT>& area) {
  if (!image_->Ok()) return;
  const int s = c_.Scale();
  // box is the surface in window-system pixels: an 800 x 600 image at scale 2 gives 400 x 300.
  RECT box{0, 0, image_->Width() / s, image_->Height() / s};
  bool beyond = false;
  for (const RECT& a : area) {
    RECT r;
    if (a.right > box.right || a.bottom > box.bottom) beyond = true;
    if (!IntersectRect(&r, &a, &box)) continue;
    if (s == 1) {
      ConvertLayerArea(layer, mode_, r, image_->Pixels(), image_->Stride());
      image_->Put(window_, gc_, r);
      continue;
    }
    // Each pixel of the window system becomes an s x s block: crisp at any whole scale.
    scaled_.resize(static_cast<size_t>(box.right) * box.bottom);
    ConvertLayerArea(layer, mode_, r, scaled_.data(), static_cast<size_t>(box.right));
    std::uint32_t* out = image_->Pixels();
    const size_t stride = image_->Stride();
    for (LONG y = r.top; y < r.bottom; ++y) {
      const std::uint32_t* from = scaled_.data() + static_cast<size_t>(y) * box.right;
      std::uint32_t* row = out + static_cast<size_t>(y * s) * stride;
      for (LONG x = r.left; x < r.right; ++x) std::fill_n(row + x * s, s, from[x]);
      for (int k = 1; k < s; ++k) std::copy_n(row + r.left * s, RectWidth(r) * s, row + k * stride + r.left * s);
    }
    // The rectangle is scaled to X pixels before it is sent.
    image_->Put(window_, gc_, RECT{r.left * s, r.top * s, r.right * s, r.bottom * s});
  }
  if (beyond) PaintBeyondSurface();
}

// Records the size X reports for the window and paints any part the surface does not cover.
void NativeWindow::Configured(int width, int height) {
  xWidth_ = width;
  xHeight_ = height;
  if (width > image_->Width() || height > image_->Height()) PaintBeyondSurface();
}

void NativeWindow::PaintBeyondSurface() {
  const int w = image_->Width(), h = image_->Height();
  if (!image_->Ok() || (xWidth_ <= w && xHeight_ <= h)) return;
  // A window manager gave the window more room than the window system lets it have: the rest is
  // filled with the colour of the surface's bottom-right pixel (its frame), never left unpainted.
  ::Display* d = c_.Dpy();
  // The fill colour is the image's bottom-right pixel. With a 600 x 400 image in a 650 x 420
  // window, this fills a 50 x 420 strip at x 600 and a 600 x 20 strip at y 400, and the first
  // strip covers the corner.
  XSetForeground(d, gc_, image_->Pixels()[static_cast<size_t>(h - 1) * image_->Stride() + (w - 1)]);
  if (xWidth_ > w) XFillRectangle(d, window_, gc_, w, 0, static_cast<unsigned>(xWidth_ - w), static_cast<unsigned>(std::max(h, xHeight_)));
  if (xHeight_ > h) XFillRectangle(d, window_, gc_, 0, h, static_cast<unsigned>(w), static_cast<unsigned>(xHeight_ - h));
}

bool NativeWindow::UsedShm() const { return image_ && image_->Shm(); }

void NativeWindow::Map() {
  // A window that is mapped but iconified is mapped again to restore it; otherwise a repeated map
  // is skipped.
  if (mapped_ && !iconic_) return;
  XMapWindow(c_.Dpy(), window_);
  mapped_ = true;
  iconic_ = false;
}

void NativeWindow::Unmap() {
  if (!mapped_) return;
  // Override-redirect popups are simply unmapped, while managed windows are withdrawn so the
  // window manager stops handling them.
  if (role_ == WindowRole::Popup) {
    XUnmapWindow(c_.Dpy(), window_);
  } else {
    XWithdrawWindow(c_.Dpy(), window_, c_.ScreenNumber());
  }
  mapped_ = false;
  viewable_ = false;
  iconic_ = false;
}

void NativeWindow::Iconify() {
  if (role_ == WindowRole::Popup || !mapped_) {
    Unmap();
    return;
  }
  // The serial of the iconify or unmap request about to be sent is kept in iconifySerial_.
  iconifySerial_ = NextRequest(c_.Dpy());
  if (c_.WindowManagerRunning()) {
    XIconifyWindow(c_.Dpy(), window_, c_.ScreenNumber());
  } else {
    XUnmapWindow(c_.Dpy(), window_);  // nobody to keep an icon: the window just goes away
    viewable_ = false;
  }
  iconic_ = true;
}

void NativeWindow::SetCursor(Cursor cursor) { XDefineCursor(c_.Dpy(), window_, cursor); }

}  // namespace wt::x11
