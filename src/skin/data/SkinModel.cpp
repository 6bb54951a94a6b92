/*
 * Looks up a loaded skin's sections, masks, textures and patterns by section name and key, and
 * resolves the indices that painting code reuses. Lookups fall back along each section's
 * "PARENTCLASS" chain, so a section inherits items it does not define. After loading,
 * ResolveCommonIndices caches the indices of widely used sections and items, and
 * ResolveSectionItemIndices caches each section's border and corner masks. Mask geometry splits an
 * image into state frames and derives margins, and FillStateView packs a section's normal and hot
 * properties into an array.
 */
#include "skin/data/SkinModel.h"

#include <algorithm>

namespace wt {

// State frames lie side by side, so with a width of 120 and 3 states each frame is 40 wide.
int TsMaskData::FrameWidth() const {
  if (StateCount == 0) return 0;
  if (StateCount == 1) return Width();
  return Width() / StateCount;
}

// -1 means no frame height; 0 means one row. For n of 1 or more there are n+1 rows, so a height of
// 90 with MaskRows 2 gives 30.
int TsMaskData::FrameHeight() const {
  switch (MaskRows) {
    case -1: return 0;
    case 0: return Height();
    case 1: return Height() / 2;
    default: return Height() / (MaskRows + 1);
  }
}

namespace {
// A margin of 0 or less falls back to the default margin, then to the whole frame; MarginLeft 0,
// DefaultMargin 0 and a frame width of 40 give 40.
int EffectiveMargin(int margin, int default_margin, int frame_size) {
  if (margin > 0) return margin;
  if (default_margin > 0) return default_margin;
  return frame_size;
}
}  // namespace

int TsMaskData::EffectiveMarginLeft() const { return EffectiveMargin(MarginLeft, DefaultMargin, FrameWidth()); }
int TsMaskData::EffectiveMarginRight() const { return EffectiveMargin(MarginRight, DefaultMargin, FrameWidth()); }
int TsMaskData::EffectiveMarginTop() const { return EffectiveMargin(MarginTop, DefaultMargin, FrameHeight()); }
int TsMaskData::EffectiveMarginBottom() const { return EffectiveMargin(MarginBottom, DefaultMargin, FrameHeight()); }

void SkinModel::Clear() {
  while (!SkinMaskTable.empty()) SkinMaskTable.pop_back();
  while (!SkinPatternTable.empty()) SkinPatternTable.pop_back();
  SkinSectionTable.clear();
  MasterBitmap.reset();
}

// Uses an exact, case-sensitive comparison and returns the first match, or -1 when no section has
// that name.
int SkinModel::GetSkinIndex(std::u16string_view name) const {
  for (std::size_t i = 0; i < SkinSectionTable.size(); ++i) {
    if (SkinSectionTable[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

// Patterns have their own table. Textures are the mask-table entries of kind kItemTexture, and
// Masks accept any kind, so the result indexes whichever table was searched.
int SkinModel::FindDirect(Table table, std::u16string_view section_name, std::u16string_view key) const {
  if (table == Table::Patterns) {
    for (std::size_t i = 0; i < SkinPatternTable.size(); ++i) {
      const auto& p = SkinPatternTable[i];
      if (p.Section == section_name && p.Key == key) return static_cast<int>(i);
    }
    return -1;
  }
  for (std::size_t i = 0; i < SkinMaskTable.size(); ++i) {
    const auto& m = SkinMaskTable[i];
    if (table == Table::Textures && m.Kind != kItemTexture) continue;
    if (m.Section == section_name && m.Key == key) return static_cast<int>(i);
  }
  return -1;
}

// If section A has no such key and A's ParentClass is B, the search repeats in B and returns B's
// item index, or -1 once the chain ends.
int SkinModel::FindInherited(Table table, int section_index, std::u16string_view section_name,
                             std::u16string_view key) const {
  // Each step goes one section up the "PARENTCLASS" chain; a chain can visit every section at
  // most once before it must be a cycle, which ends the search.
  std::size_t steps_left = SkinSectionTable.size() + 1;
  std::u16string name(section_name);
  while (steps_left-- > 0) {
    if (section_index < 0 || name.empty()) return -1;
    int found = FindDirect(table, name, key);
    if (found >= 0) return found;
    // A stale or out-of-range index still allows the direct lookup by name but stops the climb to
    // a parent.
    if (static_cast<std::size_t>(section_index) >= SkinSectionTable.size()) return -1;
    const std::u16string& parent = SkinSectionTable[static_cast<std::size_t>(section_index)].ParentClass;
    // A section naming itself as parent ends the search here; longer cycles are ended by the step
    // count.
    if (parent.empty() || parent == name) return -1;
    section_index = GetSkinIndex(parent);
    name = parent;
  }
  return -1;
}

int SkinModel::GetMaskIndex(int section_index, std::u16string_view section_name, std::u16string_view key) const {
  return FindInherited(Table::Masks, section_index, section_name, key);
}

int SkinModel::GetTextureIndex(int section_index, std::u16string_view section_name, std::u16string_view key) const {
  if (SkinMaskTable.empty()) return -1;
  return FindInherited(Table::Textures, section_index, section_name, key);
}

int SkinModel::GetPatternIndex(int section_index, std::u16string_view section_name, std::u16string_view key) const {
  if (SkinPatternTable.empty()) return -1;
  return FindInherited(Table::Patterns, section_index, section_name, key);
}

// Unlike the Get*Index methods, this does not fall back to parent sections.
int SkinModel::FindMaskExact(std::u16string_view section_name, std::u16string_view key) const {
  if (section_name.empty()) return -1;
  return FindDirect(Table::Masks, section_name, key);
}

// Every section except GLOBALINFO gets its border and corner masks, inherited from parents, so the
// section table and mask table must already be loaded.
void SkinModel::ResolveSectionItemIndices() {
  for (std::size_t i = 0; i < SkinSectionTable.size(); ++i) {
    auto& s = SkinSectionTable[i];
    if (s.Name == u"GLOBALINFO") continue;
    int index = static_cast<int>(i);
    s.BorderMaskIndex = GetMaskIndex(index, s.Name, u"BORDERSMASK");
    s.ImgTopLeft = GetMaskIndex(index, s.Name, u"IMGTOPLEFT");
    s.ImgTopRight = GetMaskIndex(index, s.Name, u"IMGTOPRIGHT");
    s.ImgBottomLeft = GetMaskIndex(index, s.Name, u"IMGBTMLEFT");
    s.ImgBottomRight = GetMaskIndex(index, s.Name, u"IMGBTMRIGHT");
  }
}

void SkinModel::ResolveCommonIndices() {
  auto narrow = [](int v) { return static_cast<std::int16_t>(v); };
  CommonIndices& c = Indices;
  // Resetting first keeps indices from a previously loaded skin out of the new one; missing items
  // stay -1 after narrowing to 16 bits.
  c = CommonIndices{};
  c.GlobalInfo = narrow(GetSkinIndex(u"GLOBALINFO"));
  auto global = [&](std::u16string_view key) { return narrow(GetMaskIndex(c.GlobalInfo, u"GLOBALINFO", key)); };
  c.CheckBoxChecked = global(u"BOXCHECKED");
  c.CheckBoxUnchecked = global(u"BOXUNCHECKED");
  c.CheckBoxGrayed = global(u"BOXGRAYED");
  c.RadioChecked = global(u"RADIOCHECKED");
  c.RadioUnchecked = global(u"RADIOUNCHECKED");
  c.RadioGrayed = global(u"RADIOGRAYED");
  c.SmallBoxChecked = global(u"SMALLCHECKED");
  c.SmallBoxUnchecked = global(u"SMALLUNCHECKED");
  c.SmallBoxGrayed = global(u"SMALLGRAYED");
  c.ExBorder = global(u"EXBORDER");

  c.ComboBtn = narrow(GetSkinIndex(u"COMBOBTN"));
  // The combo button's border must be defined in COMBOBTN itself, while its textures may be
  // inherited.
  c.ComboBtnBorder = narrow(FindMaskExact(u"COMBOBTN", u"BORDERSMASK"));
  c.ComboBtnTexture = narrow(GetTextureIndex(c.ComboBtn, u"COMBOBTN", u"PATTERN"));
  c.ComboBtnHotTexture = narrow(GetTextureIndex(c.ComboBtn, u"COMBOBTN", u"HOTPATTERN"));
  c.ComboGlyph = narrow(FindMaskExact(u"COMBOBOX", u"GLYPHMASK"));

  const char16_t* tabs[] = {u"TABTOP", u"TABBOTTOM", u"TABLEFT", u"TABRIGHT"};
  for (std::size_t i = 0; i < 4; ++i) {
    c.Tabs[i].Section = narrow(GetSkinIndex(tabs[i]));
    c.Tabs[i].BorderMask = narrow(GetMaskIndex(c.Tabs[i].Section, tabs[i], u"BORDERSMASK"));
  }
  // Only scroll buttons and sliders look up a glyph; scroll bars keep the reset Glyph value.
  auto fill = [&](CommonIndices::ScrollPart& part, std::u16string_view name, bool glyph) {
    part.Section = narrow(GetSkinIndex(name));
    part.BorderMask = narrow(GetMaskIndex(part.Section, name, u"BORDERSMASK"));
    if (glyph) part.Glyph = narrow(GetMaskIndex(part.Section, name, u"GLYPHMASK"));
    part.Pattern = narrow(GetMaskIndex(part.Section, name, u"PATTERN"));
    part.HotPattern = narrow(GetMaskIndex(part.Section, name, u"HOTPATTERN"));
  };
  const char16_t* buttons[] = {u"SCROLLBTNTOP", u"SCROLLBTNBOTTOM", u"SCROLLBTNLEFT", u"SCROLLBTNRIGHT"};
  for (std::size_t i = 0; i < 4; ++i) fill(c.ScrollButtons[i], buttons[i], true);
  const char16_t* sliders[] = {u"SCROLLSLIDERV", u"SCROLLSLIDERH"};
  for (std::size_t i = 0; i < 2; ++i) fill(c.ScrollSliders[i], sliders[i], true);
  const char16_t* bars[] = {u"SCROLLBAR1H", u"SCROLLBAR1V", u"SCROLLBAR2H", u"SCROLLBAR2V"};
  for (std::size_t i = 0; i < 4; ++i) fill(c.ScrollBars[i], bars[i], false);

  ResolveSectionItemIndices();
}

// Props[0] holds the normal state and Props[1] the hot state; a single-state section copies the
// normal state, so index 1 can always be read.
void FillStateView(TsGeneralData& d) {
  d.Props[0] = {d.Color, d.FontColor, d.GradientPercent, d.GradientData, d.GradientArray,
                d.ImagePercent, d.GlowColor, d.GlowSize, d.Transparency};
  if (d.States > 1) {
    d.Props[1] = {d.HotColor, d.HotFontColor, d.HotGradientPercent, d.HotGradientData, d.HotGradientArray,
                  d.HotImagePercent, d.HotGlowColor, d.HotGlowSize, d.HotTransparency};
  } else {
    d.Props[1] = d.Props[0];
  }
}

}  // namespace wt
