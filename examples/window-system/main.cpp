// A scene on the headless screen that exercises the window system: overlapping framed windows
// (one active, one not), a child hierarchy with clipping, text in several scripts with word
// breaks and end ellipses, a window cut by a region, a layered window with a soft alpha edge
// over another, a topmost tool window, a timer-driven repaint and an injected drag. The screen
// is written as a PNG (default: docs/window-system.png of the source tree).
//
//   window_system_demo [output.png]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/User.h"

namespace {

using namespace wt;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 640;

HFONT MakeFont(int height, LONG weight = FW_NORMAL) {
  LOGFONTW lf = MakeLogFont(u"Tahoma", height, weight);
  return CreateFontIndirectW(&lf);
}

void FillColor(HDC dc, RECT r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void VerticalGradient(HDC dc, RECT r, COLORREF top, COLORREF bottom) {
  TRIVERTEX v[2];
  v[0].x = r.left;
  v[0].y = r.top;
  // GradientFill takes 16-bit channels, so each 8-bit component moves into the high byte: a
  // component of 250 becomes 64000.
  v[0].Red = static_cast<COLOR16>(GetRValue(top) << 8);
  v[0].Green = static_cast<COLOR16>(GetGValue(top) << 8);
  v[0].Blue = static_cast<COLOR16>(GetBValue(top) << 8);
  v[1].x = r.right;
  v[1].y = r.bottom;
  v[1].Red = static_cast<COLOR16>(GetRValue(bottom) << 8);
  v[1].Green = static_cast<COLOR16>(GetGValue(bottom) << 8);
  v[1].Blue = static_cast<COLOR16>(GetBValue(bottom) << 8);
  // Vertex 0 is the top-left corner and vertex 1 the bottom-right. With GRADIENT_FILL_RECT_V the
  // colour of v[0] fills the top edge and blends down to the colour of v[1] at the bottom.
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_V);
}

// ---- A label: draws its text with the DrawTextW flags kept in GWLP_USERDATA -----------------------

LRESULT LabelProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Only WM_PAINT is handled here, and default processing covers every other message.
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    FillColor(dc, r, RGB(252, 252, 250));
    HBRUSH frame = CreateSolidBrush(RGB(205, 208, 214));
    FrameRect(dc, &r, frame);
    DeleteObject(frame);
    // The text is inset 6 px at the sides and 4 px at the top and bottom, so it stays clear of the
    // one-pixel frame.
    InflateRect(&r, -6, -4);
    // The font is created on the first paint of any label, then shared by all labels and kept for
    // the life of the process.
    static HFONT font = MakeFont(13);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(35, 38, 45));
    std::u16string text = GetWindowTextString(h);
    // Child stores the flags in GWLP_USERDATA only when they are nonzero, so a label made without
    // flags draws with whatever value the window long already holds.
    DrawTextW(dc, text, &r, static_cast<UINT>(GetWindowLongPtrW(h, GWLP_USERDATA)));
    // The previous font is selected back before EndPaint, so the shared static font is not left
    // selected in the paint DC.
    SelectObject(dc, old);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

// ---- A push button that follows the mouse (hot on hover, pressed while held) -----------------------

struct ButtonState {
  bool hot = false;
  bool pressed = false;
};

LRESULT ButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // The property is read before the switch. It is still null during WM_NCCREATE, which is where it
  // gets set, so every later case checks for null.
  auto* state = reinterpret_cast<ButtonState*>(GetPropW(h, u"ButtonState"));
  switch (m) {
    case WM_NCCREATE:
      // One ButtonState is allocated per window at WM_NCCREATE and freed at WM_NCDESTROY, which
      // frames the window's whole life. The break passes both messages on to DefWindowProcW.
      SetPropW(h, u"ButtonState", new ButtonState);
      break;
    case WM_NCDESTROY:
      delete static_cast<ButtonState*>(RemovePropW(h, u"ButtonState"));
      break;
    case WM_MOUSEMOVE:
      // Only the first move after the pointer enters sets hot and asks for WM_MOUSELEAVE. Later
      // moves do nothing until the leave message clears hot again.
      if (state && !state->hot) {
        state->hot = true;
        TRACKMOUSEEVENT t;
        t.dwFlags = TME_LEAVE;
        t.hwndTrack = h;
        TrackMouseEvent(&t);
        // FALSE skips erasing, because WM_PAINT covers the whole client area with the gradient
        // anyway.
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    case WM_MOUSELEAVE:
      if (state) state->hot = false;
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      if (state) state->pressed = true;
      // Capture keeps mouse messages coming to this button, so WM_LBUTTONUP still clears pressed
      // when the release happens outside it.
      SetCapture(h);
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP:
      if (state) state->pressed = false;
      ReleaseCapture();
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      bool hot = state && state->hot;
      bool down = state && state->pressed;
      // Pressed takes precedence over hot. A button that is both hot and held gets the blue
      // pressed gradient, and either state turns the frame blue.
      VerticalGradient(dc, r, down ? RGB(196, 222, 246) : hot ? RGB(236, 245, 253) : RGB(250, 250, 250),
                       down ? RGB(170, 205, 238) : hot ? RGB(206, 229, 250) : RGB(226, 228, 232));
      HBRUSH frame = CreateSolidBrush(hot || down ? RGB(60, 127, 177) : RGB(150, 155, 162));
      FrameRect(dc, &r, frame);
      DeleteObject(frame);
      static HFONT font = MakeFont(13);
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(20, 20, 20));
      std::u16string text = GetWindowTextString(h);
      DrawTextW(dc, text, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
      SelectObject(dc, old);
      EndPaint(h, &ps);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(h, m, w, l);
}

// ---- A panel: a soft gradient behind its children, and a progress bar moved by a timer --------------

LRESULT PanelProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(h, &r);
      // The panel's class has no background brush, so this gradient is the only erase. Returning 1
      // reports the background as erased.
      VerticalGradient(reinterpret_cast<HDC>(w), r, RGB(244, 246, 250), RGB(224, 230, 240));
      return 1;
    }
    case WM_TIMER: {
      // GWLP_USERDATA serves as the progress step counter and is raised by one on each tick.
      LONG_PTR step = GetWindowLongPtrW(h, GWLP_USERDATA) + 1;
      SetWindowLongPtrW(h, GWLP_USERDATA, step);
      // Only the bar's rectangle is invalidated, matching the track in WM_PAINT, so the labels
      // elsewhere on the panel are not repainted.
      RECT bar{16, 262, 16 + 300, 274};
      InvalidateRect(h, &bar, FALSE);
      // For WM_TIMER, w is the timer id, so this stops the timer that sent the message. After the
      // seventh tick the step stays at 7.
      if (step >= 7) KillTimer(h, w);  // a timer that stops itself
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      LONG_PTR step = GetWindowLongPtrW(h, GWLP_USERDATA);
      RECT track{16, 262, 316, 274};
      FillColor(dc, track, RGB(214, 219, 228));
      // The filled width is 300 * step / 10. At step 7 it is 210 px, so the bar ends at x 226
      // inside the track that spans 16 to 316.
      RECT done{track.left, track.top, track.left + static_cast<LONG>(300 * step / 10), track.bottom};
      VerticalGradient(dc, done, RGB(96, 178, 90), RGB(60, 140, 60));
      EndPaint(h, &ps);
      return 0;
    }
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

// ---- The round window: painted with a radial look, cut by a circular region -------------------------

LRESULT RoundProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    VerticalGradient(dc, r, RGB(255, 196, 92), RGB(226, 96, 46));
    static HFONT font = MakeFont(16, FW_BOLD);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    // Multi-line text is centred by measuring it first.
    const char16_t* text = u"SetWindowRgn\nround window";
    RECT calc = r;
    // DT_CALCRECT draws nothing. It only lowers calc.bottom to the height of the wrapped text,
    // which the next line needs for centring.
    DrawTextW(dc, text, -1, &calc, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    RECT t = r;
    // Only the top moves. For example, a client 170 px tall holding text 40 px tall gives a top of
    // 65. The full width is kept so that DT_CENTER still centres each line.
    t.top = (RectHeight(r) - RectHeight(calc)) / 2;
    DrawTextW(dc, text, -1, &t, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, old);
    EndPaint(h, &ps);
    return 0;
  }
  if (m == WM_NCHITTEST) {
    LRESULT hit = DefWindowProcW(h, m, w, l);
    // Client hits are reported as HTCAPTION, so a press anywhere inside the circle moves the
    // window the way a caption drag would.
    return hit == HTCLIENT ? HTCAPTION : hit;  // drag it anywhere
  }
  return DefWindowProcW(h, m, w, l);
}

// The circle is built as one span per pixel row. For size 170 the radius is 85. Row 0 has dy =
// -84.5 and half = sqrt(84.75) ≈ 9.21, which gives the span 76 to 94.
HRGN CircleRegion(int size) {
  Region region;
  double radius = size / 2.0;
  for (int y = 0; y < size; ++y) {
    double dy = y + 0.5 - radius;
    double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    int left = static_cast<int>(std::lround(radius - half));
    int right = static_cast<int>(std::lround(radius + half));
    // Rows whose rounded span collapses to zero width are left out of the union.
    if (right > left) region = region.Union(RECT{left, y, right, y + 1});
  }
  return CreateRegion(region);
}

// ---- The layered card: per-pixel alpha with a soft shadow around a rounded body ----------------------

// Premultiplied BGRA of colour c at alpha a.
std::uint32_t Premultiplied(COLORREF c, double a) {
  // Each colour channel is scaled by the same alpha, so no channel exceeds the alpha byte. White
  // at 0.5 gives alpha 128 and channels of 128, since lround(127.5) is 128.
  auto ch = [&](BYTE v) { return static_cast<std::uint32_t>(std::lround(v * a)); };
  auto alpha = static_cast<std::uint32_t>(std::lround(255 * a));
  return (alpha << 24) | (ch(GetRValue(c)) << 16) | (ch(GetGValue(c)) << 8) | ch(GetBValue(c));
}

// Distance from a point to a rounded rectangle (negative inside).
double RoundedDistance(double x, double y, double l, double t, double r, double b, double radius) {
  // The point is clamped into the rectangle shrunk by the radius, and its distance to that clamped
  // point, minus the radius, is the result. A point 5 px outside a straight edge gives 5, and a
  // point deep inside gives -radius.
  double cx = std::clamp(x, l + radius, r - radius);
  double cy = std::clamp(y, t + radius, b - radius);
  return std::hypot(x - cx, y - cy) - radius;
}

void ShowCard(HWND card, int x, int y, int w, int h) {
  constexpr int kShadow = 18;
  PixelBitmap pixels(w, h);
  // For a 320 x 150 card the body spans x 18 to 302 and y 12 to 126. It is raised 6 px, so more of
  // the shadow shows below it than above.
  double l = kShadow, t = kShadow - 6, r = w - kShadow, b = h - kShadow - 6;
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      double d = RoundedDistance(px + 0.5, py + 0.5, l, t, r, b, 14);
      std::uint32_t out = 0;
      if (d <= 0) {
        // Pixels more than 1 px inside the edge get the full 0.90 alpha. Pixels in the outermost
        // pixel blend toward 0.35.
        double edge = std::clamp(-d, 0.0, 1.0);  // anti-aliased rim
        // shade runs from 0 at the body's top to 1 at its bottom, so the colour lightens downward
        // from (30, 36, 52) to (50, 60, 82).
        double shade = (py - t) / (b - t);
        COLORREF body = RGB(static_cast<BYTE>(30 + 20 * shade), static_cast<BYTE>(36 + 24 * shade),
                            static_cast<BYTE>(52 + 30 * shade));
        out = Premultiplied(body, 0.90 * edge + 0.35 * (1 - edge));
      } else {
        // A soft shadow, offset downwards, fading over kShadow pixels.
        double ds = RoundedDistance(px + 0.5, py + 0.5 - 6, l, t, r, b, 14);
        // The fall-off is squared. At ds = 9, a is 0.5 and the shadow alpha is 0.45 * 0.25 =
        // 0.1125.
        double a = std::max(0.0, 1.0 - ds / kShadow);
        out = Premultiplied(RGB(0, 0, 0), 0.45 * a * a);
      }
      pixels.Row32(py)[px] = out;
    }
  }
  // Text on the card: drawn into the same bitmap (text keeps the alpha byte).
  HDC dc = CreateDCForBitmap(&pixels);
  static HFONT title = MakeFont(17, FW_BOLD);
  static HFONT body = MakeFont(13);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, title);
  SetTextColor(dc, RGB(255, 255, 255));
  // The title box starts 16 px inside the body's sides and 12 px below its top, and it is 24 px
  // tall. The body text box starts 2 px under it.
  RECT tr{static_cast<LONG>(l) + 16, static_cast<LONG>(t) + 12, static_cast<LONG>(r) - 16, static_cast<LONG>(t) + 36};
  DrawTextW(dc, u"Layered window", &tr, DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, body);
  SetTextColor(dc, RGB(200, 214, 236));
  RECT br{tr.left, tr.bottom + 2, tr.right, static_cast<LONG>(b) - 10};
  DrawTextW(dc, u"Per-pixel alpha with a soft shadow, composed over the windows below it. Clicks pass "
                u"through its transparent pixels.",
            &br, DT_WORDBREAK);
  DeleteDC(dc);
  // A second DC over the same bitmap serves as the source for UpdateLayeredWindow, once the
  // drawing DC has been deleted.
  HDC src = CreateDCForBitmap(&pixels);
  POINT pos{x, y};
  SIZE size{w, h};
  POINT zero{0, 0};
  // A constant alpha of 255 together with AC_SRC_ALPHA means each pixel's own premultiplied alpha
  // decides the blend.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // pos and size replace the 10 x 10 placeholder from CreateWindowExW, so the card lands at the
  // given point with the bitmap's size.
  UpdateLayeredWindow(card, nullptr, &pos, &size, src, &zero, 0, &blend, ULW_ALPHA);
  DeleteDC(src);
  // SW_SHOWNA shows the card without activating it, so the active window does not change.
  ShowWindow(card, SW_SHOWNA);
}

// With a null background brush, nothing is erased for the class unless its procedure handles
// WM_ERASEBKGND, as PanelProc does.
void Register(const char16_t* name, WNDPROC proc, HBRUSH background, UINT style = 0) {
  WNDCLASSEXW wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

// A system colour index plus one, cast to a brush, names that system colour as a class background.
// For example, COLOR_BTNFACE (15) becomes 16.
HBRUSH SysBrush(int index) { return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(index + 1)); }

HWND Child(const char16_t* cls, const char16_t* text, DWORD style, int x, int y, int w, int h, HWND parent,
           LONG_PTR userData = 0) {
  HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr,
                           nullptr);
  // Labels read these bits as their DrawTextW flags. A value of zero is never written.
  if (userData) SetWindowLongPtrW(c, GWLP_USERDATA, userData);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  // Without an argument, the PNG goes under the source tree given by WT_SOURCE_DIR.
  std::string out = argc > 1 ? argv[1] : std::string(WT_SOURCE_DIR) + "/docs/window-system.png";
  HeadlessScreen screen(HeadlessOptions{.width = kScreenWidth, .height = kScreenHeight, .taskbarHeight = 0});

  Register(u"DemoFrame", DefWindowProcW, SysBrush(COLOR_BTNFACE), CS_DBLCLKS);
  Register(u"DemoPanel", PanelProc, nullptr);
  Register(u"DemoLabel", LabelProc, nullptr);
  Register(u"DemoButton", ButtonProc, nullptr);
  Register(u"DemoRound", RoundProc, nullptr);
  Register(u"DemoPopup", DefWindowProcW, nullptr);

  // A window behind, inactive in the end.
  HWND notes = CreateWindowExW(0, u"DemoFrame", u"Notes — ελληνικά, русский, 日本語", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               600, 40, 380, 300, nullptr, nullptr, nullptr, nullptr);
  HWND notesText = Child(u"DemoLabel",
                         u"A long paragraph that the label breaks into lines at word boundaries. "
                         u"Kein Problem für Umlaute, und кириллица переносится тоже. "
                         u"The last line is cut with an ellipsis when it does not fit.",
                         0, 10, 10, 352, 96, notes, DT_WORDBREAK | DT_END_ELLIPSIS | DT_EDITCONTROL);
  (void)notesText;
  Child(u"DemoLabel", u"עברית מימין לשמאל", 0, 10, 116, 352, 26, notes, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_RTLREADING);
  Child(u"DemoLabel", u"العربية: نص من اليمين إلى اليسار", 0, 10, 148, 352, 26, notes,
        DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_RTLREADING);
  Child(u"DemoLabel", u"中文文本 · 日本語のテキスト · Հայերեն · ქართული", 0, 10, 180, 352, 26, notes, DT_SINGLELINE | DT_VCENTER);

  // The main window with a child hierarchy.
  HWND main = CreateWindowExW(0, u"DemoFrame", u"Wendtext Converter", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              60, 60, 560, 380, nullptr, nullptr, nullptr, nullptr);
  RECT client;
  GetClientRect(main, &client);
  // The panel fills main's client area. WS_CLIPCHILDREN on both main and the panel keeps their
  // painting off the children.
  HWND panel = Child(u"DemoPanel", u"", WS_CLIPCHILDREN, 0, 0, client.right, client.bottom, main);
  Child(u"DemoLabel", u"Filter:  .txt;.html;.htm;.php;.js;.css;.asp;.aspx;.xml;.tpl;", 0, 16, 14, 520, 24, panel,
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  Child(u"DemoLabel", u"/home/user/Документы/Projects/2024/very/deep/folder/with/a/long/path/notes.txt", 0, 16,
        46, 400, 24, panel, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  Child(u"DemoButton", u"Start Convert", 0, 428, 46, 108, 24, panel);
  HWND convert = Child(u"DemoButton", u"Convert File", 0, 428, 78, 108, 24, panel);
  Child(u"DemoLabel", u"&Mnemonic prefix underlines, tabs:\tone\ttwo", 0, 16, 78, 400, 24, panel,
        DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
  // A group with nested children: clipped to their parent.
  HWND group = Child(u"DemoLabel", u"", WS_CLIPCHILDREN, 16, 112, 520, 132, panel, DT_SINGLELINE);
  Child(u"DemoLabel", u"Ελληνικά: Καλημέρα κόσμε", 0, 10, 10, 240, 24, group, DT_SINGLELINE | DT_VCENTER);
  Child(u"DemoLabel", u"Русский: Съешь же ещё этих мягких булок", 0, 10, 40, 240, 24, group,
        DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  Child(u"DemoLabel", u"Türkçe, Polski, Čeština: ąćęłńóśźż ěščřžýáíé", 0, 10, 70, 240, 24, group,
        DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  Child(u"DemoLabel", u"Centred in a box that is wider than the text", 0, 262, 10, 248, 54, group,
        DT_WORDBREAK | DT_CENTER);
  Child(u"DemoLabel", u"This child hangs past its parent's edge and is clipped there", 0, 262, 70, 330, 50,
        group, DT_WORDBREAK);
  Child(u"DemoLabel", u"Progress: seven steps of ten, then the timer stopped itself.", 0, 16, 282, 330, 24, panel,
        DT_SINGLELINE | DT_VCENTER);
  // Timer 1 fires every 30 ms, and the later Advance(400) gives it time for all seven ticks before
  // it stops itself.
  SetTimer(panel, 1, 30, nullptr);

  // The round window, cut by a region.
  HWND round = CreateWindowExW(WS_EX_TOOLWINDOW, u"DemoRound", u"", WS_POPUP | WS_VISIBLE, 700, 370, 170, 170,
                               nullptr, nullptr, nullptr, nullptr);
  // TRUE redraws the window with the new region, so only the circle's spans remain visible.
  SetWindowRgn(round, CircleRegion(170), TRUE);

  // A topmost tool window.
  HWND tool = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, u"DemoFrame", u"Topmost tool window",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 420, 470, 250, 120, nullptr, nullptr,
                              nullptr, nullptr);
  Child(u"DemoLabel", u"Stays above the others; its caption uses the small-caption height.", 0, 8, 8, 228, 56,
        tool, DT_WORDBREAK);

  // main was created without WS_VISIBLE, so it is shown only here. Pump then processes the pending
  // messages, painting included, before the card goes over it.
  ShowWindow(main, SW_SHOW);
  screen.Pump();

  // The layered card over the main window.
  HWND card = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"DemoPopup", u"", WS_POPUP,
                              0, 0, 10, 10, main, nullptr, nullptr, nullptr);
  // The card covers screen x 330 to 650 and y 300 to 450, overlapping the main window.
  ShowCard(card, 330, 300, 320, 150);

  // Input through the same path as real input: drag the main window into place, hover a button.
  screen.Drag(POINT{300, 72}, POINT{280, 62});
  RECT bounds;
  GetWindowRect(convert, &bounds);
  // The pointer lands 20 px right of and 10 px below the Convert File button's top-left corner, so
  // that button paints hot.
  screen.MoveMouse(POINT{bounds.left + 20, bounds.top + 10});
  screen.Advance(400);  // the progress timer runs seven ticks and stops
  // main is activated last, after the other windows were shown, so that the Notes window ends up
  // inactive.
  SetActiveWindow(main);
  screen.Pump();

  // An empty string means success. Otherwise the message is printed and the exit code is 1.
  std::u16string error = screen.SaveScreenPng(PathFromNative(out));
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", Utf16ToUtf8(error).c_str());
    return 1;
  }
  std::printf("wrote %s\n", out.c_str());
  (void)round;
  return 0;
}
