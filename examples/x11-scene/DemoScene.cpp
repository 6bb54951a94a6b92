// The X11 demonstration scene.

#include "DemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace demo {

using namespace wt;

namespace {

constexpr int kShadowMargin = 18;
// This stays null until BuildScene sets it. Until then, Ctrl+C and Ctrl+V in MainProc do nothing.
X11Presenter* clipboard = nullptr;
// MainProc edits this string and PaintMain draws it.
std::u16string typed = u"Type here; Ctrl+C copies, Ctrl+V pastes.";
// Each WM_DROPFILES replaces the list rather than adding to it.
std::vector<std::u16string> dropped;
// This is set only after the shadow's pixels are in place. FollowWithShadow returns early while it
// is null, which covers main's creation messages.
HWND shadowWindow = nullptr;

PixelBitmap ShadowPixels(int w, int h) {
  // Alpha falls off with the distance from the inner rectangle (the form), premultiplied black.
  PixelBitmap px(w, h);
  RECT inner{kShadowMargin, kShadowMargin, w - kShadowMargin, h - kShadowMargin};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The horizontal distance outside the inner rectangle is 0 inside it. Because inner.right is
      // exclusive, x = inner.right gives 1.
      int dx = std::max({0, static_cast<int>(inner.left) - x, x - static_cast<int>(inner.right) + 1});
      int dy = std::max({0, static_cast<int>(inner.top) - y, y - static_cast<int>(inner.bottom) + 1});
      double d = std::min(1.0, std::sqrt(double(dx * dx + dy * dy)) / kShadowMargin);
      // Alpha is 150 * (1 - d)². It is 150 touching the form, 37 at 9 px away and 0 from 18 px on.
      auto a = static_cast<std::uint32_t>(std::clamp(150.0 * (1.0 - d) * (1.0 - d), 0.0, 255.0));
      // Only the alpha byte is set, which makes the pixel premultiplied black.
      px.Row32(y)[x] = a << 24;
    }
  }
  return px;
}

void ShowLayered(HWND h, PixelBitmap& px, POINT at) {
  HDC source = CreateDCForBitmap(&px);
  POINT origin{0, 0};
  SIZE size{px.Width(), px.Height()};
  BLENDFUNCTION blend;
  blend.AlphaFormat = AC_SRC_ALPHA;
  UpdateLayeredWindow(h, nullptr, &at, &size, source, &origin, 0, &blend, ULW_ALPHA);
  DeleteDC(source);
}

void FollowWithShadow(HWND main) {
  if (!shadowWindow) return;
  RECT r;
  GetWindowRect(main, &r);
  // Inserting after main puts the shadow directly under it in the z-order. SWP_NOSIZE keeps the
  // shadow's size and moves it only to the margin offset.
  SetWindowPos(shadowWindow, main, r.left - kShadowMargin, r.top - kShadowMargin, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void PaintMain(HWND h, HDC dc) {
  RECT client;
  GetClientRect(h, &client);
  HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
  FillRect(dc, &client, face);
  DeleteObject(face);
  SetBkMode(dc, TRANSPARENT);
  // The font is created and deleted on each paint.
  HFONT font = CreateFontW(-15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  const char16_t* lines[] = {
      u"Latin: convert text files in place",
      u"\u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430: \u043F\u0435\u0440\u0435\u043A\u043E\u0434\u0438\u0440\u043E\u0432\u0430\u0442\u044C \u0444\u0430\u0439\u043B\u044B",
      u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u00B7 \u05E2\u05D1\u05E8\u05D9\u05EA \u00B7 \u0627\u0644\u0639\u0631\u0628\u064A\u0629",
      u"\u4E2D\u6587 \u00B7 \u65E5\u672C\u8A9E",
  };
  int y = 14;
  SetTextColor(dc, RGB(30, 30, 30));
  for (const char16_t* line : lines) {
    RECT r{16, y, client.right - 16, y + 22};
    DrawTextW(dc, line, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    y += 24;
  }
  RECT box{16, y + 6, client.right - 16, y + 36};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &box, white);
  DeleteObject(white);
  RECT text = box;
  InflateRect(&text, -6, 0);
  SetTextColor(dc, RGB(0, 84, 166));
  DrawTextW(dc, typed.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  y = box.bottom + 12;
  SetTextColor(dc, RGB(60, 60, 60));
  // The dropped paths follow "Dropped:", one per line.
  std::u16string drops = dropped.empty() ? u"Drop files or folders here." : u"Dropped:";
  for (const auto& p : dropped) drops += u"\n" + p;
  RECT rest{16, y, client.right - 16, client.bottom - 10};
  DrawTextW(dc, drops.c_str(), -1, &rest, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
  DeleteObject(font);
}

LRESULT MainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      PaintMain(h, dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      // Default processing runs first, and the shadow follows only after that.
      LRESULT r = DefWindowProcW(h, m, w, l);
      FollowWithShadow(h);
      return r;
    }
    case WM_CHAR:
      // Ctrl+C arrives as character 3, Ctrl+V as 22 and Backspace as 8. Any other control
      // character below 0x20 is ignored, but the window is still invalidated.
      if (w == 3 && clipboard) {  // Ctrl+C
        clipboard->SetClipboardText(typed);
      } else if (w == 22 && clipboard) {  // Ctrl+V
        if (auto text = clipboard->ClipboardText()) typed += *text;
      } else if (w == 8) {
        if (!typed.empty()) typed.pop_back();
      } else if (w >= 0x20) {
        typed.push_back(static_cast<char16_t>(w));
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_DROPFILES: {
      auto drop = reinterpret_cast<HDROP>(w);
      dropped.clear();
      // Index 0xFFFFFFFF returns the file count. A null buffer returns a path's length without its
      // terminator, so the buffer gets len + 1 and the terminator is then trimmed off.
      UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < n; ++i) {
        UINT len = DragQueryFileW(drop, i, nullptr, 0);
        std::u16string p(len + 1, u'\0');
        DragQueryFileW(drop, i, p.data(), len + 1);
        p.resize(len);
        dropped.push_back(p);
      }
      // The drop handle is released only after every path has been copied out.
      DragFinish(drop);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(h, m, w, l);
  }
}

LRESULT FillProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_PAINT) return DefWindowProcW(h, m, w, l);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  // A vertical gradient in bands, with a centred caption.
  for (int y = 0; y < r.bottom; y += 4) {
    // t runs from 0 at the top to nearly 255 at the bottom, and a zero height gives 0. For a
    // height of 160, the band at y = 80 has t = 127 and colour (213, 171, 103).
    int t = r.bottom ? y * 255 / r.bottom : 0;
    HBRUSH b = CreateSolidBrush(RGB(255 - t / 3, 140 + t / 4, 40 + t / 2));
    RECT band{0, y, r.right, std::min<LONG>(y + 4, r.bottom)};
    FillRect(dc, &band, b);
    DeleteObject(b);
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  std::u16string text = GetWindowTextString(h);
  DrawTextW(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  EndPaint(h, &ps);
  return 0;
}

void Register(const char16_t* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSEXW wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  wc.hbrBackground = background;
  RegisterClassExW(&wc);
}

}  // namespace

Scene BuildScene(X11Presenter& presenter) {
  clipboard = &presenter;
  Register(u"DemoMain", MainProc, nullptr);
  Register(u"DemoFill", FillProc, nullptr);
  Scene s;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The main window is placed 120 px right of and 90 px below the work area's corner.
  int x = work.left + 120, y = work.top + 90;
  s.main = CreateWindowExW(WS_EX_ACCEPTFILES, u"DemoMain", u"Wendtext \u2014 X11 scene", WS_OVERLAPPEDWINDOW, x, y,
                           520, 340, nullptr, nullptr, nullptr, nullptr);
  // The shadow is larger than main by the margin on every side and is owned by main.
  // WS_EX_TRANSPARENT and WS_EX_NOACTIVATE keep it from taking input or focus.
  s.shadow = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"DemoFill",
                             u"shadow", WS_POPUP, x - kShadowMargin, y - kShadowMargin, 520 + 2 * kShadowMargin,
                             340 + 2 * kShadowMargin, s.main, nullptr, nullptr, nullptr);
  PixelBitmap shade = ShadowPixels(520 + 2 * kShadowMargin, 340 + 2 * kShadowMargin);
  ShowLayered(s.shadow, shade, POINT{x - kShadowMargin, y - kShadowMargin});
  shadowWindow = s.shadow;
  ShowWindow(s.shadow, SW_SHOWNOACTIVATE);
  ShowWindow(s.main, SW_SHOW);

  s.dialog = CreateWindowExW(0, u"DemoFill", u"Owned dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                             x + 560, y + 20, 260, 150, s.main, nullptr, nullptr, nullptr);
  // A round window: a region of row spans approximating a circle.
  s.round = CreateWindowExW(WS_EX_TOOLWINDOW, u"DemoFill", u"region", WS_POPUP, x + 600, y + 220, 160, 160, nullptr,
                            nullptr, nullptr, nullptr);
  std::vector<RECT> rows;
  for (int r = 0; r < 160; ++r) {
    // half is truncated, so row 0 gets dy = -79.5 and half = 8, which makes the span 72 to 88.
    // Rows with half = 0 are added as empty rectangles.
    double dy = r + 0.5 - 80;
    int half = static_cast<int>(std::sqrt(std::max(0.0, 80.0 * 80.0 - dy * dy)));
    rows.push_back(RECT{80 - half, r, 80 + half, r + 1});
  }
  SetWindowRgn(s.round, CreateRegion(Region::FromRects(rows)), TRUE);
  ShowWindow(s.round, SW_SHOWNOACTIVATE);
  // A glow: a soft radial halo with per-pixel alpha.
  s.glow = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"DemoFill",
                           u"glow", WS_POPUP, x + 380, y + 250, 120, 120, s.main, nullptr, nullptr, nullptr);
  PixelBitmap halo(120, 120);
  for (int py = 0; py < 120; ++py) {
    for (int px = 0; px < 120; ++px) {
      double d = std::min(1.0, std::hypot(px + 0.5 - 60, py + 0.5 - 60) / 60);
      auto a = static_cast<std::uint32_t>(std::clamp(230.0 * (1 - d) * (1 - d), 0.0, 255.0));
      // All three channels are scaled by a, which keeps them premultiplied. The colour ratios 255
      // : 200 : 60 set the amber hue.
      std::uint32_t r = a, g = a * 200 / 255, b = a * 60 / 255;  // premultiplied amber
      halo.Row32(py)[px] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  ShowLayered(s.glow, halo, POINT{x + 380, y + 250});
  ShowWindow(s.glow, SW_SHOWNOACTIVATE);
  // With every window now shown, main is activated and the shadow is put back directly under it.
  SetActiveWindow(s.main);
  FollowWithShadow(s.main);
  return s;
}

}  // namespace demo
