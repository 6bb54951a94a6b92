// The default non-client area: its size for each style, hit testing, and painting of a plain
// frame (border, caption bar with icon, text and buttons, client edge).
//
//   +--------------------------------------------------+  <- outer line (1 px)
//   | [icon] Caption text ...           [_] [#] [X]    |  <- caption: SM_CYCAPTION
//   |+------------------------------------------------+|
//   ||                  client                        ||  <- frame: SM_CXFRAME (sizable),
//   |+------------------------------------------------+|     SM_CXDLGFRAME (dialog frame),
//   +--------------------------------------------------+     SM_CXBORDER (thin border)

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/NonClient.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/WindowObject.h"

namespace wt::detail {

namespace {

// The thick frame wins over a dialog frame, which wins over a thin border. With none of these,
// there is no frame.
int FrameThickness(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// WS_CAPTION is two bits (border and dialog frame), and both must be set.
bool HasCaptionStyle(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

int CaptionHeight(const Window* w) {
  if (!HasCaptionStyle(w->style)) return 0;
  return GetSystemMetrics((w->exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// Built once from the caption LOGFONT and kept for the process's lifetime.
HFONT CaptionFont() {
  static HFONT font = [] {
    LOGFONTW lf = CaptionLogFont();
    return CreateFontIndirectW(&lf);
  }();
  return font;
}

// Uses the stock DC brush, so no brush object is created per fill.
void Fill(HDC dc, const RECT& r, COLORREF color) {
  SetDCBrushColor(dc, color);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Restores the DC's previous pen after drawing.
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
  SetDCPenColor(dc, color);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DC_PEN));
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  SelectObject(dc, old);
}

// Glyphs are centred in r. Close is two 9-pixel diagonals. Maximise is a 10x10 box. When
// maximised, the restore glyph is two boxes, with the front one filled with button face so the
// back box's lines behind it are hidden. Minimise is a horizontal line.
void DrawButtonGlyph(HDC dc, const RECT& r, int hit, bool maximized, COLORREF color) {
  int cx = (r.left + r.right) / 2;
  int cy = (r.top + r.bottom) / 2;
  switch (hit) {
    case HTCLOSE:
      for (int i = -4; i <= 4; ++i) {
        SetPixel(dc, cx + i, cy + i, color);
        SetPixel(dc, cx + i, cy - i, color);
      }
      break;
    case HTMAXBUTTON:
      if (maximized) {
        RECT back{cx - 2, cy - 5, cx + 6, cy + 3};
        RECT front{cx - 5, cy - 2, cx + 3, cy + 6};
        SetDCBrushColor(dc, color);
        FrameRect(dc, &back, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        Fill(dc, RECT{front.left + 1, front.top + 1, front.right - 1, front.bottom - 1}, GetSysColor(COLOR_BTNFACE));
        FrameRect(dc, &front, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      } else {
        RECT box{cx - 5, cy - 5, cx + 5, cy + 5};
        SetDCBrushColor(dc, color);
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      }
      break;
    case HTMINBUTTON:
      Line(dc, cx - 5, cy, cx + 5, cy, color);
      break;
    default:
      break;
  }
}

}  // namespace

// Minimised windows get an empty client rectangle at the top-left corner. Otherwise, frame,
// caption, edges and scroll bars are removed in turn, and a rectangle squeezed below zero size is
// clamped to empty. With SM_CXFRAME 4 and SM_CYCAPTION 20, window (0,0)-(300,200) gives client
// (4,24)-(296,196).
RECT DefaultClientRect(const Window* w, const RECT& windowRect) {
  RECT c = windowRect;
  if (w->style & WS_MINIMIZE) {
    c.right = c.left;
    c.bottom = c.top;
    return c;
  }
  int frame = FrameThickness(w->style, w->exStyle);
  InflateRect(&c, -frame, -frame);
  c.top += CaptionHeight(w);
  if (w->exStyle & WS_EX_CLIENTEDGE) InflateRect(&c, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
  if (w->exStyle & WS_EX_STATICEDGE) InflateRect(&c, -1, -1);
  if (w->style & WS_VSCROLL) c.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (w->style & WS_HSCROLL) c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  c.right = std::max(c.left, c.right);
  c.bottom = std::max(c.top, c.bottom);
  return c;
}

// The window procedure decides through WM_NCCALCSIZE: r goes in as the window rectangle and comes
// back as the client rectangle.
RECT CalcClientRect(Window* w, const RECT& windowRect) {
  RECT r = windowRect;
  SendMessageW(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

// In window coordinates: inside the frame on three sides, and SM_CYCAPTION (or the small caption)
// tall.
RECT CaptionRect(const Window* w) {
  int frame = FrameThickness(w->style, w->exStyle);
  int width = RectWidth(w->rect);
  return RECT{frame, frame, width - frame, frame + CaptionHeight(w)};
}

// Buttons are listed from the right: close, then maximise and minimise together if either box
// style is set. Tool windows get only close, and windows without a caption or WS_SYSMENU get none.
// hits must hold 3.
int CaptionButtons(const Window* w, int* hits) {
  int n = 0;
  if (!HasCaptionStyle(w->style) || !(w->style & WS_SYSMENU)) return 0;
  hits[n++] = HTCLOSE;
  if (!(w->exStyle & WS_EX_TOOLWINDOW) && (w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
    hits[n++] = HTMAXBUTTON;
    hits[n++] = HTMINBUTTON;
  }
  return n;
}

// Buttons are laid out leftward from the caption's right edge, each bw wide and one pixel short of
// the caption bottom. With a 300-wide window, frame 4 and bw 18: close 278-296, maximise 260-278,
// minimise 242-260. A button the window lacks gives an empty rectangle.
RECT CaptionButtonRect(const Window* w, int hit) {
  int hits[3];
  int n = CaptionButtons(w, hits);
  RECT cap = CaptionRect(w);
  int bw = GetSystemMetrics((w->exStyle & WS_EX_TOOLWINDOW) ? SM_CXSMSIZE : SM_CXSIZE);
  int x = cap.right;
  for (int i = 0; i < n; ++i) {
    RECT r{x - bw, cap.top, x, cap.bottom - 1};
    if (hits[i] == hit) return r;
    x -= bw;
  }
  return RECT{};
}

// Tests in order: outside the window, the client area, a minimised window (all caption), the frame
// edges, the caption buttons, the system-menu icon, the rest of the caption, the scroll bars, and
// finally HTBORDER. The screen point is converted to window coordinates first.
int DefaultHitTest(Window* w, POINT screen) {
  RECT wr = ScreenRect(w);
  if (!PtInRect(&wr, screen)) return HTNOWHERE;
  POINT p{screen.x - wr.left, screen.y - wr.top};  // window coordinates
  RECT client = w->client;
  OffsetRect(&client, -w->rect.left, -w->rect.top);
  if (PtInRect(&client, p)) return HTCLIENT;
  if (w->style & WS_MINIMIZE) return HTCAPTION;

  int width = RectWidth(wr);
  int height = RectHeight(wr);
  int frame = FrameThickness(w->style, w->exStyle);
  bool sizable = (w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE);
  if (frame > 0) {
    bool left = p.x < frame, right = p.x >= width - frame;
    bool top = p.y < frame, bottom = p.y >= height - frame;
    if (left || right || top || bottom) {
      // A frame that cannot size, whether thin, dialog or maximised, reports HTBORDER.
      if (!sizable) return HTBORDER;
      // The corner zones reach SM_CYCAPTION + frame along each edge. With a caption of 20 and a
      // frame of 4, a point on the top edge within 24 pixels of the left side is HTTOPLEFT.
      int corner = GetSystemMetrics(SM_CYCAPTION) + frame;  // corners grab along the edges too
      bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
      bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
      if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
      if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
      if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
      if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
      if (left) return HTLEFT;
      if (right) return HTRIGHT;
      if (top) return HTTOP;
      return HTBOTTOM;
    }
  }
  RECT cap = CaptionRect(w);
  if (HasCaptionStyle(w->style) && PtInRect(&cap, p)) {
    int hits[3];
    int n = CaptionButtons(w, hits);
    for (int i = 0; i < n; ++i) {
      RECT b = CaptionButtonRect(w, hits[i]);
      if (PtInRect(&b, p)) return hits[i];
    }
    // The system-menu area is the small icon's width plus 4 pixels from the caption's left edge.
    if ((w->style & WS_SYSMENU) && !(w->exStyle & WS_EX_TOOLWINDOW) &&
        p.x < cap.left + GetSystemMetrics(SM_CXSMICON) + 4) {
      return HTSYSMENU;
    }
    return HTCAPTION;
  }
  if (w->style & WS_VSCROLL) {
    RECT wc = w->client;
    OffsetRect(&wc, -w->rect.left, -w->rect.top);
    if (p.x >= wc.right && p.x < wc.right + GetSystemMetrics(SM_CXVSCROLL) && p.y >= wc.top && p.y < wc.bottom) {
      return HTVSCROLL;
    }
  }
  if (w->style & WS_HSCROLL) {
    RECT wc = w->client;
    OffsetRect(&wc, -w->rect.left, -w->rect.top);
    if (p.y >= wc.bottom && p.y < wc.bottom + GetSystemMetrics(SM_CYHSCROLL) && p.x >= wc.left && p.x < wc.right) {
      return HTHSCROLL;
    }
  }
  return HTBORDER;
}

// The client area is excluded from clipping so frame fills never draw over it. SaveDC and
// RestoreDC undo that clip and the brush, colour and mode changes made below.
void PaintPlainFrame(Window* w, HDC dc, bool active) {
  int width = RectWidth(w->rect);
  int height = RectHeight(w->rect);
  RECT client = w->client;
  OffsetRect(&client, -w->rect.left, -w->rect.top);
  int saved = SaveDC(dc);
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);

  int frame = FrameThickness(w->style, w->exStyle);
  RECT all{0, 0, width, height};
  // Fills the whole window with the border colour, then outlines it in the highlight colour when
  // active.
  if (frame > 0) {
    Fill(dc, all, GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    COLORREF outline = active ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNSHADOW);
    SetDCBrushColor(dc, outline);
    FrameRect(dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }

  if (HasCaptionStyle(w->style)) {
    RECT cap = CaptionRect(w);
    COLORREF bar = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF bar2 = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    TRIVERTEX v[2];
    v[0].x = cap.left;
    v[0].y = cap.top;
    // TRIVERTEX channels are 16 bits, so each 8-bit value is shifted up; for example 0x80 becomes
    // 0x8000. The fill blends horizontally from the caption colour to its gradient colour.
    v[0].Red = static_cast<COLOR16>(GetRValue(bar) << 8);
    v[0].Green = static_cast<COLOR16>(GetGValue(bar) << 8);
    v[0].Blue = static_cast<COLOR16>(GetBValue(bar) << 8);
    v[1].x = cap.right;
    v[1].y = cap.bottom;
    v[1].Red = static_cast<COLOR16>(GetRValue(bar2) << 8);
    v[1].Green = static_cast<COLOR16>(GetGValue(bar2) << 8);
    v[1].Blue = static_cast<COLOR16>(GetBValue(bar2) << 8);
    GRADIENT_RECT gr{0, 1};
    GradientFill(dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H);

    int textLeft = cap.left + 6;
    bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
    if ((w->style & WS_SYSMENU) && !tool) {
      int icon = GetSystemMetrics(SM_CXSMICON);
      // Icon preference: the window's small icon, its big icon, the class's small icon, then the
      // class icon.
      HICON hi = w->iconSmall ? w->iconSmall : w->iconBig ? w->iconBig
                 : w->cls->iconSmall ? w->cls->iconSmall : w->cls->icon;
      int iy = cap.top + (RectHeight(cap) - icon) / 2;
      if (hi) {
        DrawIconEx(dc, cap.left + 4, iy, hi, icon, icon, 0, nullptr, DI_NORMAL);
        // The caption text starts after the icon only when an icon was drawn.
        textLeft = cap.left + 4 + icon + 5;
      }
    }
    int hits[3];
    int n = CaptionButtons(w, hits);
    int textRight = cap.right - 4;
    COLORREF glyph = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    for (int i = 0; i < n; ++i) {
      RECT b = CaptionButtonRect(w, hits[i]);
      // The text stops 2 pixels before the leftmost caption button.
      textRight = std::min<LONG>(textRight, b.left - 2);
      DrawButtonGlyph(dc, b, hits[i], (w->style & WS_MAXIMIZE) != 0, glyph);
    }
    RECT text{textLeft, cap.top, textRight, cap.bottom};
    HGDIOBJ oldFont = SelectObject(dc, CaptionFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, glyph);
    // A title too long for the space ends in an ellipsis.
    DrawTextW(dc, w->text, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
  }

  // Edges around the client area.
  RECT edge = client;
  // edge grows over the scroll bars so the client edge surrounds them too. The vertical bar's fill
  // reaches edge.bottom, which also covers the corner between the two bars.
  if (w->style & WS_VSCROLL) edge.right += GetSystemMetrics(SM_CXVSCROLL);
  if (w->style & WS_HSCROLL) edge.bottom += GetSystemMetrics(SM_CYHSCROLL);
  if (w->style & WS_VSCROLL) {
    Fill(dc, RECT{client.right, client.top, edge.right, edge.bottom}, GetSysColor(COLOR_SCROLLBAR));
  }
  if (w->style & WS_HSCROLL) {
    Fill(dc, RECT{client.left, client.bottom, client.right, edge.bottom}, GetSysColor(COLOR_SCROLLBAR));
  }
  // A sunken 2-pixel edge: shadow and dark shadow on the top and left, highlight and light on the
  // bottom and right.
  if (w->exStyle & WS_EX_CLIENTEDGE) {
    InflateRect(&edge, 2, 2);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    COLORREF light = GetSysColor(COLOR_3DLIGHT), hilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    Line(dc, edge.left, edge.top, edge.right - 1, edge.top, shadow);
    Line(dc, edge.left, edge.top, edge.left, edge.bottom - 1, shadow);
    Line(dc, edge.left + 1, edge.top + 1, edge.right - 2, edge.top + 1, dark);
    Line(dc, edge.left + 1, edge.top + 1, edge.left + 1, edge.bottom - 2, dark);
    Line(dc, edge.left, edge.bottom - 1, edge.right, edge.bottom - 1, hilite);
    Line(dc, edge.right - 1, edge.top, edge.right - 1, edge.bottom, hilite);
    Line(dc, edge.left + 1, edge.bottom - 2, edge.right - 1, edge.bottom - 2, light);
    Line(dc, edge.right - 2, edge.top + 1, edge.right - 2, edge.bottom - 1, light);
  } else if (w->exStyle & WS_EX_STATICEDGE) {
    InflateRect(&edge, 1, 1);
    SetDCBrushColor(dc, GetSysColor(COLOR_BTNSHADOW));
    FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  } else if ((w->style & WS_BORDER) && !HasCaptionStyle(w->style) && frame == 1) {
    SetDCBrushColor(dc, GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, &all, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
  RestoreDC(dc, saved);
}

}  // namespace wt::detail
