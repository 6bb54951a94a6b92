/*
 * Appends the application's extra sections to a skin model. MergeCommonSections walks the text's
 * sections, skips those the model already has, finds each one's parent record and builds the new
 * record with MergedSection. MergedSection reads every field through FieldSource, which takes the
 * text's value when the key is present, otherwise the parent's field, otherwise a default. It then
 * parses the gradient texts and fills the state view.
 */
#include "skin/data/CommonSections.h"

#include <optional>

#include "skin/data/GradientData.h"
#include "skin/data/SkinOptions.h"
#include "skin/data/SkinStrings.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

// Passes the stored colour through ResolveColor and back to the signed form the records keep.
std::int32_t Resolve(std::int32_t color) {
  return static_cast<std::int32_t>(ResolveColor(static_cast<COLORREF>(color)));
}

// Chooses each field from the text, the parent record or the default, in this order.
class FieldSource {
 public:
  FieldSource(const SkinOptions& text, std::u16string_view section, const TsGeneralData* parent)
      : text_(text), section_(section), parent_(parent) {}

  template <class T>
  T Integer(std::u16string_view key, T TsGeneralData::*field, T fallback) const {
    // Presence of the key decides, not its value: a key set in the text to the default still
    // overrides the parent.
    if (text_.HasKey(section_, key)) return static_cast<T>(text_.ReadInteger(section_, key, fallback));
    return parent_ != nullptr ? parent_->*field : fallback;
  }
  bool Bool(std::u16string_view key, bool TsGeneralData::*field) const {
    if (text_.HasKey(section_, key)) return text_.ReadBool(section_, key, false);
    // Without a parent, an absent boolean is false.
    return parent_ != nullptr && parent_->*field;
  }
  std::u16string Text(std::u16string_view key, std::u16string TsGeneralData::*field,
                      std::u16string_view fallback) const {
    if (text_.HasKey(section_, key)) return text_.ReadString(section_, key, fallback);
    return parent_ != nullptr ? parent_->*field : std::u16string(fallback);
  }
  // Each of the five colours is chosen on its own, so a section may set FONTCOLOR and inherit the
  // four TC values.
  FontColors Colors(const char16_t* const keys[5], FontColors TsGeneralData::*field, FontColors fallback) const {
    FontColors out{};
    for (std::size_t i = 0; i < 5; ++i) {
      if (text_.HasKey(section_, keys[i])) {
        out[i] = text_.ReadInteger(section_, keys[i], fallback[i]);
      } else {
        out[i] = parent_ != nullptr ? (parent_->*field)[i] : fallback[i];
      }
    }
    return out;
  }

 private:
  const SkinOptions& text_;
  std::u16string_view section_;
  const TsGeneralData* parent_;
};

TsGeneralData MergedSection(const SkinOptions& text, const std::u16string& name, const TsGeneralData* parent,
                            std::u16string parent_name) {
  static const char16_t* const kFontKeys[5] = {u"FONTCOLOR", u"TCLEFT", u"TCTOP", u"TCRIGHT", u"TCBOTTOM"};
  static const char16_t* const kHotFontKeys[5] = {u"HOTFONTCOLOR", u"HOTTCLEFT", u"HOTTCTOP", u"HOTTCRIGHT",
                                                 u"HOTTCBOTTOM"};
  using G = TsGeneralData;
  FieldSource f(text, name, parent);
  G d;
  d.Name = name;
  d.ParentClass = std::move(parent_name);
  // A missing STATES is inherited; with no parent it is 4, which enables the hot fields below.
  d.States = f.Integer(u"STATES", &G::States, 4);
  d.GiveOwnFont = f.Bool(u"GIVEOWNFONT", &G::GiveOwnFont);
  d.ReservedBoolean = f.Bool(u"RESERVEDBOOLEAN", &G::ReservedBoolean);
  d.ShowFocus = f.Bool(u"SHOWFOCUS", &G::ShowFocus);
  d.Glow = f.Integer(u"GLOW", &G::Glow, 0);
  d.GlowMargin = f.Integer(u"GLOWMARGIN", &G::GlowMargin, 0);
  d.Color = Resolve(f.Integer(u"COLOR", &G::Color, 0xFFFFFF));
  d.Transparency = f.Integer(u"TRANSPARENCY", &G::Transparency, 0);
  d.GradientPercent = f.Integer(u"GRADIENTPERCENT", &G::GradientPercent, 0);
  // The default " " is one character, which ParseGradientData treats as no gradient, so it sets
  // GradientPercent to 0.
  d.GradientData = f.Text(u"GRADIENTDATA", &G::GradientData, u" ");
  d.ImagePercent = f.Integer(u"IMAGEPERCENT", &G::ImagePercent, 0);
  d.FontColor = f.Colors(kFontKeys, &G::FontColor, kDefaultFontColors);
  d.FadingEnabled = f.Bool(u"FADINGENABLED", &G::FadingEnabled);
  d.FadingIterations = f.Integer(u"FADINGITERATIONS", &G::FadingIterations, 5);
  d.GlowColor = Resolve(f.Integer(u"GCOL", &G::GlowColor, 0xFFFFFF));
  d.GlowSize = f.Integer<std::uint8_t>(u"GSIZE", &G::GlowSize, 0);
  ParseGradientData(d.GradientData, d.GradientArray, d.GradientPercent);
  // With one state the hot fields are not read and keep TsGeneralData's own initial values.
  if (d.States > 1) {
    d.HotColor = f.Integer(u"HOTCOLOR", &G::HotColor, 0xFFFFFF);
    d.HotTransparency = f.Integer(u"HOTTRANSPARENCY", &G::HotTransparency, 0);
    d.HotGradientPercent = f.Integer(u"HOTGRADIENTPERCENT", &G::HotGradientPercent, 0);
    d.HotGradientData = f.Text(u"HOTGRADIENTDATA", &G::HotGradientData, u"");
    d.HotImagePercent = f.Integer(u"HOTIMAGEPERCENT", &G::HotImagePercent, 0);
    d.HotFontColor = f.Colors(kHotFontKeys, &G::HotFontColor, kDefaultFontColors);
    d.HotGlowColor = Resolve(f.Integer(u"HGCOL", &G::HotGlowColor, 0xFFFFFF));
    d.HotGlowSize = f.Integer<std::uint8_t>(u"HGSIZE", &G::HotGlowSize, 0);
    ParseGradientData(d.HotGradientData, d.HotGradientArray, d.HotGradientPercent);
  }
  FillStateView(d);
  return d;
}

}  // namespace

// Comment lines keep their blanks; other lines lose every U+0020, so "COLOR = 255" becomes
// "COLOR=255", while tabs stay.
std::u16string NormalizeCommonSectionsLine(std::u16string_view line) {
  std::u16string out(line);
  if (!out.empty() && out.front() == u';') return out;
  std::erase(out, u' ');
  return out;
}

void MergeCommonSections(const SkinOptions& text, SkinModel& model) {
  for (const auto& name : text.Sections()) {
    // A section the skin already has is never overwritten by the application's version.
    if (model.GetSkinIndex(name) >= 0) continue;
    // "-1" is the default when PARENTCLASS is absent; upper-casing both sides makes the parent
    // lookup case-insensitive.
    std::u16string parent_name = UpperCase(text.ReadString(name, u"PARENTCLASS", u"-1"));
    const TsGeneralData* parent = nullptr;
    // Sections appended earlier in this loop are already in the table, so a later section may name
    // one as its parent.
    for (const auto& s : model.SkinSectionTable) {
      if (UpperCase(s.Name) == parent_name) {
        parent = &s;
        break;
      }
    }
    if (parent_name == u"-1") parent_name.clear();
    // Copy before appending: the new record may move the table.
    std::optional<TsGeneralData> parent_copy;
    if (parent != nullptr) parent_copy = *parent;
    model.SkinSectionTable.push_back(
        MergedSection(text, name, parent_copy ? &*parent_copy : nullptr, std::move(parent_name)));
  }
}

}  // namespace wt
