#pragma once
// The skin engine's private window message. The first parameter carries a sub-command code in
// its high 16 bits and a small argument (the "low word") in its low 16 bits; the second
// parameter's meaning depends on the code. A window that does not know the message answers 0.

#include <cstdint>

namespace wt {

inline constexpr unsigned int SkinCommand = 0xA100;  // application-private, not registered

enum class SkinCode : std::uint16_t {
  SetNewSkin = 1,
  RemoveSkin = 2,
  RefreshSkin = 3,
  GetProvider = 4,
  ScrollChanged = 5,
  ResumePainting = 6,
  IsSkinnedQuery = 7,
  SetSuspended = 8,
  SetPaintNow = 9,
  IsChangedOrSuspended = 10,
  GetPartlyVisible = 11,
  MenuPainting = 14,
  SetSection = 15,
  StopFading = 16,
  SetChanged = 17,
  AppActivated = 18,
  IsTransparent = 19,
  ParentChanged = 20,
  GetColor = 21,
  SetPartlyVisible = 22,
  PrepareImage = 23,
  ShowFadeFrame = 24,
  DressChildren = 25,
  GetSectionInfo = 26,
  GetCaptionHeight = 27,
  ActiveControlSet = 29,
  ActiveControlLost = 30,
  BeginUpdating = 31,
  EndUpdating = 32,
  GetBackground = 34,
  GetDisabledBlend = 35,
  GetStateFlags = 36,
  SetPrintTarget = 38,
  BeginScroll = 51,
  EndScroll = 52,
  GetApplication = 60,
  GetClientOffset = 61,
};

// code x 65536 + low word
constexpr std::uintptr_t MakeSkinCommandParam(SkinCode code, std::uint16_t low_word = 0) {
  return (static_cast<std::uintptr_t>(code) << 16) | low_word;
}
constexpr SkinCode SkinCommandCode(std::uintptr_t first_param) {
  return static_cast<SkinCode>(static_cast<std::uint16_t>(first_param >> 16));
}
constexpr std::uint16_t SkinCommandLowWord(std::uintptr_t first_param) {
  return static_cast<std::uint16_t>(first_param);
}

}  // namespace wt
