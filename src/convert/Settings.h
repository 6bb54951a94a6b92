#pragma once
// The five settings the main window keeps in "config.ini", section "General".

#include <cstdint>
#include <string>
#include <string_view>

namespace wt {

struct Settings {
  int32_t top = 0;
  int32_t left = 0;
  std::u16string filter;
  bool a2u = true;  // direction: true is "Ansi to Utf-8"
  bool bak = true;  // "Create .bak"
};

// Defaults of a first start: the window's bottom-right corner at the centre of the screen.
Settings DefaultSettings(int32_t screen_width, int32_t screen_height, int32_t window_width, int32_t window_height);

// Reads the keys "Top", "Left", "Filter", "A2U", "Bak" in that order; missing or unreadable
// values keep the given defaults. Never fails.
Settings ReadSettings(std::u16string_view file, const Settings& defaults);

// Writes the five keys in the same order, leaving other keys and sections alone. Raises
// wt::Error "Unable to write to %s" at the first key the file refuses (later keys are not written).
void WriteSettings(std::u16string_view file, const Settings& settings);

// Where the settings live (beside the executable, or the per-user fallback).
std::u16string SettingsFilePath();

}  // namespace wt
