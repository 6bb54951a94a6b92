/*
 * Fades a skinned control from its old cached look to its new one. StartFade has TakeData snapshot
 * the cache into a TsFadeTimer, asks the control to repaint its cache with the new look, and then
 * enables the timer. Each tick blends a copy of the snapshot with the cache, using a weight from
 * FadeWeight that falls as Step rises. It shows the frame through a ShowFadeFrame command, or else
 * copies it straight to the window. TsAnimTimer blends into StepImage in the same way and has the
 * control repaint itself. Both timers end through FadeTickOver and share a global block switch and
 * a count of live timers.
 */
#include "skin/paint/Fade.h"

#include <algorithm>
#include <cstring>

#include "framework/Control.h"
#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "framework/WinControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/common/CommonData.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/primitives/TacFastSum32.h"

namespace wt {

namespace {

// While set, no timer steps, and StartFade repaints instead of fading.
bool g_fading_blocked = false;
// Counts constructed fade and animation timers that are not yet destroyed.
int g_live_timers = 0;

bool ControlGone(const TControl* control) {
  return control == nullptr || control->ComponentState().Contains(csDestroying);
}

// `target` becomes a 32-bit copy of `source` (the same size), reusing its memory.
void CopyPixels(TBitmap& target, const TBitmap& source) {
  const PixelBitmap& from = source.Pixels();
  // The target is resized and converted only when its size or format differs, so repeated copies
  // of one size reuse its pixels.
  if (target.Width() != from.Width() || target.Height() != from.Height() || target.PixelFormat() != pf32bit) {
    target.SetPixelFormat(pf32bit);
    target.SetSize(from.Width(), from.Height());
  }
  // A 32-bit source is copied row by row with memcpy. Any other format goes through Assign and is
  // then converted to 32 bits.
  if (source.PixelFormat() == pf32bit) {
    PixelBitmap& to = target.Pixels();
    for (int y = 0; y < from.Height(); ++y) std::memcpy(to.Row(y), from.Row(y), static_cast<size_t>(from.Width()) * 4);
  } else {
    target.Assign(&source);
    target.SetPixelFormat(pf32bit);
  }
}

// The start of a tick, shared by both timers: true when the tick is over. Past the last step the
// control is sent StopFading, which stops and frees the timer (nothing of it may be touched
// afterwards); a control that is gone just leaves the timer stopped.
bool FadeTickOver(TTimer& timer, TsCommonData* data, bool destroying, int step, int step_count,
                  std::uint8_t& run_mode) {
  if (data == nullptr || destroying || FadingBlocked()) return true;
  // Any step from 0 to step_count inclusive still has work. For example, with step_count 10, step
  // 10 draws and step 11 ends the run.
  if (step <= step_count && step >= 0) return false;
  TControl* control = data->OwnerControl();
  // A live control handles StopFading itself, in an application that is still running. Otherwise
  // the timer is stopped here and its run mode cleared.
  if (!ControlGone(control) && !Application->Terminated()) {
    SendSkinCommand(control, SkinCode::StopFading);
  } else {
    run_mode = 0;
    timer.SetEnabled(false);
  }
  return true;
}

}  // namespace

bool FadeAllowed(TacAnimatEvent event, TacAnimatEvents events, const TsSkinManager* manager) {
  // The event counts when it is listed itself. Failing that, a listed global default defers to the
  // manager's button events.
  if (events.Contains(event)) return true;
  if (!events.Contains(aeGlobalDef) || manager == nullptr || event == aeGlobalDef) return false;
  static constexpr TacBtnEvent kButtonEvent[] = {beMouseEnter, beMouseLeave, beMouseDown, beMouseUp};
  // The event's value indexes the four-entry table, so it must be one of the first four event
  // values.
  return manager->AnimEffects.Buttons.Events.Contains(kButtonEvent[event]);
}

int FadeWeight(int step, int step_count) {
  if (step_count == 0) return 0;
  // The weight falls about 256 / step_count per step and is held within 0 to 255. For example,
  // with step_count 10, step 0 gives 255, step 1 gives 230, step 5 gives 127 and step 10 gives 0
  // (from -1).
  return std::clamp(255 - step * 256 / step_count, 0, 255);
}

bool FadingBlocked() { return g_fading_blocked; }
void SetFadingBlocked(bool blocked) { g_fading_blocked = blocked; }
int LiveAnimationTimers() { return g_live_timers; }

// ---- TsFadeTimer ----------------------------------------------------------------------------

TsFadeTimer::TsFadeTimer(TsCommonData& data) : TTimer(nullptr), ControlData(&data) {
  ++g_live_timers;
  SetEnabled(false);
  SetInterval(kFadeInterval);
  SetOnTimer([](TObject*) {});  // the platform timer needs a handler; the work is in Timer()
}

TsFadeTimer::~TsFadeTimer() {
  // The flag makes FadeTickOver end every later tick and makes StopFade skip this timer.
  destroying_ = true;
  --g_live_timers;
}

void TsFadeTimer::TakeData(TsCommonData& data) {
  ControlData = &data;
  const bool empty = !data.CacheBitmap || data.CacheBitmap->Width() == 0 || data.CacheBitmap->Height() == 0;
  // A cache that is empty after a background change is prepared first, so the snapshot below has
  // pixels.
  if (data.BackgroundChanged && empty) SendSkinCommand(data.OwnerControl(), SkinCode::PrepareImage);
  if (data.CacheBitmap) CopyPixels(FromImage, *data.CacheBitmap);
  SetInterval(kFadeInterval);
  const TsGeneralData* section = data.Section();
  const int iterations = section ? section->FadingIterations : 0;
  // With FadingIterations 10 and Step 4, run mode 1 gives StepCount 4, run mode 2 gives 6 and any
  // other mode gives 10.
  StepCount = iterations;
  if (RunMode == 1) StepCount = Step;
  else if (RunMode == 2) StepCount = iterations - Step;
}

void TsFadeTimer::Timer() {
  if (FadeTickOver(*this, ControlData, destroying_, Step, StepCount, RunMode)) return;
  // Ticks in any other run mode do nothing.
  if (RunMode == 1 || RunMode == 2) FadeStep();
}

void TsFadeTimer::FadeStep() {
  TControl* control = ControlData ? ControlData->OwnerControl() : nullptr;
  // Nothing is drawn and Step does not advance while the control is gone, the step count is 0 or
  // fading is blocked.
  if (ControlGone(control) || StepCount == 0 || FadingBlocked()) return;
  // A disabled control ends the fade at once and is invalidated, so it repaints in its plain
  // state.
  if (!control->Enabled()) {
    SetEnabled(false);
    StepCount = 0;
    ControlData->Invalidate();
    return;
  }
  if (ControlData->CacheBitmap) {
    // The frame is rebuilt from the snapshot on every step, because the blend overwrites it.
    CopyPixels(frame_, FromImage);
    BlendBitmaps(frame_.Pixels(), ControlData->CacheBitmap->Pixels(), FadeWeight(Step, StepCount));
    auto* windowed = dynamic_cast<TWinControl*>(control);
    // A result of 0 means nobody showed the frame, so a windowed control with a handle gets it
    // copied straight onto its window at the origin.
    if (SendSkinCommand(control, SkinCode::ShowFadeFrame, reinterpret_cast<LPARAM>(&frame_)) == 0 && windowed &&
        windowed->HandleAllocated()) {
      HWND window = windowed->Handle();
      if (HDC dc = GetDC(window)) {
        const int saved = SaveDC(dc);
        BitBlt(dc, 0, 0, frame_.Width(), frame_.Height(), frame_.Canvas().Handle(), 0, 0, SRCCOPY);
        RestoreDC(dc, saved);
        ReleaseDC(window, dc);
      }
    }
  }
  // Step advances even when the control has no cache, so the run still reaches its end.
  ++Step;
}

// ---- TsAnimTimer ----------------------------------------------------------------------------

TsAnimTimer::TsAnimTimer(TsCommonData& data) : TTimer(nullptr), ControlData(&data) {
  ++g_live_timers;
  SetEnabled(false);
  SetInterval(kFadeInterval);
  SetOnTimer([](TObject*) {});
}

TsAnimTimer::~TsAnimTimer() {
  destroying_ = true;
  --g_live_timers;
}

void TsAnimTimer::Run() {
  // Run mode 0 becomes 1. The first step runs at once instead of waiting a whole interval.
  if (RunMode == 0) RunMode = 1;
  SetEnabled(true);
  AnimStep();
}

void TsAnimTimer::Timer() {
  if (FadeTickOver(*this, ControlData, destroying_, Step, StepCount, RunMode)) return;
  AnimStep();
}

void TsAnimTimer::AnimStep() {
  TControl* control = ControlData ? ControlData->OwnerControl() : nullptr;
  // InStep stops a nested step while the commands below run. Skipped steps still advance Step, so
  // the run ends on time.
  if (InStep || ControlGone(control) || !ControlData->CacheBitmap || StepCount == 0) {
    ++Step;
    return;
  }
  InStep = true;
  CopyPixels(StepImage, FromImage);
  BlendBitmaps(StepImage.Pixels(), ControlData->CacheBitmap->Pixels(), FadeWeight(Step, StepCount));
  SendSkinCommand(control, SkinCode::SetSuspended, 0, 0);
  SendSkinCommand(control, SkinCode::AppActivated);  // a windowless control repaints with StepImage
  ++Step;
  InStep = false;
}

// ---- Starting and stopping ------------------------------------------------------------------

void StartFade(std::unique_ptr<TsFadeTimer>& slot, TsCommonData& data, bool halve, std::uint8_t run_mode,
               bool allowed) {
  if (!data.IsSkinned()) return;
  const TsGeneralData* section = data.Section();
  // A fade needs a cache to snapshot and a background that has not changed since the last fade.
  const bool fade = allowed && !SkinLoading() && section != nullptr && section->FadingEnabled && !FadingBlocked() &&
                    data.CacheBitmap != nullptr && !data.BackgroundChanged;
  // The flag is set after the check, and a fade requires it clear, so while it stays set a further
  // StartFade only repaints.
  data.BackgroundChanged = true;
  if (!fade) {
    StopFade(slot);
    if (TControl* control = data.OwnerControl(); !ControlGone(control)) control->Repaint();
    return;
  }
  if (slot) {
    slot->Step = section->FadingIterations;
  } else {
    slot = std::make_unique<TsFadeTimer>(data);
    slot->Step = 1;
  }
  TsFadeTimer& timer = *slot;
  // TakeData still sees the previous run mode, because run_mode is stored only after it.
  timer.TakeData(data);
  if (halve) timer.StepCount /= 2;
  // A step outside 1 to StepCount - 1 starts again at 1.
  if (timer.Step >= timer.StepCount || timer.Step <= 0) timer.Step = 1;
  SendSkinCommand(data.OwnerControl(), SkinCode::PrepareImage);  // the cache takes the new look
  timer.RunMode = run_mode;
  // Run mode 0 prepares the fade but leaves the timer stopped.
  if (run_mode != 0) timer.SetEnabled(true);
}

void StopFade(std::unique_ptr<TsFadeTimer>& slot) {
  // A timer already being destroyed is left alone, so it is not freed twice.
  if (!slot || slot->Destroying()) return;
  slot->SetEnabled(false);
  slot->RunMode = 0;
  slot.reset();
}

}  // namespace wt
