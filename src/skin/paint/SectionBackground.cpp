/*
 * Paints the background of a skin section or a skinned control into a 32-bit bitmap. FindLayers
 * reads the state's colour, transparency, image and gradient percentages and texture once.
 * PaintLayers stacks texture, gradient and colour from them, and PaintSectionBackground decides
 * how much of the parent shows through. PaintSectionItem, PaintSectionToDC and the PaintControl
 * functions add corner images and the border mask on top. The `offset` each one takes is added to
 * the parent's offsets to find the parent pixels that lie under r's top-left corner.
 */
#include "skin/paint/SectionBackground.h"

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "skin/common/CommonData.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/BlockCopy.h"
#include "skin/paint/BorderMask.h"
#include "skin/paint/ImageItems.h"
#include "skin/paint/Gradients.h"
#include "skin/paint/SkinLookups.h"
#include "skin/paint/Textures.h"
#include "skin/paint/primitives/ColorAdjust.h"
#include "skin/paint/primitives/ColorMix.h"
#include "skin/paint/primitives/TacFast32.h"
#include "skin/paint/primitives/TacFastSum32.h"

namespace wt {
namespace {

// PaintSectionToDC paints nothing for larger sizes and allocates no work bitmap for them.
constexpr int kLargestPaint = 8192;  // work bitmaps are never larger either way

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Shifts the parent's offsets by the painting offset, for callees that read the parent image
// relative to the bitmap being painted.
ParentBackground Moved(ParentBackground g, POINT by) {
  g.OffsetX += by.x;
  g.OffsetY += by.y;
  return g;
}

// What one state of a section paints, found once.
struct Layers {
  COLORREF color = 0;                       // K
  int transparency = 0;                     // T
  int image_percent = 0;                    // IP
  int gradient_percent = 0;                 // GP
  // At most one of item and pattern is set; both stay null when the image percent is 0.
  const TsMaskData* item = nullptr;         // texture item, or
  const PixelBitmap* pattern = nullptr;     // a texture of SkinPatternTable
  const TsGradArray* gradient = nullptr;
};

Layers FindLayers(const TsSkinManager& manager, int index, std::u16string_view name, const TsGeneralData& section,
                  COLORREF custom_color, int handed_texture, int state) {
  Layers l;
  // A custom colour replaces the whole look. Transparency and both percentages stay 0, so
  // PaintLayers only fills the colour and no parent shows through.
  if (custom_color != KeyColor) {
    l.color = custom_color;
    return l;
  }
  // States 1 and up use the second property set; state 0 uses the first.
  const TsGenState& v = section.Props[state >= 1 ? 1 : 0];
  l.color = ResolveColor(static_cast<COLORREF>(v.Color));
  l.transparency = v.Transparency;
  // When fully transparent, no texture or gradient is looked up, since only the parent gets
  // painted.
  if (l.transparency == 100) return l;
  l.image_percent = std::max(v.ImagePercent, 0);
  l.gradient_percent = std::max(v.GradientPercent, 0);
  if (l.image_percent > 0) {
    const std::u16string_view key = state >= 1 ? u"HOTPATTERN" : u"PATTERN";
    int item_index = handed_texture;
    if (handed_texture == -1) item_index = manager.GetTextureIndex(index, name, key);
    const TsMaskData* item = MaskAt(&manager, item_index);
    // A looked-up texture is taken whether or not it has mask rows, but a handed one only without
    // them; otherwise the pattern table is tried. Handed masked textures are laid over later by
    // PaintSectionBackground instead.
    if (item != nullptr && (handed_texture == -1 || item->MaskRows == 0)) {
      l.item = item;
    } else {
      int pattern = manager.GetPatternIndex(index, name, key);
      const auto& patterns = manager.Model().SkinPatternTable;
      if (pattern >= 0 && static_cast<std::size_t>(pattern) < patterns.size() && patterns[pattern].Image) {
        l.pattern = patterns[pattern].Image.get();
      }
    }
  }
  if (l.gradient_percent > 0) l.gradient = &v.GradientArray;
  return l;
}

// The gradient layer alone: the gradient, or K when the state has none.
void PaintGradientOrColor(PixelBitmap& bitmap, const RECT& r, const Layers& l) {
  if (l.gradient != nullptr && !l.gradient->empty()) {
    PaintGradient(bitmap, r, *l.gradient, 0);
  } else {
    FillRect32(bitmap, r, l.color);
  }
}

// Image, gradient and plain layers into `r` of `target`; `g` is the parent for masked patterns.
void PaintLayers(PixelBitmap& target, const RECT& r, const Layers& l, const ParentBackground& g) {
  const int ip = l.image_percent, gp = l.gradient_percent;
  const bool gradient_kind_01 = l.gradient != nullptr && !l.gradient->empty() &&
                                ((*l.gradient)[0].Mode == 0 || (*l.gradient)[0].Mode == 1);
  // One-pass path: texture and gradient share the area exactly, the texture is an unmasked item
  // with FillMode 0, and the gradient is banded. The texture weight is ip * 255 / 100, so 40 %
  // gives 102.
  if (ip + gp == 100 && gp >= 1 && gp <= 99 && l.item != nullptr && l.item->FillMode == 0 && l.item->MaskRows == 0 &&
      gradient_kind_01) {
    if (const PixelBitmap* source = ItemSource(*l.item)) {
      PaintGradientOverTexture(target, r, *l.gradient, ip * 255 / 100, l.item->SourceRect, *source);
      return;
    }
  }
  bool image_painted = false;
  if (ip > 0) {
    RECT left = r;
    // A pattern from the table is tiled. An item goes through PaintMaskedPattern when it has mask
    // rows, and otherwise through PaintTexture with its own fill mode.
    if (l.pattern != nullptr) {
      PaintTexture(target, left, l.pattern, tkTile, nullptr);
    } else if (l.item != nullptr && l.item->MaskRows != 0) {
      PaintMaskedPattern(target, left, g, l.item->FillMode, *l.item);
    } else if (l.item != nullptr) {
      PaintTexture(target, left, nullptr, l.item->FillMode, l.item);
    }
    // Whatever the texture leaves (all of it when there is none) takes the plain colour.
    if (!Empty(left)) FillRect32(target, left, l.color);
    image_painted = true;
  }
  if (gp > 0) {
    if (image_painted) {
      // With a texture already down, the gradient is painted into a separate bitmap and blended
      // over it with weight ip * 255 / 100 (60 % gives 153).
      PixelBitmap work = MakeBitmap32(r.right - r.left, r.bottom - r.top);
      PaintGradientOrColor(work, RECT{0, 0, work.Width(), work.Height()}, l);
      int weight = std::clamp(ip * 255 / 100, 0, 255);
      if (weight > 254) weight = 255;
      BlendBitmapRect(target, work, weight, POINT{r.left, r.top}, RECT{0, 0, work.Width(), work.Height()});
    } else {
      PaintGradientOrColor(target, r, l);
    }
  }
  // The colour comes last. With no layers the area is flat K. When the layers add up to less than
  // 100 %, the colour is blended over with amount ip + gp (30 % and 20 % give 50), on the
  // inclusive rectangle. At 100 % or more the colour is not added.
  if (ip + gp == 0) {
    FillRect32(target, r, l.color);
  } else if (ip + gp < 100) {
    BlendColorRect(target, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, ip + gp, l.color);
  }
}

// Puts the parent under `r`: its colour, or its image from the offsets moved by `offset`.
void PutParent(PixelBitmap& bitmap, const RECT& r, const ParentBackground& g, POINT offset) {
  // A parent that is not ready gives its fill colour. A ready parent whose image is this very
  // bitmap, or that has no image, leaves the pixels as they are.
  if (!g.Ready) {
    FillRect32(bitmap, r, g.FillColor);
  } else if (g.Bitmap != nullptr && g.Bitmap != &bitmap) {
    CopyBlock(bitmap, r.left, r.top, r.right - r.left, r.bottom - r.top, *g.Bitmap, g.OffsetX + offset.x,
              g.OffsetY + offset.y);
  }
}

// The four corner images of a section at the rectangle's corners, their key pixels keeping what
// is already there.
void PaintCornerImages(const TsSkinManager& manager, const TsGeneralData& section, PixelBitmap& bitmap, const RECT& r,
                       int state) {
  // The bitmap itself serves as the parent, so the key pixels of each corner image keep what
  // already lies beneath them.
  ParentBackground self;
  self.Bitmap = &bitmap;
  self.Ready = true;
  auto paint = [&](int index, bool right, bool bottom) {
    const TsMaskData* item = MaskAt(&manager, index);
    if (item == nullptr) return;
    // Right and bottom images end at r's right and bottom edges.
    POINT p{right ? r.right - item->FrameWidth() : r.left, bottom ? r.bottom - item->FrameHeight() : r.top};
    PaintImageItem(bitmap, p, state, self, *item, kGlyphNormal);
  };
  paint(section.ImgTopLeft, false, false);
  paint(section.ImgTopRight, true, false);
  paint(section.ImgBottomLeft, false, true);
  paint(section.ImgBottomRight, true, true);
}

// The rectangle fits the bitmap with a non-negative origin.
bool Fits(const PixelBitmap& bitmap, const RECT& r) {
  // Unlike PaintSectionBackground, which cuts the rectangle, the control painters do nothing at
  // all when it overruns the bitmap.
  return r.left >= 0 && r.top >= 0 && r.right <= bitmap.Width() && r.bottom <= bitmap.Height() && !Empty(r);
}

// States past the section's count use its last state; a section with no states maps every state to
// 0.
int LimitState(const TsGeneralData& section, int state) { return std::clamp(state, 0, std::max(section.States - 1, 0)); }

}  // namespace

void PaintSectionBackground(int section_index, std::u16string_view section_name, const ParentBackground& g,
                            COLORREF custom_color, int hot_texture, int texture, TsSkinManager* manager,
                            PixelBitmap& bitmap, POINT offset, RECT r, int state) {
  if (manager == nullptr) manager = DefaultManager();
  const TsGeneralData* section = SectionAt(manager, section_index);
  if (section == nullptr || bitmap.Format() != PixelFormat::Bgra32) return;
  // Nothing is painted outside the bitmap.
  r = RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, bitmap.Width()),
           std::min<LONG>(r.bottom, bitmap.Height())};
  if (Empty(r)) return;
  state = LimitState(*section, state);
  const Layers l = FindLayers(*manager, section_index, section_name, *section, custom_color,
                              state >= 1 ? hot_texture : texture, state);
  const int t = l.transparency;
  const ParentBackground moved = Moved(g, offset);
  // There are four cases by transparency t. The layers alone are painted when t is 0 or less, or
  // when the parent has no colour to show. The parent alone is painted when t is 100 or more. The
  // layers are blended over the parent with weight t * 255 / 100 (40 gives 102) when the parent
  // has an image or the layers are more than a colour. Otherwise the two colours are mixed at t /
  // 100.
  if ((!g.Ready && g.FillColor == KeyColor) || t <= 0) {
    PaintLayers(bitmap, r, l, moved);
  } else if (t >= 100) {
    PutParent(bitmap, r, g, offset);
  } else if (g.Ready || l.image_percent + l.gradient_percent > 0) {
    PixelBitmap work = MakeBitmap32(r.right - r.left, r.bottom - r.top);
    PaintLayers(work, RECT{0, 0, work.Width(), work.Height()}, l, moved);
    PutParent(bitmap, r, g, offset);
    BlendBitmapRect(bitmap, work, std::min(255, t * 255 / 100), POINT{r.left, r.top},
                    RECT{0, 0, work.Width(), work.Height()});
  } else {
    FillRect32(bitmap, r, WeighColors(g.FillColor, l.color, t / 100.0));
  }
  // A masked pattern with whole tiles lies over the normal state, the parent between its cells.
  if (state == 0) {
    // The plain texture index wins over the hot one here.
    const TsMaskData* handed = MaskAt(manager, texture != -1 ? texture : hot_texture);
    if (handed != nullptr && handed->MaskRows > 0 && handed->FillMode == tkWholeTiles) {
      RECT area = r;
      PaintMaskedPattern(bitmap, area, moved, tkWholeTiles, *handed);
    }
  }
}

void PaintSectionItem(int section_index, std::u16string_view section_name, const ParentBackground& g,
                      int hot_texture, int texture, TsSkinManager* manager, PixelBitmap& bitmap, POINT offset, RECT r,
                      int state, int corner_flag) {
  if (manager == nullptr) manager = DefaultManager();
  const TsGeneralData* section = SectionAt(manager, section_index);
  if (section == nullptr) return;
  // KeyColor as the custom colour lets the section's own colours apply.
  PaintSectionBackground(section_index, section_name, g, KeyColor, hot_texture, texture, manager, bitmap, offset, r,
                         state);
  // Order matters: background first, then corner images, then the border mask over both.
  PaintCornerImages(*manager, *section, bitmap, r, state);
  if (const TsMaskData* border = MaskAt(manager, section->BorderMaskIndex)) {
    PaintBorderMask(bitmap, r, Moved(g, offset), *border, state, corner_flag);
  }
}

void PaintSectionToDC(int section_index, std::u16string_view section_name, const ParentBackground& g,
                      TsSkinManager* manager, HDC dc, RECT r, int state, int corner_flag) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Rectangles with a negative origin, empty ones, and ones larger than kLargestPaint in either
  // direction paint nothing.
  if (r.left < 0 || r.top < 0 || w < 1 || h < 1 || w > kLargestPaint || h > kLargestPaint || dc == nullptr) return;
  PixelBitmap work = MakeBitmap32(w, h);
  // The work bitmap is painted at its own origin while the parent is read from r's position, so
  // the result lines up when copied to r.
  PaintSectionItem(section_index, section_name, g, -1, -1, manager, work, POINT{r.left, r.top}, RECT{0, 0, w, h},
                   state, corner_flag);
  HDC source = CreateDCForBitmap(&work);
  if (source == nullptr) return;
  // The device context's state is saved around the copy and restored afterwards; the work context
  // is deleted last.
  int saved = SaveDC(dc);
  BitBlt(dc, r.left, r.top, w, h, source, 0, 0, SRCCOPY);
  RestoreDC(dc, saved);
  DeleteDC(source);
}

void PaintControlBackground(TsCommonData& data, const ParentBackground& g, int state, PixelBitmap& bitmap, POINT offset,
                            RECT r) {
  COLORREF custom = KeyColor;
  // The control's own colour, when it has one, replaces the section's look.
  if (data.CustomColor()) custom = data.OwnColor();
  if (const TsGeneralData* section = data.Section()) state = LimitState(*section, state);
  PaintSectionBackground(data.SectionIndex, data.SkinSection(), g, custom, data.HotTextureIndex, data.TextureIndex,
                         data.EffectiveManager(), bitmap, offset, r, state);
}

void PaintControlImage(TsCommonData& data, const ParentBackground& g, int state, int corner_flag, PixelBitmap& bitmap,
                       POINT offset, RECT r) {
  TsSkinManager* manager = data.EffectiveManager();
  const TsGeneralData* section = data.Section();
  if (manager == nullptr || section == nullptr || !Fits(bitmap, r)) return;
  state = LimitState(*section, state);
  PaintControlBackground(data, g, state, bitmap, offset, r);
  PaintCornerImages(*manager, *section, bitmap, r, state);
  const TsMaskData* border = data.BorderMask();
  bool border_painted = false;
  // Border masks flagged kFillHiddenInNormal are left out in state 0.
  if (border != nullptr && !(state == 0 && (border->FillMode & kFillHiddenInNormal) != 0)) {
    PaintBorderMask(bitmap, r, Moved(g, offset), *border, state, corner_flag);
    border_painted = true;
  }
  // Hue and saturation change only when a border was painted or the state is opaque, and they
  // apply to the whole bitmap, not only to r.
  if (!border_painted && section->Props[state >= 1 ? 1 : 0].Transparency != 0) return;
  if (data.HUEOffset() != 0) ChangeBitmapHue(&bitmap, data.HUEOffset());
  if (data.Saturation() != 0) ChangeBitmapSaturation(&bitmap, ReduceSaturationAmount(data.Saturation()));
}

void PaintControlImageFromParent(TsCommonData& data, TControl* parent, int state, int corner_flag, PixelBitmap& bitmap,
                                 POINT offset, RECT r) {
  TsSkinManager* manager = data.EffectiveManager();
  const TsGeneralData* section = data.Section();
  if (manager == nullptr || section == nullptr || !Fits(bitmap, r)) return;
  state = LimitState(*section, state);
  BackgroundInfo info;
  // The parent background is fetched through the control's data before anything is painted.
  data.RequestBackground(info, parent, nullptr, false);
  const ParentBackground g = ToParentBackground(info);
  PaintControlBackground(data, g, state, bitmap, offset, r);
  const TsMaskData* border = data.BorderMask();
  // Unlike PaintControlImage, the border comes before the corner images, so the corners lie over
  // it, and hue and saturation are left unchanged.
  if (border != nullptr && !(state == 0 && (border->FillMode & kFillHiddenInNormal) != 0)) {
    PaintBorderMask(bitmap, r, Moved(g, offset), *border, state, corner_flag);
  }
  PaintCornerImages(*manager, *section, bitmap, r, state);
}

}  // namespace wt
