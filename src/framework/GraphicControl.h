#pragma once
// TGraphicControl: a windowless control. It has no window of its own; its parent paints it
// (Paint with Canvas aimed at the control's rectangle) and hands it its mouse input.
// TControlCanvas: the canvas of a control; outside painting it takes a window context of the
// control (or, windowless, of its parent, moved to the control and clipped to it), which is given
// back when the application goes idle or the control goes.

#include <memory>

#include "framework/Canvas.h"
#include "framework/Control.h"

namespace wt {

class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TControl& control);
  ~TControlCanvas() override;

  // Gives back the window context taken outside painting (the application does this when idle).
  void ReleaseWindowContext();
  static void ReleaseAllWindowContexts();

 protected:
  void CreateHandle() override;
  void FreeHandle() override;

 private:
  TControl& control_;
  HWND dc_window_ = nullptr;
  HDC own_dc_ = nullptr;
};

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;

  TCanvas& Canvas() { return *canvas_; }

 protected:
  void WndProc(TMessage& msg) override;
  // Draws the control; Canvas is aimed at the control (0, 0 is its top-left).
  virtual void Paint() {}

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

}  // namespace wt
