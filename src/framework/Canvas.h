#pragma once
// TCanvas: drawing with a font, a brush and a pen on a device context. The context is either
// the canvas's own (a bitmap's memory context, a control's window context, made on demand by
// CreateHandle) or lent to it with SetHandle; the tools are selected when a drawing call needs
// them, and the context's own objects are put back when the canvas lets go of it, so lending a
// context to a canvas leaves the context as it was.

#include <mutex>
#include <string_view>

#include "framework/GraphicsObject.h"
#include "platform/gdi/Gdi.h"

namespace wt {

class TGraphic;

class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  // The device context, created on demand (nullptr when this canvas cannot make one).
  HDC Handle();
  // Lends a context (nullptr lets go of the current one). The canvas does not free it.
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }

  TFont& Font() { return font_; }
  TBrush& Brush() { return brush_; }
  TPen& Pen() { return pen_; }

  void FillRect(const RECT& r);  // with the brush
  void FrameRect(const RECT& r);  // one pixel inside r, in the brush colour
  void Rectangle(int left, int top, int right, int bottom);  // pen outline, brush inside
  void Rectangle(const RECT& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  POINT PenPos();
  void DrawFocusRect(const RECT& r);

  void TextOut(int x, int y, std::u16string_view text);
  // Text at (x, y), clipped to r; with an opaque brush r is filled first.
  void TextRect(const RECT& r, int x, int y, std::u16string_view text);
  // DrawTextW with the canvas's font; returns the text height.
  int DrawText(std::u16string_view text, RECT& r, UINT format);
  SIZE TextExtent(std::u16string_view text);
  int TextWidth(std::u16string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::u16string_view text) { return TextExtent(text).cy; }

  void Draw(int x, int y, TGraphic& graphic);
  void StretchDraw(const RECT& r, TGraphic& graphic);
  // Copies the source rectangle of another canvas into dest (scaled when the sizes differ).
  void CopyRect(const RECT& dest, TCanvas& source, const RECT& source_rect);

  TColor Pixel(int x, int y);  // clNone outside the drawable area
  void SetPixel(int x, int y, TColor color);
  RECT ClipRect();

  // Guards painting from other threads' use of the same canvas (the frame image, the fades).
  void Lock() { lock_.lock(); }
  void Unlock() { lock_.unlock(); }
  bool TryLock() { return lock_.try_lock(); }

  // Lets go of the selected tools; they are selected again when needed.
  void Refresh();

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Makes the canvas's own context (SetHandle); the base class has none.
  virtual void CreateHandle() {}
  // Called before the canvas lets go of its context, so the owner can free it.
  virtual void FreeHandle() {}
  void Changing() { OnChanging(this); }
  void Changed() { OnChange(this); }

 private:
  enum Need { kFont = 1, kBrush = 2, kPen = 4 };
  HDC Require(int needs);
  void DeselectTools();

  HDC dc_ = nullptr;
  TFont font_;
  TBrush brush_;
  TPen pen_;
  bool font_valid_ = false, brush_valid_ = false, pen_valid_ = false;
  HGDIOBJ old_font_ = nullptr, old_brush_ = nullptr, old_pen_ = nullptr;
  std::recursive_mutex lock_;
};

// Locks a canvas for a scope.
class CanvasLock {
 public:
  explicit CanvasLock(TCanvas& canvas) : canvas_(canvas) { canvas_.Lock(); }
  ~CanvasLock() { canvas_.Unlock(); }
  CanvasLock(const CanvasLock&) = delete;
  CanvasLock& operator=(const CanvasLock&) = delete;

 private:
  TCanvas& canvas_;
};

}  // namespace wt
