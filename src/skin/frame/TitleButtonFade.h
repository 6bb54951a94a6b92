#pragma once
// TacSBAnimation: the fade of one title button's hot or pressed look, shown in a small layered,
// click-through window right above the form. For a hot Min, Max or Close button with a glow image
// ("BICLOSEALONEGLOW0" ...) the look is that image, placed the glow margin left of and above the
// button; otherwise the button's own state frame over the frame image. A window timer of 12 ms
// fades it in over the given number of steps, holds it while the pointer stays over it, and
// fades it out; at the end of a fade-out the window goes.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "framework/Bitmap.h"
#include "platform/user/UserTypes.h"

namespace wt {

class TsSkinProvider;

class TacSBAnimation {
 public:
  TacSBAnimation(TsSkinProvider& provider, int buttonIndex);
  ~TacSBAnimation();
  TacSBAnimation(const TacSBAnimation&) = delete;
  TacSBAnimation& operator=(const TacSBAnimation&) = delete;

  static constexpr unsigned kInterval = 12;

  // Starts or redirects the fade towards `state` (1 hot, 2 pressed, 0 normal = fade out).
  void Start(int state, int steps, bool fadeIn);
  // One timer tick; false once the animation has ended (the owner may free it).
  bool Tick();
  static LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  bool Finished() const { return state_ < 0; }
  HWND Window() const { return window_; }
  int State() const { return state_; }
  BYTE Alpha() const { return alpha_; }
  const RECT& LookRect() const { return look_rect_; }

 private:
  void MakeLook();
  void Show(int alpha);
  void StopTimer();

  TsSkinProvider& provider_;
  int index_;
  int state_ = -1;
  int step_ = 0;
  int steps_ = 1;
  bool fade_in_ = true;
  bool holding_ = false;
  BYTE alpha_ = 0;
  RECT look_rect_{};
  TBitmap look_;
  HWND window_ = nullptr;
  UINT_PTR timer_ = 0;
};

}  // namespace wt
