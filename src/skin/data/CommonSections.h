#pragma once
// Sections that the application supplies besides the skin ("CommonSections", options form).
// A section the skin already has (exact name) is left alone; any other is appended, each key
// taken from the text when given there, else from its "PARENTCLASS" record (found by upper-cased
// name), else the key's default.

#include <string_view>

#include "skin/data/SkinModel.h"

namespace wt {

class SkinOptions;

void MergeCommonSections(const SkinOptions& common_sections, SkinModel& model);

// The manager's form of the text: lines not starting with ";" lose every blank.
std::u16string NormalizeCommonSectionsLine(std::u16string_view line);

}  // namespace wt
