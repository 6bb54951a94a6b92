// What the executable carries (wt_resources): the shadow templates and edit glyphs by name in
// any letter case, and the internal skin's package with its members in their fixed order.

#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "SkinFiles_support.h"
#include "platform/kernel/Resources.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinPack.h"

namespace wt {
namespace {

#if defined(WT_HAVE_RESOURCES)

TEST(EmbeddedResources, ImagesAreFoundInAnyLetterCase) {
  struct Case {
    const char16_t* name;
    int width, height;
  };
  // The names are written in mixed letter case; each must still be found and decode as a PNG of
  // the listed size.
  for (const Case& c : {Case{u"acSHDA", 32, 32}, Case{u"ACSHDI", 31, 31}, Case{u"sf", 48, 16}, Case{u"SR", 48, 16},
                        Case{u"Sd", 48, 16}, Case{u"SE", 48, 16}, Case{u"sc", 48, 16}, Case{u"MAINICON16", 16, 16},
                        Case{u"MainIcon32", 32, 32}, Case{u"MAINICON48", 48, 48}, Case{u"MAINICON64", 64, 64},
                        Case{u"MAINICON128", 128, 128}}) {
    auto bytes = FindResource(c.name);
    ASSERT_FALSE(bytes.empty()) << Utf16ToUtf8(c.name);
    std::string error;
    skintest::Picture p =
        skintest::ReadPngBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &error);
    EXPECT_EQ(p.width, c.width) << Utf16ToUtf8(c.name) << ": " << error;
    EXPECT_EQ(p.height, c.height) << Utf16ToUtf8(c.name);
  }
}

#if defined(WT_HAVE_PACKAGE)
TEST(EmbeddedResources, InternalSkinPackageHoldsItsMembersInOrder) {
  std::span<const std::uint8_t> package = InternalSkinPackage();
  ASSERT_FALSE(package.empty());
  auto convertor = std::make_unique<TacSkinConvertor>();
  // The package is lent to the convertor and detached once PackageReader has filled in the items
  // and the options.
  convertor->LendSource(package);
  PackageReader(convertor);
  // PackageReader receives the owning pointer itself, so the test checks that a convertor is still
  // there before using it.
  ASSERT_NE(convertor, nullptr);
  convertor->DetachSource();
  // Both the member count read from the package and the number of items listed must be 7.
  EXPECT_EQ(convertor->ItemCount, 7);
  ASSERT_EQ(convertor->Items.size(), 7u);
  const char16_t* order[] = {u"Huge.bmp", u"Master.bmp", u"CloseAG.png", u"CloseG.png",
                             u"MaxG.png", u"MinG.png",   u"NormG.png"};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(convertor->Items[i].Name, order[i]) << i;
  ASSERT_NE(convertor->Options, nullptr);
  // The Options member must equal the skin's Options.dat in the source tree, byte for byte.
  std::ifstream in(std::string(WT_SOURCE_DIR) + "/skins/dadidu/Options.dat", std::ios::binary);
  std::vector<std::uint8_t> options{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(*convertor->Options, options);
  // The member is asked for in upper case and must still be found, with Master.bmp's full byte
  // size.
  ASSERT_NE(convertor->FindMember(u"MASTER.BMP"), nullptr);
  EXPECT_EQ(convertor->FindMember(u"MASTER.BMP")->Data.size(), 222822u);
}
#endif

#else
TEST(EmbeddedResources, NotBuilt) { GTEST_SKIP() << "wt_resources is not part of this build"; }
#endif

}  // namespace
}  // namespace wt
