// The skin loader's fuzz targets over a short seeded corpus: well-formed packages and options
// texts, and mutants of them (bytes flipped, cut, repeated; counts and sizes set to edge values).

#include <gtest/gtest.h>

#include <random>

#include "skin/data/PackageBytes.h"
#include "skin/data/SkinFixtures.h"
#include "skin/data/SkinFuzzTargets.h"

namespace wt {
namespace {

using Bytes = std::vector<std::uint8_t>;

const char16_t kOptionsText[] =
    u"[GLOBALINFO]\nVERSION=7.00\nMASTERBITMAP=MASTER.BMP\nSHADOW1BLUR=3\nBOXCHECKED=@0001@0001@0009@0005@2@0\n"
    u"[PANEL]\nCOLOR=1907997\nGRADIENTDATA=1;2;3;4;5\nBORDERSMASK=^0000^0000^0006^0006^0001^0001^0001^0001^1^0^1^1\n"
    u"[BUTTON]\nPARENTCLASS=PANEL\nSTATES=3\nGLOW0=!G.PNG!1!0!4!0000!0000!0000!0000!0\n"
    u"[EDIT]\nPARENTCLASS=EDIT\nPATTERN=T.JPG\nOLD=x# (1,1,5,5) (1,0,1,1)\n";

std::vector<Bytes> Seeds() {
  Bytes options = test::TextBytes(kOptionsText);
  return {WritePackage({{u"Options.dat", options},
                        {u"Master.bmp", test::BmpBytes(test::Solid24(12, 8, 0x112233))},
                        {u"G.png", test::PngBytes(test::Solid32(6, 4, 0x80FFFFFF))},
                        {u"T.jpg", test::JpegBytes(4, 4, 10)}}),
          WritePackage({{u"OPTIONS.DAT", options}}), test::PackageHeader(3), options};
}

// One mutant of `seed`, chosen by `rng`.
Bytes Mutate(const Bytes& seed, std::mt19937& rng) {
  Bytes out = seed;
  const std::int32_t edges[] = {0, -1, 1, INT32_MAX, INT32_MIN, 512 << 20, (512 << 20) + 1, 0x7FFF};
  int steps = 1 + static_cast<int>(rng() % 4);
  for (int s = 0; s < steps && !out.empty(); ++s) {
    size_t at = rng() % out.size();
    switch (rng() % 6) {
      case 0: out[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
      case 1: out.resize(at); break;
      case 2: out[at] = static_cast<std::uint8_t>(rng()); break;
      case 3: {  // an integer field set to an edge value
        std::int32_t v = edges[rng() % std::size(edges)];
        for (int b = 0; b < 4 && at + b < out.size(); ++b) out[at + b] = static_cast<std::uint8_t>(v >> (8 * b));
        break;
      }
      case 4: out.insert(out.begin() + at, out.begin() + at, out.begin() + std::min(out.size(), at + 16)); break;
      case 5: out.erase(out.begin() + at, out.begin() + std::min(out.size(), at + 1 + rng() % 8)); break;
    }
  }
  return out;
}

TEST(SkinFuzzCorpus, PackageReaderTakesSeedsAndMutants) {
  std::mt19937 rng(20261213);
  for (const Bytes& seed : Seeds()) {
    test::FuzzSkinPackage(seed);
    for (int i = 0; i < 150; ++i) test::FuzzSkinPackage(Mutate(seed, rng));
  }
  // The well-formed seed still unpacks after all that: the targets keep no state.
  auto convertor = std::make_unique<TacSkinConvertor>();
  Bytes seed = Seeds()[0];
  convertor->LendSource(seed);
  PackageReader(convertor);
  ASSERT_TRUE(convertor && convertor->Options);
  EXPECT_EQ(convertor->Items.size(), 3u);
}

TEST(SkinFuzzCorpus, OptionsParserTakesSeedsAndMutants) {
  std::mt19937 rng(1213);
  const Bytes options = Seeds().back();
  test::FuzzSkinOptions(options);
  for (int i = 0; i < 400; ++i) test::FuzzSkinOptions(Mutate(options, rng));
  SkinOptions parsed = SkinOptions::FromBytes(options);
  EXPECT_EQ(parsed.Sections().size(), 4u);
}

}  // namespace
}  // namespace wt
