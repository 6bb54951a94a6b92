/*
 * Draws onto a Windows device context with a font, brush and pen that are selected only when
 * needed. Each drawing method asks Require for the tools it uses, and Require selects just the
 * stale ones, keeping the context's original objects the first time. DeselectTools puts those
 * originals back before the context is replaced, on Refresh and in the destructor. Drawing calls
 * are wrapped in Changing/Changed so OnChanging and OnChange fire around the output.
 */
#include "framework/Canvas.h"

#include "framework/Graphic.h"

namespace wt {

TCanvas::TCanvas() {
  // Editing a tool only marks it stale and fires OnChange; the new object is selected into the
  // context on the next drawing call that needs it.
  font_.OnChange = [this](TObject*) {
    font_valid_ = false;
    Changed();
  };
  brush_.OnChange = [this](TObject*) {
    brush_valid_ = false;
    Changed();
  };
  pen_.OnChange = [this](TObject*) {
    pen_valid_ = false;
    Changed();
  };
}

TCanvas::~TCanvas() {
  // Derived canvases free their own context in their destructors (SetHandle(nullptr)); a lent
  // context gets its objects back here.
  if (dc_) DeselectTools();
}

// Asks the derived class to make its own context once; a canvas that cannot make one keeps
// returning nullptr, and every drawing method then does nothing.
HDC TCanvas::Handle() {
  if (!dc_) CreateHandle();
  return dc_;
}

// Putting the original objects back before FreeHandle returns the context to its owner unchanged;
// setting the same context again is a no-op.
void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  if (dc_) {
    DeselectTools();
    FreeHandle();
  }
  dc_ = dc;
}

void TCanvas::DeselectTools() {
  if (old_font_) SelectObject(dc_, old_font_);
  if (old_brush_) SelectObject(dc_, old_brush_);
  if (old_pen_) SelectObject(dc_, old_pen_);
  old_font_ = old_brush_ = old_pen_ = nullptr;
  font_valid_ = brush_valid_ = pen_valid_ = false;
}

void TCanvas::Refresh() {
  if (dc_) DeselectTools();
}

HDC TCanvas::Require(int needs) {
  HDC dc = Handle();
  if (!dc) return nullptr;
  if ((needs & kFont) && !font_valid_) {
    HGDIOBJ previous = SelectObject(dc, font_.Handle());
    // Only the first replaced object is kept, because later SelectObject calls return this
    // canvas's own earlier tool, not the context's original.
    if (!old_font_) old_font_ = previous;
    SetTextColor(dc, ColorToRGB(font_.Color()));
    font_valid_ = true;
  }
  if ((needs & kBrush) && !brush_valid_) {
    HGDIOBJ previous = SelectObject(dc, brush_.Handle());
    if (!old_brush_) old_brush_ = previous;
    SetBkColor(dc, ColorToRGB(brush_.Color()));
    SetBkMode(dc, brush_.Style() == bsClear ? TRANSPARENT : OPAQUE);
    brush_valid_ = true;
  }
  if ((needs & kPen) && !pen_valid_) {
    HGDIOBJ previous = SelectObject(dc, pen_.Handle());
    if (!old_pen_) old_pen_ = previous;
    pen_valid_ = true;
  }
  return dc;
}

void TCanvas::FillRect(const RECT& r) {
  if (HDC dc = Require(kBrush)) {
    Changing();
    if (brush_.Style() != bsClear) wt::FillRect(dc, &r, brush_.Handle());
    Changed();
  }
}

void TCanvas::FrameRect(const RECT& r) {
  if (HDC dc = Require(kBrush)) {
    Changing();
    // A temporary solid brush in the brush colour, deleted straight after, so the frame is always
    // solid whatever the brush style.
    HBRUSH frame = CreateSolidBrush(ColorToRGB(brush_.Color()));
    wt::FrameRect(dc, &r, frame);
    DeleteObject(frame);
    Changed();
  }
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (HDC dc = Require(kPen | kBrush)) {
    Changing();
    wt::Rectangle(dc, left, top, right, bottom);
    Changed();
  }
}

void TCanvas::MoveTo(int x, int y) {
  if (HDC dc = Handle()) MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (HDC dc = Require(kPen)) {
    Changing();
    wt::LineTo(dc, x, y);
    Changed();
  }
}

POINT TCanvas::PenPos() {
  POINT p{};
  if (HDC dc = Handle()) {
    MoveToEx(dc, 0, 0, &p);  // reads the position by moving and moving back
    MoveToEx(dc, p.x, p.y, nullptr);
  }
  return p;
}

void TCanvas::DrawFocusRect(const RECT& r) {
  if (HDC dc = Handle()) wt::DrawFocusRect(dc, &r);
}

void TCanvas::TextOut(int x, int y, std::u16string_view text) {
  if (HDC dc = Require(kFont | kBrush)) {
    Changing();
    TextOutW(dc, x, y, text);
    Changed();
  }
}

void TCanvas::TextRect(const RECT& r, int x, int y, std::u16string_view text) {
  if (HDC dc = Require(kFont | kBrush)) {
    Changing();
    // With an opaque brush the whole of r is filled in the background colour set by Require before
    // the text is drawn.
    UINT options = ETO_CLIPPED | (brush_.Style() != bsClear ? ETO_OPAQUE : 0);
    ExtTextOutW(dc, x, y, options, &r, text.data(), static_cast<UINT>(text.size()), nullptr);
    Changed();
  }
}

int TCanvas::DrawText(std::u16string_view text, RECT& r, UINT format) {
  HDC dc = Require(kFont | kBrush);
  if (!dc) return 0;
  Changing();
  int height = DrawTextW(dc, text, &r, format);
  Changed();
  return height;
}

SIZE TCanvas::TextExtent(std::u16string_view text) {
  SIZE size{};
  if (HDC dc = Require(kFont)) GetTextExtentPoint32W(dc, text, &size);
  return size;
}

// The target takes the graphic's own size, e.g. (10, 20) with a 32×16 graphic gives {10, 20, 42,
// 36}; empty graphics fire no events.
void TCanvas::Draw(int x, int y, TGraphic& graphic) {
  if (graphic.Empty() || !Handle()) return;
  Changing();
  graphic.Draw(*this, RECT{x, y, x + graphic.Width(), y + graphic.Height()});
  Changed();
}

void TCanvas::StretchDraw(const RECT& r, TGraphic& graphic) {
  if (graphic.Empty() || !Handle()) return;
  Changing();
  graphic.Draw(*this, r);
  Changed();
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& s) {
  HDC dc = Handle();
  HDC src = source.Handle();
  if (!dc || !src) return;
  Changing();
  int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  int sw = s.right - s.left, sh = s.bottom - s.top;
  // Equal sizes use a plain copy; a 100×50 source into a 200×100 destination goes through
  // StretchBlt and doubles each pixel.
  if (dw == sw && dh == sh)
    BitBlt(dc, dest.left, dest.top, dw, dh, src, s.left, s.top, SRCCOPY);
  else
    StretchBlt(dc, dest.left, dest.top, dw, dh, src, s.left, s.top, sw, sh, SRCCOPY);
  Changed();
}

TColor TCanvas::Pixel(int x, int y) {
  HDC dc = Handle();
  if (!dc) return clNone;
  COLORREF c = GetPixel(dc, x, y);
  // Outside the clip region GetPixel reports CLR_INVALID, mapped to clNone; otherwise the COLORREF
  // already has TColor's 0x00BBGGRR layout.
  return c == CLR_INVALID ? clNone : static_cast<TColor>(c);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (HDC dc = Handle()) {
    Changing();
    wt::SetPixel(dc, x, y, ColorToRGB(color));
    Changed();
  }
}

RECT TCanvas::ClipRect() {
  RECT r{};
  if (HDC dc = Handle()) GetClipBox(dc, &r);
  return r;
}

}  // namespace wt
