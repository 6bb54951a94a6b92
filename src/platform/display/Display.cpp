// Change tracking between the window system and a presenter.

#include "platform/display/Display.h"

#include <algorithm>

#include "platform/gdi/Rect.h"

namespace wt {

namespace {

// Linear search keeps first-insertion order and ignores repeats, so a window reported many times
// appears once.
template <typename T>
void AddOnce(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

Display::Display(Presenter& presenter) : presenter_(presenter) {}

Display::~Display() { Uninstall(); }

// Damaging everything right after taking over makes the next Present recompose the whole screen.
void Display::Install() {
  SetWindowHost(this);
  installed_ = true;
  DamageAll();
}

void Display::Uninstall() {
  // The host is reset only while this instance is the current one, so a host installed later is
  // not removed.
  if (installed_ && &GetWindowHost() == this) SetWindowHost(nullptr);
  installed_ = false;
}

// Replaces any gathered damage, since the full screen contains it.
void Display::DamageAll() { damage_ = Region(presenter_.ScreenRect()); }

RECT Display::ScreenRect() const { return presenter_.ScreenRect(); }
RECT Display::WorkArea() const { return presenter_.WorkArea(); }
bool Display::CompositionEnabled() const { return presenter_.CompositionEnabled(); }
std::int64_t Display::NowMs() const { return presenter_.NowMs(); }
bool Display::VirtualClock() const { return presenter_.VirtualClock(); }
bool Display::WaitForInput(std::int64_t deadlineMs) { return presenter_.WaitForEvents(deadlineMs); }
void Display::Wake() { presenter_.Wake(); }
void Display::PollInput() { presenter_.PollEvents(); }

void Display::WindowChanged(HWND top, WindowChange change) {
  auto it = shown_.find(top);
  // The area the window covered at the last update is damaged now, because its new bounds are
  // known only at Present.
  if (it != shown_.end()) damage_ = damage_.Union(it->second);  // where it was
  // A destroyed window drops out of every pending list, so Present never reports it as changed or
  // repainted, only as removed.
  if (change == WindowChange::Destroyed) {
    if (it != shown_.end()) shown_.erase(it);
    repainted_.erase(top);
    changed_.erase(std::remove(changed_.begin(), changed_.end(), top), changed_.end());
    AddOnce(removed_, top);
    return;
  }
  AddOnce(changed_, top);
}

void Display::SurfaceDamaged(HWND top, const Region& area) {
  // operator[] creates an empty region the first time; later calls accumulate into it in window
  // coordinates.
  Region& r = repainted_[top];
  r = r.Union(area);
}

void Display::Present() {
  ScreenUpdate update;
  update.layers = GetSurfaceLayers();
  for (const SurfaceLayer& layer : update.layers) {
    bool isChanged = std::find(changed_.begin(), changed_.end(), layer.window) != changed_.end();
    bool isNew = shown_.find(layer.window) == shown_.end();
    // A restacked, moved or first-seen window damages its whole new bounds; its old bounds were
    // damaged when the change was reported.
    if (isChanged || isNew) {
      damage_ = damage_.Union(layer.bounds);
      update.changed.push_back(layer.window);
    }
    auto rep = repainted_.find(layer.window);
    if (rep != repainted_.end() && !rep->second.IsEmpty()) {
      Region onScreen = rep->second;
      // Painted areas are stored in window coordinates; they are shifted by the window's position
      // and clipped to its bounds for the screen damage, while the update keeps them in window
      // coordinates.
      onScreen.Offset(layer.bounds.left, layer.bounds.top);
      damage_ = damage_.Union(onScreen.Intersect(layer.bounds));
      update.repainted.emplace_back(layer.window, rep->second);
    }
  }
  // Windows that were shown and are not any more.
  for (auto it = shown_.begin(); it != shown_.end();) {
    bool still = std::any_of(update.layers.begin(), update.layers.end(),
                             [&](const SurfaceLayer& l) { return l.window == it->first; });
    // A window shown last time but absent from the layers now, hidden or gone without a Destroyed
    // report, damages its old bounds and is reported as removed.
    if (!still) {
      damage_ = damage_.Union(it->second);
      AddOnce(removed_, it->first);
      it = shown_.erase(it);
    } else {
      ++it;
    }
  }
  for (const SurfaceLayer& layer : update.layers) shown_[layer.window] = layer.bounds;
  // A moved-from vector is in an unspecified state; clearing it makes it empty for the next round.
  update.removed = std::move(removed_);
  removed_.clear();
  changed_.clear();
  repainted_.clear();
  update.damage = damage_.Intersect(presenter_.ScreenRect());
  damage_ = Region();
  // With nothing to report the presenter is not called; the pending state has already been reset
  // above.
  if (update.damage.IsEmpty() && update.changed.empty() && update.removed.empty() && update.repainted.empty()) {
    return;
  }
  presenter_.Present(update);
}

void Display::CursorChanged(HCURSOR cursor) { presenter_.SetCursor(cursor); }
void Display::CaptureChanged(HWND capture) { presenter_.SetCapture(capture); }

}  // namespace wt
