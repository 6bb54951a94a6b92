/*
 * Gives controls a canvas bound to a device context. A TControlCanvas fetches its own context from
 * the control's window or, for a windowless control, from the parent's window moved to the
 * control's position. Every live canvas is listed, so ReleaseAllWindowContexts can drop these
 * contexts at once. A TGraphicControl paints when its parent sends WM_PAINT with a context in
 * WParam, and its canvas borrows that context only for the Paint call.
 */
#include "framework/GraphicControl.h"

#include <algorithm>
#include <vector>

#include "framework/WinControl.h"
#include "platform/user/Paint.h"

namespace wt {

namespace {
std::vector<TControlCanvas*>& LiveCanvases() {
  static std::vector<TControlCanvas*> list;
  return list;
}
}  // namespace

TControlCanvas::TControlCanvas(TControl& control) : control_(control) { LiveCanvases().push_back(this); }

TControlCanvas::~TControlCanvas() {
  SetHandle(nullptr);
  auto& list = LiveCanvases();
  // Removing the canvas from the registry keeps ReleaseAllWindowContexts from reaching a destroyed
  // canvas.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TControlCanvas::CreateHandle() {
  HWND window = nullptr;
  POINT origin{0, 0};
  if (auto* win = dynamic_cast<TWinControl*>(&control_)) {
    window = win->HandleAllocated() ? win->Handle() : nullptr;
  } else if (TWinControl* parent = control_.Parent(); parent && parent->HandleAllocated()) {
    window = parent->Handle();
    origin = POINT{control_.Left(), control_.Top()};
  }
  if (!window) return;
  HDC dc = GetDC(window);
  if (!dc) return;
  // Example: a control at (10, 20) sized 50 by 30 draws from its own (0, 0) and is clipped to 50
  // by 30 within the parent.
  if (origin.x || origin.y) {
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    IntersectClipRect(dc, 0, 0, control_.Width(), control_.Height());
  }
  dc_window_ = window;
  own_dc_ = dc;
  SetHandle(dc);
}

void TControlCanvas::FreeHandle() {
  // Only the context fetched by CreateHandle is released.
  if (own_dc_) ReleaseDC(dc_window_, own_dc_);
  own_dc_ = nullptr;
  dc_window_ = nullptr;
}

void TControlCanvas::ReleaseWindowContext() {
  // A canvas that holds no context of its own is left alone.
  if (own_dc_) SetHandle(nullptr);
}

void TControlCanvas::ReleaseAllWindowContexts() {
  // The loop walks a copy of the list, so the registry may change while it runs.
  for (TControlCanvas* c : std::vector<TControlCanvas*>(LiveCanvases())) c->ReleaseWindowContext();
}

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<TControlCanvas>(*this)) {}

TGraphicControl::~TGraphicControl() {
  MarkDestroying();
  canvas_->SetHandle(nullptr);
}

void TGraphicControl::WndProc(TMessage& msg) {
  if (msg.Msg == WM_PAINT && msg.WParam) {
    // The parent lends its context, already moved to this control and clipped to it.
    CanvasLock lock(*canvas_);
    canvas_->SetHandle(reinterpret_cast<HDC>(msg.WParam));
    // Restore detaches the borrowed context on every exit, including an error raised by Paint.
    struct Restore {
      TControlCanvas& c;
      ~Restore() { c.SetHandle(nullptr); }
    } restore{*canvas_};
    // The canvas font and brush colour are reset from the control on each paint.
    canvas_->Font().Assign(&Font());
    canvas_->Brush().SetColor(Color());
    Paint();
    return;
  }
  TControl::WndProc(msg);
}

}  // namespace wt
