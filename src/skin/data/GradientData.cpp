/*
 * Turns gradient text into GradientEntry records, five numbers per entry; GradientEntryCount
 * applies the same count when recolouring.
 */
#include "skin/data/GradientData.h"

#include <algorithm>

#include "skin/data/SkinStrings.h"

namespace wt {

void ParseGradientData(std::u16string_view data, TsGradArray& entries, std::int32_t& percent) {
  entries.clear();
  if (data.size() <= 1) {
    percent = 0;
    return;
  }
  // For "255;0;50;1;0;9", six numbers give one entry and the 9 is ignored; colours below 0 become
  // 0 and Percent is clamped to 0..100.
  auto numbers = SplitWords(data, u";");
  std::size_t count = numbers.size() / 5;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto* n = &numbers[i * 5];
    GradientEntry e;
    e.FromColor = std::max(StrictInteger(TrimView(n[0])), 0);
    e.ToColor = std::max(StrictInteger(TrimView(n[1])), 0);
    e.Percent = static_cast<std::uint8_t>(std::clamp(StrictInteger(TrimView(n[2])), 0, 100));
    e.Mode = StrictInteger(TrimView(n[3]));
    entries.push_back(e);
  }
}

std::size_t GradientEntryCount(std::u16string_view data) { return SplitWords(data, u";").size() / 5; }

}  // namespace wt
