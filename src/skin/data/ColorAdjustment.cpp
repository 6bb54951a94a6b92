/*
 * Recolours a loaded SkinModel in place. ApplyColorAdjustment runs the hue pass, then the
 * saturation pass. Each pass changes the master bitmap, every mask with its own image and, through
 * AdjustColors, every section and global colour, using one per-colour function. Only the hue pass
 * spares protected title-button images: it saves their master-bitmap regions before the shift and
 * skips their own images by index.
 */
#include "skin/data/ColorAdjustment.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "skin/data/GradientData.h"
#include "skin/paint/primitives/ColorAdjust.h"

namespace wt {
namespace {

using ColorFn = std::function<std::int32_t(std::int32_t)>;

// A value of -1 marks a font colour as unset and passes through unchanged, so recolouring never
// turns it into a real colour.
void AdjustFontColors(FontColors& colors, const ColorFn& fn) {
  for (auto& c : colors) {
    if (c != -1) c = fn(c);
  }
}

// Only the first `count` entries change, capped at the array's size; with count 7 and 3 entries, 3
// are recoloured.
void AdjustGradient(TsGradArray& entries, std::size_t count, const ColorFn& fn) {
  count = std::min(count, entries.size());
  for (std::size_t i = 0; i < count; ++i) {
    entries[i].FromColor = fn(entries[i].FromColor);
    entries[i].ToColor = fn(entries[i].ToColor);
  }
}

// Every colour of every section, and the two global colours.
void AdjustColors(SkinModel& model, const ColorFn& fn) {
  for (auto& s : model.SkinSectionTable) {
    s.Color = fn(s.Color);
    s.HotColor = fn(s.HotColor);
    s.GlowColor = fn(s.GlowColor);
    s.HotGlowColor = fn(s.HotGlowColor);
    AdjustFontColors(s.FontColor, fn);
    AdjustFontColors(s.HotFontColor, fn);
    // The main gradient's count comes from its text, five numbers per entry; the hot gradient is
    // recoloured whole.
    AdjustGradient(s.GradientArray, GradientEntryCount(s.GradientData), fn);
    AdjustGradient(s.HotGradientArray, s.HotGradientArray.size(), fn);
    for (auto& state : s.Props) {
      state.Color = fn(state.Color);
      state.GlowColor = fn(state.GlowColor);
      AdjustFontColors(state.FontColor, fn);
    }
  }
  model.SkinGlobals.Shadow1Color = fn(model.SkinGlobals.Shadow1Color);
  model.SkinGlobals.BorderColor = fn(model.SkinGlobals.BorderColor);
}

// Copies `rect` of `source` (clipped to it) into a new 32-bit bitmap, or back.
PixelBitmap CopyOut(const PixelBitmap& source, RECT rect) {
  // Clipping to the source keeps the row copies in range; a rectangle fully outside gives a 0-by-0
  // part and no rows.
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  rect.right = std::min(rect.right, source.Width());
  rect.bottom = std::min(rect.bottom, source.Height());
  PixelBitmap part(std::max(0, rect.right - rect.left), std::max(0, rect.bottom - rect.top), PixelFormat::Bgra32);
  for (int y = 0; y < part.Height(); ++y) {
    const std::uint32_t* src = source.Row32(rect.top + y) + rect.left;
    std::copy(src, src + part.Width(), part.Row32(y));
  }
  return part;
}

// Pastes `part` back at the rectangle's clipped top-left corner, cutting rows and columns that
// would run past the target.
void CopyBack(PixelBitmap& target, const PixelBitmap& part, RECT rect) {
  int left = std::max(rect.left, 0);
  int top = std::max(rect.top, 0);
  for (int y = 0; y < part.Height() && top + y < target.Height(); ++y) {
    int width = std::min(part.Width(), target.Width() - left);
    if (width <= 0) break;
    std::copy(part.Row32(y), part.Row32(y) + width, target.Row32(top + y) + left);
  }
}

}  // namespace

void ApplyHueOffset(SkinModel& model, int offset) {
  if (offset == 0) return;
  std::vector<std::u16string_view> protected_keys;
  std::int16_t keep = model.SkinGlobals.KeepButtonHue;
  if (keep != 0) {
    protected_keys = {u"BICONCLOSE", u"SICONCLOSE"};
    if (keep == 1) {
      for (auto key : {u"BICONMAX", u"BICONMIN", u"BICONNORM", u"BICONHELP", u"SICONMAX", u"SICONMIN", u"SICONNORM"}) {
        protected_keys.push_back(key);
      }
    }
  }

  // Spares are copied only from a 32-bit master, so masks drawn from a master of another format
  // are shifted with it.
  bool master_32 = model.MasterBitmap && model.MasterBitmap->Format() == PixelFormat::Bgra32;
  std::vector<int> keep_list;
  struct Spare {
    RECT rect;
    PixelBitmap pixels;
  };
  std::vector<Spare> spares;
  for (auto key : protected_keys) {
    // A key found without its own image lives in the master bitmap and is saved as a spare; a key
    // with its own image, or not found, goes to the keep list by index.
    int index = model.FindMaskExact(u"GLOBALINFO", key);
    if (index >= 0 && !model.SkinMaskTable[static_cast<std::size_t>(index)].Image) {
      const RECT& rect = model.SkinMaskTable[static_cast<std::size_t>(index)].SourceRect;
      if (master_32) spares.push_back({rect, CopyOut(*model.MasterBitmap, rect)});
    } else {
      keep_list.push_back(index);
    }
    // Each protected key also keeps its glow image, such as BICONCLOSEGLOW0, but only when that
    // image has its own bitmap.
    std::u16string glow = std::u16string(key) + u"GLOW0";
    int glow_index = model.FindMaskExact(u"GLOBALINFO", glow);
    if (glow_index >= 0 && model.SkinMaskTable[static_cast<std::size_t>(glow_index)].Image) {
      keep_list.push_back(glow_index);
    }
  }

  if (model.MasterBitmap) ChangeBitmapHue(model.MasterBitmap.get(), offset);
  // Pasting the spares back after the shift restores the protected buttons' original pixels in the
  // master.
  for (const auto& spare : spares) CopyBack(*model.MasterBitmap, spare.pixels, spare.rect);
  for (std::size_t i = 0; i < model.SkinMaskTable.size(); ++i) {
    auto& item = model.SkinMaskTable[i];
    if (!item.Image) continue;
    if (std::find(keep_list.begin(), keep_list.end(), static_cast<int>(i)) != keep_list.end()) continue;
    ChangeBitmapHue(item.Image.get(), offset);
  }
  AdjustColors(model, [offset](std::int32_t c) {
    return static_cast<std::int32_t>(ShiftHueColor(static_cast<COLORREF>(c), offset));
  });
}

void ApplySaturation(SkinModel& model, int setting) {
  // ReduceSaturationAmount maps the setting to the amount applied; an amount of 0 leaves the model
  // untouched.
  int amount = ReduceSaturationAmount(setting);
  if (amount == 0) return;
  if (model.MasterBitmap) ChangeBitmapSaturation(model.MasterBitmap.get(), amount);
  for (auto& item : model.SkinMaskTable) {
    if (item.Image) ChangeBitmapSaturation(item.Image.get(), amount);
  }
  AdjustColors(model, [amount](std::int32_t c) {
    return static_cast<std::int32_t>(ChangeSaturationColor(static_cast<COLORREF>(c), amount));
  });
}

void ApplyColorAdjustment(SkinModel& model, int hue_offset, int saturation) {
  ApplyHueOffset(model, hue_offset);
  ApplySaturation(model, saturation);
}

}  // namespace wt
