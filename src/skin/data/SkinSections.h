#pragma once
// Reading [GLOBALINFO] into SkinGlobals and every options section into a TsGeneralData record.

#include <cstdint>
#include <string_view>

#include "skin/data/SkinModel.h"

namespace wt {

class SkinOptions;

// The sizing-frame width of the platform, the default of "FORMOFFSET".
inline constexpr std::int16_t kDefaultFormOffset = 4;

// Reads the [GLOBALINFO] keys (without inheritance). Strict keys ("SHADOW1OFFSET", ...) raise the
// conversion error for a value that is not a number; the rest fall back to their defaults.
void LoadGlobals(const SkinOptions& options, TsSkinData& globals);

// One record of a section: every key read through "PARENTCLASS", gradients parsed, both states
// filled, item indices -1.
TsGeneralData ReadSection(const SkinOptions& options, std::u16string_view name);

// Replaces the section table by one record per options section, in file order.
void LoadSections(const SkinOptions& options, SkinModel& model);

}  // namespace wt
