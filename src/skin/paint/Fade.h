#pragma once
// Cross-fades between two looks of a skinned control. When a control's look changes (the mouse
// enters or leaves, a press or release) and its section allows fading, the control's old image
// is kept and the new one painted into its cache; a 10 ms timer then shows frames that mix the
// two, old weight falling linearly to 0:
//
//   frame k of N (k = 1 .. N): w = min(255, max(0, 255 - k * 256 div N))
//   each byte: (old * w + new * (255 - w) + 127) >> 8          (BlendBitmaps)
//   N = 20:  243 230 217 204 191 179 166 153 140 127 115 102 89 76 63 51 38 25 12 0
//   presses and releases halve N (10 steps: 230 204 ... 25 0); frame k = 0 is never shown
//
// TsFadeTimer serves windowed controls (the frame is put on the control's window), TsAnimTimer
// windowless ones (the control paints StepImage itself). A timer lives in its control's slot
// from StartFade until StopFade; at the end of a fade it sends the control StopFading, which
// stops and frees it, so no timer runs once a fade is over.

#include <cstdint>
#include <memory>

#include "framework/Bitmap.h"
#include "framework/Set.h"
#include "framework/Timer.h"

namespace wt {

class TControl;
class TsCommonData;
class TsSkinManager;

enum TacAnimatEvent : std::uint8_t { aeMouseEnter, aeMouseLeave, aeMouseDown, aeMouseUp, aeGlobalDef };
using TacAnimatEvents = Set<TacAnimatEvent>;

inline constexpr unsigned kFadeInterval = 10;  // milliseconds per frame

// The event is in `events`, or aeGlobalDef is and the manager's button events hold it.
bool FadeAllowed(TacAnimatEvent event, TacAnimatEvents events, const TsSkinManager* manager);
// The weight of the old look in frame `step` of `step_count` (0 when step_count is 0).
int FadeWeight(int step, int step_count);

// Process-wide: while blocked no fade starts or steps (a skin change in progress).
bool FadingBlocked();
void SetFadingBlocked(bool blocked);
// The fade and animation timers alive now.
int LiveAnimationTimers();

class TsFadeTimer : public TTimer {
 public:
  explicit TsFadeTimer(TsCommonData& data);
  ~TsFadeTimer() override;

  TsCommonData* ControlData = nullptr;
  TBitmap FromImage;  // the look the fade starts from (32-bit)
  std::uint8_t RunMode = 0;  // 0 stopped, 1 or 2 running
  int StepCount = 0;
  int Step = 0;  // the next step to show

  // Takes the control's current cached image as the start of a fade (StartFade's step b).
  void TakeData(TsCommonData& data);
  // Shows the next frame on the control's window.
  void FadeStep();
  bool Destroying() const { return destroying_; }

 protected:
  void Timer() override;

 private:
  TBitmap frame_;  // the frame being shown; kept so that frames do not allocate
  bool destroying_ = false;
};

class TsAnimTimer : public TTimer {
 public:
  explicit TsAnimTimer(TsCommonData& data);
  ~TsAnimTimer() override;

  TsCommonData* ControlData = nullptr;
  TBitmap FromImage;  // the old look
  TBitmap StepImage;  // the frame the control shows while the timer runs
  std::uint8_t RunMode = 0;
  int StepCount = 0;
  int Step = 0;
  bool InStep = false;

  // The owner has set StepCount and Step, put its old look into FromImage and painted the new
  // one into its cache: enables the timer and shows the first step at once.
  void Run();
  void AnimStep();

 protected:
  void Timer() override;

 private:
  bool destroying_ = false;
};

// StartFade (slot, skin data, halve, run mode, allowed): starts or restarts a fade of the
// control, or repaints it at once when no fade may run. Presses and releases halve.
void StartFade(std::unique_ptr<TsFadeTimer>& slot, TsCommonData& data, bool halve, std::uint8_t run_mode,
               bool allowed);
// Stops and frees a running fade.
void StopFade(std::unique_ptr<TsFadeTimer>& slot);

}  // namespace wt
