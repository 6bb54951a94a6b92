#pragma once
// The in-memory model of a loaded skin: the global values, one record per options section, the
// image items, the large textures, the master bitmap and the indices of well-known entries.
// The skin manager owns one model; painting, the frame and the controls only read it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

class TsSkinManager;

// One colour step of a section background (painting meaning: the section painters).
struct GradientEntry {
  std::int32_t FromColor = 0;  // a negative number is stored as 0
  std::int32_t ToColor = 0;
  std::uint8_t Percent = 0;    // 0..100
  std::int32_t Mode = 0;
  std::int32_t Reserved = 0;   // not filled from the text
  friend bool operator==(const GradientEntry&, const GradientEntry&) = default;
};
using TsGradArray = std::vector<GradientEntry>;

// Text colour and the colours of a one-pixel outline on the left, top, right and bottom
// (-1: no outline on that side).
using FontColors = std::array<std::int32_t, 5>;
inline constexpr FontColors kDefaultFontColors = {0, -1, -1, -1, -1};

// The values of one state (0 normal, 1 hot) as painting uses them.
struct TsGenState {
  std::int32_t Color = 0;
  FontColors FontColor{};
  std::int32_t GradientPercent = 0;
  std::u16string GradientData;
  TsGradArray GradientArray;
  std::int32_t ImagePercent = 0;
  std::int32_t GlowColor = 0;
  std::uint8_t GlowSize = 0;
  std::int32_t Transparency = 0;
};
using TsProps = std::array<TsGenState, 2>;

// One options section. Every key is read through the section's "PARENTCLASS" chain; the hot
// fields are read only when States > 1 (otherwise they stay 0 or empty).
struct TsGeneralData {
  std::u16string ParentClass;
  std::u16string Name;
  std::int32_t States = 4;
  TsProps Props;
  bool GiveOwnFont = false;
  bool ReservedBoolean = false;
  bool ShowFocus = false;
  std::int32_t Glow = 0;
  std::int32_t GlowMargin = 0;
  std::int32_t BorderMaskIndex = -1;
  std::int32_t ImgTopLeft = -1;
  std::int32_t ImgTopRight = -1;
  std::int32_t ImgBottomLeft = -1;
  std::int32_t ImgBottomRight = -1;
  std::int32_t Color = 0xFFFFFF;
  std::int32_t Transparency = 0;
  std::int32_t GradientPercent = 0;
  std::u16string GradientData = u" ";
  TsGradArray GradientArray;
  std::int32_t ImagePercent = 0;
  FontColors FontColor = kDefaultFontColors;
  std::int32_t HotColor = 0;
  std::int32_t HotTransparency = 0;
  std::int32_t HotGradientPercent = 0;
  std::u16string HotGradientData;
  TsGradArray HotGradientArray;
  std::int32_t HotImagePercent = 0;
  FontColors HotFontColor{};
  bool FadingEnabled = false;
  std::int32_t FadingIterations = 5;
  std::int32_t HotGlowColor = 0;
  std::int32_t GlowColor = 0xFFFFFF;
  std::uint8_t HotGlowSize = 0;
  std::uint8_t GlowSize = 0;
};

// Fills Props from the section's normal fields and, with more than one state, its hot fields
// (otherwise the hot view repeats the normal one).
void FillStateView(TsGeneralData& section);

// Image item kinds as the options state them.
enum SkinItemKind : std::uint8_t {
  kItemBorderMask = 0,
  kItemTexture = 1,
  kItemImage = 2,
  // 3 and 4 occur only in "!" items (4: the glow images of title buttons)
};

// One image item: a rectangle of the master bitmap, or an image of its own.
//
//   SourceRect holding StateCount frames side by side, MaskRows 1:
//   +--------+--------+--------+
//   | frame0 | frame1 | frame2 |   upper half: the pictures
//   +--------+--------+--------+
//   | mask0  | mask1  | mask2  |   lower half: their masks
//   +--------+--------+--------+
struct TsMaskData {
  std::unique_ptr<PixelBitmap> Image;  // none for items cut from the master bitmap
  std::u16string Section;
  std::u16string Key;
  RECT SourceRect;
  std::int16_t StateCount = 0;
  std::int16_t MaskRows = 0;  // 0: frames fill the height; n: n+1 rows; -1: no height
  std::int16_t DefaultMargin = 0;
  std::int16_t FillMode = 0;
  std::uint8_t Kind = 0;
  TsSkinManager* Owner = nullptr;
  std::int16_t MarginLeft = 0;
  std::int16_t MarginTop = 0;
  std::int16_t MarginRight = 0;
  std::int16_t MarginBottom = 0;

  int Width() const { return SourceRect.right - SourceRect.left; }
  int Height() const { return SourceRect.bottom - SourceRect.top; }
  int FrameWidth() const;
  int FrameHeight() const;
  // The fixed borders the painters use: the margin when positive, else DefaultMargin when
  // positive, else the frame's width (left, right) or height (top, bottom).
  int EffectiveMarginLeft() const;
  int EffectiveMarginTop() const;
  int EffectiveMarginRight() const;
  int EffectiveMarginBottom() const;
};
using TsMaskArray = std::vector<TsMaskData>;

// A large JPEG texture kept whole.
struct TsPatternData {
  std::unique_ptr<PixelBitmap> Image;
  std::u16string Section;  // upper-cased
  std::u16string Key;      // upper-cased
};
using TsPatternArray = std::vector<TsPatternData>;

// The [GLOBALINFO] values that concern the frame and the skin as a whole.
class TsSkinData {
 public:
  std::u16string SkinFolder;  // ends in "/"; empty for packed and internal skins
  bool Active = false;
  double Version = 0;
  std::u16string Author;
  std::u16string Description;
  std::int32_t Shadow1Color = 0;
  std::int16_t Shadow1Offset = 0;
  std::int16_t Shadow1Blur = -1;
  std::int16_t Shadow1Transparency = 0;
  std::int16_t BorderWidth = 4;
  std::int16_t TitleHeight = 30;
  std::int16_t MaxHeight = 0;
  std::int16_t FormOffset = 4;
  std::int16_t AlignOffset = 0;
  std::int16_t CenterOffset = 0;
  std::int16_t BorderMode = 0;
  std::int32_t BorderColor = 0;
  std::int16_t ButtonSpacing = 0;
  std::int16_t ButtonVAlign = 0;
  std::int16_t ButtonRightMargin = 0;
  std::int16_t ButtonLeftMargin = 0;
  std::int16_t ButtonTopMargin = 0;
  std::int16_t KeepButtonHue = 0;
  std::int16_t CloseGlow = 0;
  std::int16_t CloseGlowMargin = 0;
  std::int16_t MaxGlow = 0;
  std::int16_t MaxGlowMargin = 0;
  std::int16_t MinGlow = 0;
  std::int16_t MinGlowMargin = 0;
};

// Indices of well-known sections and items, resolved after every load; -1 when not found.
struct CommonIndices {
  struct Tab {
    std::int16_t Section = -1;
    std::int16_t BorderMask = -1;
  };
  struct ScrollPart {
    std::int16_t Section = -1;
    std::int16_t BorderMask = -1;
    std::int16_t Glyph = -1;
    std::int16_t Pattern = -1;
    std::int16_t HotPattern = -1;
  };

  std::int16_t GlobalInfo = -1;
  std::int16_t CheckBoxChecked = -1;
  std::int16_t CheckBoxUnchecked = -1;
  std::int16_t CheckBoxGrayed = -1;
  std::int16_t RadioChecked = -1;
  std::int16_t RadioUnchecked = -1;
  std::int16_t RadioGrayed = -1;
  std::int16_t SmallBoxChecked = -1;
  std::int16_t SmallBoxUnchecked = -1;
  std::int16_t SmallBoxGrayed = -1;
  std::int16_t ExBorder = -1;
  std::int16_t ComboBtn = -1;
  std::int16_t ComboBtnBorder = -1;
  std::int16_t ComboBtnTexture = -1;
  std::int16_t ComboBtnHotTexture = -1;
  std::int16_t ComboGlyph = -1;
  std::array<Tab, 4> Tabs;                  // top, bottom, left, right
  std::array<ScrollPart, 4> ScrollButtons;  // top, bottom, left, right
  std::array<ScrollPart, 2> ScrollSliders;  // vertical, horizontal (no glyph for tracks)
  std::array<ScrollPart, 4> ScrollBars;     // 1H, 1V, 2H, 2V (Glyph unused)
};

// The tables of a loaded skin with their lookups (linear scans from index 0; -1: not found).
class SkinModel {
 public:
  TsSkinData SkinGlobals;
  std::vector<TsGeneralData> SkinSectionTable;
  TsMaskArray SkinMaskTable;
  TsPatternArray SkinPatternTable;
  std::unique_ptr<PixelBitmap> MasterBitmap;
  CommonIndices Indices;

  // Frees every image and empties the three tables and the master bitmap.
  void Clear();

  // The first section named exactly `name`.
  int GetSkinIndex(std::u16string_view name) const;
  // The first item of `section_name` and `key`; when there is none, the same search in the
  // section's parent (its "PARENTCLASS"), and so on up the chain (a cycle ends the search).
  int GetMaskIndex(int section_index, std::u16string_view section_name, std::u16string_view key) const;
  // As GetMaskIndex, counting only textures (Kind 1).
  int GetTextureIndex(int section_index, std::u16string_view section_name, std::u16string_view key) const;
  // The same search with inheritance in SkinPatternTable.
  int GetPatternIndex(int section_index, std::u16string_view section_name, std::u16string_view key) const;
  // The first item of that section and key, without inheritance.
  int FindMaskExact(std::u16string_view section_name, std::u16string_view key) const;

  // Fills Indices (see CommonIndices) and the per-section item indices.
  void ResolveCommonIndices();
  // BorderMaskIndex and the four corner images of every section but [GLOBALINFO].
  void ResolveSectionItemIndices();

 private:
  enum class Table { Masks, Textures, Patterns };
  int FindInherited(Table table, int section_index, std::u16string_view section_name,
                    std::u16string_view key) const;
  int FindDirect(Table table, std::u16string_view section_name, std::u16string_view key) const;
};

}  // namespace wt
