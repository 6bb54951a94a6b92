/*
 * Registers the embedded skin package with a skin manager: AddInternalSkin adds a stored skin,
 * sets its name and zero shadow values, then reads the package into it.
 */
#include "skin/data/InternalSkin.h"

#include "framework/FormData.h"
#include "skin/data/SkinManager.h"

namespace wt {

std::span<const std::uint8_t> InternalSkinPackage() { return FindFormResource(kInternalSkinResource); }

bool AddInternalSkin(TsSkinManager& manager) {
  auto package = InternalSkinPackage();
  if (package.empty()) return false;
  TsStoredSkin* skin = manager.InternalSkins.Add();
  skin->Name = std::u16string(kInternalSkinName);
  skin->Shadow1Color = 0;
  skin->Shadow1Offset = 0;
  skin->Shadow1Transparency = 0;
  skin->ReadData(package);
  return true;
}

}  // namespace wt
