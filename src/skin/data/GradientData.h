#pragma once
// Gradient lists of the options text: integers separated by ";" (a run of ";" counts as one),
// taken five at a time as FromColor, ToColor, Percent, Mode and a fifth number that is skipped.
// Surplus numbers are ignored; only numbers of complete groups are converted, strictly.

#include <cstdint>
#include <string_view>

#include "skin/data/SkinModel.h"

namespace wt {

// Parses `data` into `entries`. A text of at most one character (the default " ") makes no
// entries and sets `percent` to 0; other texts leave `percent` as read.
void ParseGradientData(std::u16string_view data, TsGradArray& entries, std::int32_t& percent);

// The number of ";"-separated numbers in `data` divided by 5: how many entries it describes.
std::size_t GradientEntryCount(std::u16string_view data);

}  // namespace wt
