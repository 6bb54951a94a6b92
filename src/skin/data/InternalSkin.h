#pragma once
// The program's own skin, "Dadidu (internal)": a skin package embedded in the executable as the
// resource kInternalSkinResource, kept by the main window's skin manager as its one stored skin.

#include <cstdint>
#include <span>
#include <string_view>

namespace wt {

class TsSkinManager;

inline constexpr std::u16string_view kInternalSkinName = u"Dadidu (internal)";
inline constexpr std::u16string_view kInternalSkinResource = u"DADIDU";

// The embedded package bytes; empty when the executable carries none.
std::span<const std::uint8_t> InternalSkinPackage();

// Adds "Dadidu (internal)" to the manager's internal skins (black shadow, offset 0,
// transparency 0), as the main window's stored data holds it. False when no package is embedded.
bool AddInternalSkin(TsSkinManager& manager);

}  // namespace wt
