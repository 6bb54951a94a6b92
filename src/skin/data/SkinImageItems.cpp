/*
 * Parses the image values of a skin's options into TsMaskData items and fills the model's item
 * table, pattern table and master bitmap. ParseImageItem picks a notation by the value's first
 * character, or by a "#" or ".BMP" in it, and most notations finish in ApplyDefaultMargins. Items
 * left without an Image are cut from the master bitmap. LoadImages resets the table and master,
 * loads the master, then parses every options key and the [GLOBALINFO] keys of the common
 * sections. LoadJpegTextures does the same for JPEG names, splitting them by pixel count between
 * texture items and patterns.
 */
#include "skin/data/SkinImageItems.h"

#include <algorithm>

#include "skin/data/SkinError.h"
#include "skin/data/SkinOptions.h"
#include "skin/data/SkinStrings.h"

namespace wt {
namespace {

constexpr std::int64_t kLargeTexturePixels = 900000;

std::int16_t Narrow(std::int32_t v) { return static_cast<std::int16_t>(v); }

// Reads `count` characters from 1-based position `first` and converts them strictly, so a
// non-digit in a fixed field raises the conversion error.
std::int32_t At(std::u16string_view value, std::size_t first, std::size_t count) {
  return StrictInteger(CopyChars(value, first, count));
}

// In "@0010@0020@0030@0040@3@1" the fields at 2, 7, 12 and 17 give left 10, top 20, right 30 and
// bottom 40; the caret and tilde notations share this layout.
void ReadRect(std::u16string_view value, TsMaskData& item) {
  item.SourceRect.left = At(value, 2, 4);
  item.SourceRect.top = At(value, 7, 4);
  item.SourceRect.right = At(value, 12, 4);
  item.SourceRect.bottom = At(value, 17, 4);
}

void ParseAt(std::u16string_view value, TsMaskData& item) {
  ReadRect(value, item);
  item.StateCount = Narrow(At(value, 22, 1));
  item.MaskRows = Narrow(At(value, 24, 1));
  item.Kind = kItemImage;
}

void ParseCaret(std::u16string_view value, TsMaskData& item) {
  ReadRect(value, item);
  item.MarginLeft = Narrow(At(value, 22, 4));
  item.MarginTop = Narrow(At(value, 27, 4));
  item.MarginRight = Narrow(At(value, 32, 4));
  item.MarginBottom = Narrow(At(value, 37, 4));
  item.StateCount = Narrow(At(value, 42, 1));
  item.MaskRows = Narrow(At(value, 44, 1));
  item.FillMode = Narrow(At(value, 46, 1));
  item.DefaultMargin = Narrow(At(value, 48, 1));
  item.Kind = kItemBorderMask;
  ApplyDefaultMargins(item);
}

void ParseTilde(std::u16string_view value, TsMaskData& item) {
  ReadRect(value, item);
  item.FillMode = Narrow(At(value, 22, 2));
  // The mask-row digit is optional: a 24-character "~0000~0000~0100~0100~01" gives MaskRows 0,
  // while a trailing "~2" puts 2 at position 25.
  item.MaskRows = value.size() > 24 ? Narrow(At(value, 25, 1)) : 0;
  item.StateCount = 1;
  item.Kind = kItemTexture;
}

void SetWholeImage(TsMaskData& item) {
  item.SourceRect = RECT{0, 0, item.Image->Width(), item.Image->Height()};
}

bool ParseBang(std::u16string_view value, const SkinImageSource& source, TsMaskData& item) {
  auto fields = SplitWords(value, u"!");
  if (fields.empty()) return false;
  std::u16string_view file = fields[0];
  bool bitmap = Contains(file, u".BMP");
  if (!bitmap && !Contains(file, u".PNG")) return false;
  item.Image = LoadSkinImage(source, file, bitmap ? SkinImageType::Bitmap : SkinImageType::Png);
  if (!item.Image || item.Image->Width() == 0) return false;
  SetWholeImage(item);
  // Fields past the end read as 0, as does a field the lenient conversion cannot read as a number.
  auto field = [&](std::size_t n) -> std::int32_t {  // field n, 1-based, the file name being 1
    return n <= fields.size() ? LenientInteger(TrimView(fields[n - 1]), 0) : 0;
  };
  item.StateCount = Narrow(field(2));
  item.MaskRows = Narrow(field(3));
  // Kind is clamped to 0..4, so "!A.BMP!3!1!9" makes Kind 4.
  item.Kind = static_cast<std::uint8_t>(std::clamp(field(4), 0, 4));
  // Margins are read only when a fifth field exists; otherwise they stay 0 and ApplyDefaultMargins
  // derives them.
  if (fields.size() >= 5) {
    item.MarginLeft = Narrow(field(5));
    item.MarginTop = Narrow(field(6));
    item.MarginRight = Narrow(field(7));
    item.MarginBottom = Narrow(field(8));
  }
  item.FillMode = fields.size() >= 9 ? Narrow(field(9)) : 1;
  ApplyDefaultMargins(item);
  return true;
}

// "NAME (left,top,right,bottom) (states,maskrows,defaultmargin,fillmode)"
void ParseHash(std::u16string_view value, TsMaskData& item) {
  // Splitting on space and both parentheses leaves the name in words[0], "l,t,r,b" in words[1] and
  // "S,M,D,F" in words[2]; a missing word yields no numbers, so its fields fall to 0.
  auto words = SplitWords(value, u" ()");
  auto numbers = [&](std::size_t word) {
    return word < words.size() ? SplitWords(words[word], u",") : std::vector<std::u16string_view>{};
  };
  auto rect = numbers(1);
  auto lenient = [](const std::vector<std::u16string_view>& v, std::size_t i) {
    return i < v.size() ? LenientInteger(v[i], 0) : 0;
  };
  item.SourceRect = RECT{lenient(rect, 0), lenient(rect, 1), lenient(rect, 2), lenient(rect, 3)};
  auto states = numbers(2);
  // "#BTN (0,0,60,20) (3,1)" gives rect 0,0,60,20, StateCount 3, MaskRows 1, DefaultMargin 0 and
  // FillMode 1; the lower bounds of 1 state and 0 mask rows keep both margin divisors nonzero.
  item.StateCount = Narrow(std::max(lenient(states, 0), 1));
  item.MaskRows = Narrow(std::max(lenient(states, 1), 0));
  item.DefaultMargin = states.size() > 2 ? Narrow(std::max(StrictInteger(states[2]), 0)) : 0;
  item.FillMode = states.size() > 3 ? Narrow(StrictInteger(states[3])) : 1;
  // No Image is set, so the item refers to the master bitmap.
  item.Kind = kItemBorderMask;
  ApplyDefaultMargins(item);
}

bool ParseBareBitmap(std::u16string_view value, const SkinImageSource& source, TsMaskData& item) {
  item.Image = LoadSkinImage(source, value, SkinImageType::Bitmap);
  if (!item.Image || item.Image->Width() == 0) return false;
  SetWholeImage(item);
  // A bare bitmap name always gives a three-state, one-mask-row border mask covering the whole
  // file.
  item.StateCount = 3;
  item.MaskRows = 1;
  item.Kind = kItemBorderMask;
  ApplyDefaultMargins(item);
  return true;
}

bool IsHashValue(std::u16string_view value) { return Contains(value, u"#") && value != u"#"; }

void LoadMasterBitmap(SkinModel& model, const SkinOptions& options, const SkinImageSource& source) {
  // The master is always replaced by an empty bitmap first, so a skin without MASTERBITMAP, or
  // with one that does not load, keeps an empty but non-null master.
  model.MasterBitmap = std::make_unique<PixelBitmap>();
  std::u16string name = options.ReadString(u"GLOBALINFO", u"MASTERBITMAP", u"");
  if (name.empty()) return;
  if (auto image = LoadSkinImage(source, name, SkinImageType::Bitmap)) model.MasterBitmap = std::move(image);
}

bool IsJpegName(std::u16string_view upper) { return Contains(upper, u".JPG") || Contains(upper, u".JPEG"); }

const std::u16string* FindGlobalInfo(const SkinOptions& options) {
  for (const auto& s : options.Sections()) {
    if (UpperCase(s) == u"GLOBALINFO") return &s;
  }
  return nullptr;
}

void AddJpeg(SkinModel& model, std::unique_ptr<PixelBitmap> image, std::u16string_view section,
             std::u16string_view key, TsSkinManager* owner) {
  if (!image || image->Width() == 0) return;
  // The 64-bit product keeps width times height from overflowing: 800 x 600 = 480000 pixels
  // becomes a texture item, 1200 x 800 = 960000 goes to the pattern table.
  std::int64_t pixels = std::int64_t{image->Width()} * image->Height();
  if (pixels < kLargeTexturePixels) {
    TsMaskData item;
    item.Image = std::move(image);
    SetWholeImage(item);
    item.Section = UpperCase(section);
    item.Key = UpperCase(key);
    item.Kind = kItemTexture;
    item.StateCount = 1;
    item.Owner = owner;
    model.SkinMaskTable.push_back(std::move(item));
  } else {
    model.SkinPatternTable.push_back({std::move(image), UpperCase(section), UpperCase(key)});
  }
}

}  // namespace

void ApplyDefaultMargins(TsMaskData& item) {
  if (item.MarginLeft != 0 || item.MarginTop != 0 || item.MarginRight != 0 || item.MarginBottom != 0) return;
  if (item.DefaultMargin != 0) {
    item.MarginLeft = item.MarginTop = item.MarginRight = item.MarginBottom = item.DefaultMargin;
    return;
  }
  // Width 90, Height 60, StateCount 3 and MaskRows 1 give across 9 and down 6, so left and right
  // become 10 and top and bottom 10; StateCount 0 or MaskRows -1 make a divisor 0 and raise the
  // division error.
  int across = 3 * item.StateCount;
  int down = 3 * (item.MaskRows + 1);
  if (across == 0 || down == 0) throw EDivByZero();
  item.MarginLeft = item.MarginRight = Narrow(item.Width() / across);
  item.MarginTop = item.MarginBottom = Narrow(item.Height() / down);
}

bool ParseImageItem(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                    const SkinImageSource& source, TsMaskData& item) {
  if (value.empty()) return false;
  // Resetting the item first keeps fields of an earlier parse out of this one.
  item = TsMaskData{};
  item.Section = std::u16string(section);
  item.Key = std::u16string(key);
  // The four prefixed notations keep section and key in their given case; only the hash and
  // bare-bitmap forms below upper-case them.
  switch (value.front()) {
    case u'@': ParseAt(value, item); return true;
    case u'^': ParseCaret(value, item); return true;
    case u'~': ParseTilde(value, item); return true;
    case u'!': return ParseBang(value, source, item);
    default: break;
  }
  item.Section = UpperCase(section);
  item.Key = UpperCase(key);
  if (IsHashValue(value)) {
    ParseHash(value, item);
    return true;
  }
  if (Contains(UpperCase(value), u".BMP")) return ParseBareBitmap(value, source, item);
  return false;
}

void LoadImages(SkinModel& model, const SkinOptions* options, const SkinOptions* common_sections,
                const SkinImageSource& source, TsSkinManager* owner) {
  while (!model.SkinMaskTable.empty()) model.SkinMaskTable.pop_back();
  model.MasterBitmap.reset();
  if (options != nullptr) {
    LoadMasterBitmap(model, *options, source);
    for (const auto& section : options->Sections()) {
      for (const auto& key : options->Keys(section)) {
        // LoadMasterBitmap has already used this key; the comparison is exact-case.
        if (section == u"GLOBALINFO" && key == u"MASTERBITMAP") continue;
        std::u16string value = options->ReadString(section, key, u"");
        TsMaskData item;
        if (!ParseImageItem(section, key, value, source, item)) continue;
        item.Owner = owner;
        model.SkinMaskTable.push_back(std::move(item));
      }
    }
  }
  if (common_sections == nullptr) return;
  // Only the [GLOBALINFO] section of the common sections is read, found in any letter case.
  const std::u16string* global = FindGlobalInfo(*common_sections);
  if (global == nullptr) return;
  // Hash items index into the master bitmap, so they are added only when a non-empty master was
  // loaded.
  bool has_master = model.MasterBitmap && !model.MasterBitmap->Empty();
  for (const auto& key : common_sections->Keys(*global)) {
    std::u16string value = common_sections->ReadString(*global, key, u"-");
    TsMaskData item;
    item.Section = UpperCase(*global);
    item.Key = UpperCase(key);
    if (Contains(UpperCase(value), u".BMP")) {
      // Bitmaps named here are always files in the skin folder, even for a packed skin.
      item.Image = LoadSkinImageFile(source.folder, value, SkinImageType::Bitmap);
      if (!item.Image || item.Image->Width() == 0) continue;  // items without an image go again
      SetWholeImage(item);
      item.StateCount = 3;
      item.MaskRows = 1;
      ApplyDefaultMargins(item);
    } else if (IsHashValue(value) && has_master) {
      ParseHash(value, item);
    } else {
      continue;
    }
    item.Owner = owner;
    model.SkinMaskTable.push_back(std::move(item));
  }
}

void LoadJpegTextures(SkinModel& model, const SkinOptions* options, const SkinOptions* common_sections,
                      const SkinImageSource& source, TsSkinManager* owner) {
  while (!model.SkinPatternTable.empty()) model.SkinPatternTable.pop_back();
  if (options != nullptr) {
    for (const auto& section : options->Sections()) {
      for (const auto& key : options->Keys(section)) {
        // The name is upper-cased before loading; package lookup and folder resolution both
        // tolerate the changed case.
        std::u16string value = UpperCase(options->ReadString(section, key, u"-"));
        if (!IsJpegName(value)) continue;
        AddJpeg(model, LoadSkinImage(source, value, SkinImageType::Jpeg), section, key, owner);
      }
    }
  }
  if (common_sections == nullptr) return;
  for (const auto& section : common_sections->Sections()) {
    for (const auto& key : common_sections->Keys(section)) {
      std::u16string value = common_sections->ReadString(section, key, u"-");
      if (!IsJpegName(UpperCase(value))) continue;
      auto image = LoadSkinImageFile(source.folder, value, SkinImageType::Jpeg);
      if (!image || image->Width() == 0) continue;
      // JPEGs of the common sections always become patterns, whatever their size, and are read
      // from the skin folder.
      model.SkinPatternTable.push_back({std::move(image), UpperCase(section), UpperCase(key)});
    }
  }
}

}  // namespace wt
