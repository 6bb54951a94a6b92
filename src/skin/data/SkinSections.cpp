/*
 * Turns a parsed skin options file into model records. LoadGlobals fills the global values from
 * the fixed global section, reading some keys leniently and some strictly. ReadSection builds one
 * record per section through inherited lookups, parses its gradient texts, and mirrors the flat
 * per-state fields into the two entries of `Props`. LoadSections rebuilds the whole section table
 * from every section the options hold.
 */
#include "skin/data/SkinSections.h"

#include "skin/data/GradientData.h"
#include "skin/data/SkinOptions.h"
#include "skin/data/SkinStrings.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

constexpr std::u16string_view kGlobal = u"GLOBALINFO";

std::int32_t Resolve(std::int32_t color) {
  return static_cast<std::int32_t>(ResolveColor(static_cast<COLORREF>(color)));
}

FontColors ReadFontColors(const SkinOptions& o, std::u16string_view s, const char16_t* const keys[5]) {
  FontColors colors{};
  // The colour key defaults to 0 and the four offset keys default to -1. So a section with no font
  // keys gets {0, -1, -1, -1, -1}.
  for (std::size_t i = 0; i < 5; ++i) colors[i] = o.ReadIntegerInherited(s, keys[i], i == 0 ? 0 : -1);
  return colors;
}

}  // namespace

void LoadGlobals(const SkinOptions& o, TsSkinData& g) {
  // Both helpers narrow the 32-bit result to 16 bits. The lenient one goes through ReadInteger and
  // the strict one through ReadIntegerStrict; only that call differs between them.
  auto lenient16 = [&](std::u16string_view key, std::int16_t fallback) {
    return static_cast<std::int16_t>(o.ReadInteger(kGlobal, key, fallback));
  };
  auto strict16 = [&](std::u16string_view key, std::int16_t fallback) {
    return static_cast<std::int16_t>(o.ReadIntegerStrict(kGlobal, key, fallback));
  };
  // A missing or non-numeric version becomes 0.0. For example "1.5" gives 1.5 and "abc" gives 0.0.
  g.Version = ParseSkinDecimal(o.ReadString(kGlobal, u"VERSION", u"")).value_or(0.0);
  g.Author = o.ReadString(kGlobal, u"AUTHOR", u"");
  g.Description = o.ReadString(kGlobal, u"DESCRIPTION", u"");
  g.Shadow1Color = o.ReadInteger(kGlobal, u"SHADOW1COLOR", 0);
  g.Shadow1Offset = strict16(u"SHADOW1OFFSET", 0);
  g.Shadow1Blur = strict16(u"SHADOW1BLUR", -1);
  g.Shadow1Transparency = strict16(u"SHADOW1TRANSPARENCY", 0);
  g.BorderWidth = lenient16(u"BORDERWIDTH", 4);
  g.TitleHeight = lenient16(u"TITLEHEIGHT", 30);
  g.MaxHeight = lenient16(u"MAXHEIGHT", 0);
  // A MAXHEIGHT of 0, whether absent or written as 0, follows the title height. With
  // TITLEHEIGHT=22 and no MAXHEIGHT, both end up 22.
  if (g.MaxHeight == 0) g.MaxHeight = g.TitleHeight;
  g.FormOffset = lenient16(u"FORMOFFSET", kDefaultFormOffset);
  g.AlignOffset = lenient16(u"ALIGNOFFSET", 0);
  g.CenterOffset = lenient16(u"CENTEROFFSET", 0);
  g.BorderMode = lenient16(u"BORDERMODE", 0);
  g.BorderColor = o.ReadInteger(kGlobal, u"BORDERCOLOR", 0);
  g.ButtonSpacing = lenient16(u"BISPACE", 0);
  g.ButtonVAlign = lenient16(u"BIVALIGN", 0);
  g.ButtonRightMargin = lenient16(u"BIRIGHT", 0);
  g.ButtonLeftMargin = lenient16(u"BILEFT", 0);
  g.ButtonTopMargin = lenient16(u"BITOP", 0);
  g.KeepButtonHue = lenient16(u"BIKEEPHUE", 0);
  g.CloseGlow = strict16(u"BICONCLOSEGLOW", 0);
  g.CloseGlowMargin = strict16(u"BICONCLOSEGLOWMARGIN", 0);
  g.MaxGlow = strict16(u"BICONMAXGLOW", 0);
  g.MaxGlowMargin = strict16(u"BICONMAXGLOWMARGIN", 0);
  g.MinGlow = strict16(u"BICONMINGLOW", 0);
  g.MinGlowMargin = strict16(u"BICONMINGLOWMARGIN", 0);
}

TsGeneralData ReadSection(const SkinOptions& o, std::u16string_view name) {
  static const char16_t* const kFontKeys[5] = {u"FONTCOLOR", u"TCLEFT", u"TCTOP", u"TCRIGHT", u"TCBOTTOM"};
  static const char16_t* const kHotFontKeys[5] = {u"HOTFONTCOLOR", u"HOTTCLEFT", u"HOTTCTOP", u"HOTTCRIGHT",
                                                 u"HOTTCBOTTOM"};
  TsGeneralData d;
  d.Name = std::u16string(name);
  // The parent name is read on its own, without inheritance. The inherited reads below use it to
  // walk up to parent sections.
  d.ParentClass = o.ReadString(name, u"PARENTCLASS", u"");
  auto integer = [&](std::u16string_view key, std::int32_t fallback) {
    return o.ReadIntegerInherited(name, key, fallback);
  };
  d.GiveOwnFont = o.ReadBoolInherited(name, u"GIVEOWNFONT");
  d.ReservedBoolean = o.ReadBoolInherited(name, u"RESERVEDBOOLEAN");
  d.ShowFocus = o.ReadBoolInherited(name, u"SHOWFOCUS");
  d.Glow = integer(u"GLOW", 0);
  d.GlowMargin = integer(u"GLOWMARGIN", 0);
  // The normal and glow colours pass through ResolveColor before they are stored. The default
  // 0xFFFFFF applies when no section in the chain defines the key.
  d.Color = Resolve(integer(u"COLOR", 0xFFFFFF));
  d.Transparency = integer(u"TRANSPARENCY", 0);
  d.GradientPercent = integer(u"GRADIENTPERCENT", 0);
  d.GradientData = o.ReadStringInherited(name, u"GRADIENTDATA", u" ");
  d.ImagePercent = integer(u"IMAGEPERCENT", 0);
  d.FontColor = ReadFontColors(o, name, kFontKeys);
  d.FadingEnabled = o.ReadBoolInherited(name, u"FADINGENABLED");
  d.FadingIterations = integer(u"FADINGITERATIONS", 5);
  d.GlowColor = Resolve(integer(u"GCOL", 0xFFFFFF));
  d.GlowSize = static_cast<std::uint8_t>(integer(u"GSIZE", 0));
  d.States = integer(u"STATES", 4);

  // Parsing needs GradientData and GradientPercent to be read first. It fills GradientArray from
  // the text.
  ParseGradientData(d.GradientData, d.GradientArray, d.GradientPercent);
  // The hot keys are read only for a section with more than one state. With STATES=1 every Hot*
  // field keeps its default-constructed value.
  if (d.States > 1) {
    d.HotColor = integer(u"HOTCOLOR", 0xFFFFFF);
    d.HotTransparency = integer(u"HOTTRANSPARENCY", 0);
    d.HotGradientPercent = integer(u"HOTGRADIENTPERCENT", 0);
    d.HotGradientData = o.ReadStringInherited(name, u"HOTGRADIENTDATA", u"");
    d.HotImagePercent = integer(u"HOTIMAGEPERCENT", 0);
    d.HotFontColor = ReadFontColors(o, name, kHotFontKeys);
    d.HotGlowColor = Resolve(integer(u"HGCOL", 0xFFFFFF));
    d.HotGlowSize = static_cast<std::uint8_t>(integer(u"HGSIZE", 0));
    ParseGradientData(d.HotGradientData, d.HotGradientArray, d.HotGradientPercent);
  }

  // Props[0] copies the normal-state fields just read. Painting code can then index states
  // uniformly instead of using the named fields.
  TsGenState& normal = d.Props[0];
  normal.Color = d.Color;
  normal.FontColor = d.FontColor;
  normal.GradientPercent = d.GradientPercent;
  normal.GradientData = d.GradientData;
  normal.GradientArray = d.GradientArray;
  normal.ImagePercent = d.ImagePercent;
  normal.GlowColor = d.GlowColor;
  normal.GlowSize = d.GlowSize;
  normal.Transparency = d.Transparency;
  if (d.States > 1) {
    TsGenState& hot = d.Props[1];
    hot.Color = d.HotColor;
    hot.FontColor = d.HotFontColor;
    hot.GradientPercent = d.HotGradientPercent;
    hot.GradientData = d.HotGradientData;
    hot.GradientArray = d.HotGradientArray;
    hot.ImagePercent = d.HotImagePercent;
    hot.GlowColor = d.HotGlowColor;
    hot.GlowSize = d.HotGlowSize;
    hot.Transparency = d.HotTransparency;
  } else {
    // For a single-state section the hot entry duplicates the normal one. Props[1] is therefore
    // always filled, whatever the state count.
    d.Props[1] = d.Props[0];
  }
  return d;
}

void LoadSections(const SkinOptions& options, SkinModel& model) {
  // The table is cleared first, so repeated loads never accumulate records. Records follow the
  // order of Sections().
  model.SkinSectionTable.clear();
  model.SkinSectionTable.reserve(options.Sections().size());
  for (const auto& name : options.Sections()) model.SkinSectionTable.push_back(ReadSection(options, name));
}

}  // namespace wt
