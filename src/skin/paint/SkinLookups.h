#pragma once
// Checked lookups into a manager's tables for the painters: none for a missing manager or an
// index outside the table.

#include "platform/gdi/PixelBitmap.h"
#include "skin/data/SkinModel.h"

namespace wt {

class TsSkinManager;

const TsGeneralData* SectionAt(const TsSkinManager* manager, int index);
const TsMaskData* MaskAt(const TsSkinManager* manager, int index);
// The source of an item's pictures: its own image, else its manager's master bitmap.
const PixelBitmap* ItemSource(const TsMaskData& item);

}  // namespace wt
