/*
 * Bounds-checked reads of a manager's section and mask tables. Each gives null for a null manager,
 * a negative index or an index at or past the table's end, so callers test one pointer.
 */
#include "skin/paint/SkinLookups.h"

#include "skin/data/SkinManager.h"

namespace wt {

const TsGeneralData* SectionAt(const TsSkinManager* manager, int index) {
  if (manager == nullptr || index < 0) return nullptr;
  const auto& table = manager->Model().SkinSectionTable;
  // The cast to size_t comes only after the negative check, so the unsigned compare cannot wrap a
  // negative index into range.
  return static_cast<std::size_t>(index) < table.size() ? &table[index] : nullptr;
}

const TsMaskData* MaskAt(const TsSkinManager* manager, int index) {
  if (manager == nullptr || index < 0) return nullptr;
  const auto& table = manager->Model().SkinMaskTable;
  return static_cast<std::size_t>(index) < table.size() ? &table[index] : nullptr;
}

const PixelBitmap* ItemSource(const TsMaskData& item) {
  if (item.Image) return item.Image.get();
  if (item.Owner == nullptr) return nullptr;
  return item.Owner->Model().MasterBitmap.get();
}

}  // namespace wt
