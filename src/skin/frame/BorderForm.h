#pragma once
// TacBorderForm: the layered window behind a form in extended-border mode. It shows the
// provider's frame image (frame plus shadow band) with per-pixel alpha, has a hole over the
// form's client area, follows the form's moves, sizes and activation, and does the caption's
// mouse work: hit tests, cursors, hot tracking of the title buttons, forwarding clicks to the
// form, and letting clicks in the shadow through to whatever lies below.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/UserTypes.h"

namespace wt {

class TsSkinProvider;

// The tag that marks the engine's own windows (border, glows, covers): they are never dressed.
inline constexpr LONG_PTR kEngineWindowTag = -98;
// True for a window that carries the tag.
bool IsEngineWindow(HWND hwnd);

class TacBorderForm {
 public:
  explicit TacBorderForm(TsSkinProvider& provider);
  ~TacBorderForm();
  TacBorderForm(const TacBorderForm&) = delete;
  TacBorderForm& operator=(const TacBorderForm&) = delete;

  HWND BorderWindow() const { return window_; }
  int LeftOffset() const;
  int TopOffset() const;

  // Shows the current look: pushes the frame image when `repaint` is asked or the size changed,
  // else only moves the window into place, directly below the form.
  void UpdateBorder(bool repaint, BYTE alpha = 255);
  void DestroyBorderWindow();
  // The hit code at a screen point (-1: nothing of the frame); updates hot tracking.
  int BorderHit(POINT screen);
  bool InShadow(POINT screen);

  static LRESULT BorderWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void RelayThroughShadow(UINT msg, WPARAM wParam, LPARAM lParam);
  void SetBorderRegion(int width, int height);
  bool EnsureWindow();

  TsSkinProvider& provider_;
  HWND window_ = nullptr;
  bool updating_ = false;
  bool in_mouse_relay_ = false;
  SIZE pushed_{};
};

}  // namespace wt
