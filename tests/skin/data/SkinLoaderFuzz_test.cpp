// Seeded random options texts through the whole loader: every outcome is a model or one of the
// loader's errors (conversion, division), never a crash or a hang.

#include <gtest/gtest.h>

#include <random>

#include "framework/Exceptions.h"
#include "skin/data/SkinError.h"
#include "skin/data/SkinFixtures.h"

namespace wt {
namespace {

// The pools mix valid markers with truncated, negative, non-numeric, overflowing and empty values,
// and the keys include ones the loader treats specially.
TEST(SkinLoaderFuzzTest, RandomOptionsNeverCrash) {
  const std::u16string keys[] = {u"PARENTCLASS", u"COLOR", u"STATES", u"BORDERSMASK", u"GRADIENTDATA",
                                 u"HOTGRADIENTDATA", u"MASTERBITMAP", u"PATTERN", u"VERSION", u"SHADOW1BLUR",
                                 u"BIKEEPHUE", u"BICONCLOSE", u"X"};
  const std::u16string values[] = {
      u"@0128@0074@0173@0089@3@0", u"@0128@00", u"@-001@0000@9999@9999@9@9", u"^0000^0000^0010^0010^0000^0000^0000^0000^0^0^1^0",
      u"^0154^0037^0163^0046^0003^0003^0003^0003^1^0^1^1", u"~0619~0045~0625~0048~00~0", u"~", u"!M.BMP!0!-1!9",
      u"!G.PNG!1!0!4!0000!0000!0000!0000!0", u"!G.PNG", u"#", u"x# (1,2,3,4) (0,-1,2,3)", u"x# (,,,) (a)", u"M.BMP",
      u"T.JPG", u"1;2;3;4;5;6", u"1;x;3;4;5", u"N/A", u"-1", u"?", u"A", u"B", u"7.00", u"99999999999", u"",
      u"0x10", u"$FF", u"2", u"1"};
  const std::u16string sections[] = {u"GLOBALINFO", u"A", u"B", u"C"};
  std::vector<PackageMember> images = {{u"M.BMP", test::BmpBytes(test::Solid24(12, 8, 0x112233))},
                                       {u"G.PNG", test::PngBytes(test::Solid32(6, 4, 0x80FFFFFF))},
                                       {u"T.JPG", test::JpegBytes(4, 4, 10)}};
  // A fixed seed makes every run build the same 800 texts, so a failure can be reproduced.
  std::mt19937 rng(424242);
  int loaded = 0;
  for (int round = 0; round < 800; ++round) {
    std::u16string text;
    int lines = 1 + static_cast<int>(rng() % 14);
    for (int i = 0; i < lines; ++i) {
      // About one line in four opens a section; the rest set a random key to a random value.
      if (rng() % 4 == 0) {
        text += u"[" + sections[rng() % std::size(sections)] + u"]\n";
      } else {
        text += keys[rng() % std::size(keys)] + u"=" + values[rng() % std::size(values)] + u"\n";
      }
    }
    SkinModel model;
    try {
      // The two further integer arguments are drawn from -200..199 and -150..149.
      test::LoadPacked(model, text, images, {}, static_cast<int>(rng() % 400) - 200,
                       static_cast<int>(rng() % 300) - 150);
      ++loaded;
      // Index lookups over every loaded section must also complete without a crash.
      for (const auto& section : model.SkinSectionTable) {
        int index = model.GetSkinIndex(section.Name);
        model.GetMaskIndex(index, section.Name, u"BORDERSMASK");
      }
    } catch (const EConvertError&) {
    } catch (const EDivByZero&) {
    }
  }
  // Requiring more than 100 successful loads keeps the pools from making almost every text fail,
  // which would leave the lookups untested.
  EXPECT_GT(loaded, 100);
}

}  // namespace
}  // namespace wt
