#pragma once
// Image items of the options text and the loaders that fill SkinMaskTable, SkinPatternTable and
// the master bitmap.
//
// Notations (positions 1-based; "@", "^" and "~" numbers are zero-padded and read strictly):
//   @LLLL@TTTT@RRRR@BBBB@S@M                           image cut from the master bitmap (Kind 2)
//   ^LLLL^TTTT^RRRR^BBBB^ml  ^mt  ^mr  ^mb  ^S^M^F^D   border mask (Kind 0), margins, fill, default
//   ~LLLL~TTTT~RRRR~BBBB~FF~M                          texture (Kind 1), M only past 24 chars
//   !FILE!S!M!K!ml!mt!mr!mb!F                          image member or file, read leniently
// and two older forms: "word (l,t,r,b) (S,M,D,F)" with a "#" somewhere, and a bare "X.BMP".

#include <string_view>

#include "skin/data/SkinImageFiles.h"
#include "skin/data/SkinModel.h"

namespace wt {

class SkinOptions;

// Parses one value of key `key` in section `section` into an item. Returns false when the value
// makes no item (unknown notation, missing or empty image). Malformed numbers raise the loader's
// conversion error, an impossible default margin "Division by zero".
bool ParseImageItem(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                    const SkinImageSource& source, TsMaskData& item);

// Sets all four margins when they are all 0: to DefaultMargin when that is not 0, otherwise to
// the width divided by 3 x StateCount (left, right) and the height by 3 x (MaskRows + 1).
void ApplyDefaultMargins(TsMaskData& item);

// Empties the item table, loads the master bitmap and appends an item for every image value of
// the options (in file order), then the items of [GLOBALINFO] in `common_sections`.
void LoadImages(SkinModel& model, const SkinOptions* options, const SkinOptions* common_sections,
                const SkinImageSource& source, TsSkinManager* owner);

// Empties the pattern table and loads every JPEG the options name: small ones become texture
// items, large ones (900000 pixels or more) patterns. Then the JPEG files of `common_sections`.
void LoadJpegTextures(SkinModel& model, const SkinOptions* options, const SkinOptions* common_sections,
                      const SkinImageSource& source, TsSkinManager* owner);

}  // namespace wt
