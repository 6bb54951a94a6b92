/*
 * The user-button setters store the value and notify the provider only when it changes, so
 * repeated sets cause no extra frame update. Add appends a button whose index is its position at
 * creation and notifies the provider at once.
 */
#include "skin/frame/TitleButtons.h"

#include "skin/frame/SkinProvider.h"

namespace wt {

void TsTitleButton::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  provider_.TitleButtonsChanged();
}

void TsTitleButton::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  provider_.TitleButtonsChanged();
}

void TsTitleButton::SetUseSkinData(bool on) {
  if (use_skin_data_ == on) return;
  use_skin_data_ = on;
  provider_.TitleButtonsChanged();
}

TsTitleButton* TsTitleButtons::Add() {
  // Count() is read before the push, so the first button gets index 0.
  items_.push_back(std::make_unique<TsTitleButton>(provider_, Count()));
  provider_.TitleButtonsChanged();
  return items_.back().get();
}

TsTitleButton* TsTitleButtons::Items(int index) const {
  // Negative or too large indexes give nullptr.
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace wt
