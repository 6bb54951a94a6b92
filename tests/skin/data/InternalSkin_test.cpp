/*
 * Tests the embedded skin end to end: a package registered as a resource is stored by the manager
 * as an internal skin, and the skin-info command reports on it. Also tests that the default shadow
 * image is read from a resource when the skin engine starts. The last test covers which manager is
 * the default, and how its skinning rules decide whether standard dialogs are skinned.
 */
#include "skin/data/InternalSkin.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/kernel/Resources.h"
#include "skin/data/SkinEngineStart.h"
#include "skin/data/SkinFixtures.h"
#include "skin/data/SkinInfoCommand.h"
#include "skin/data/SkinManager.h"

namespace wt {
namespace {

// Resources live for the whole process, as embedded data does.
std::span<const std::byte> Keep(std::vector<std::uint8_t> bytes) {
  // The static store keeps every buffer alive for the whole process. Growing the outer vector
  // moves the inner vectors without moving their heap data, so spans handed out earlier stay
  // valid.
  static std::vector<std::vector<std::uint8_t>> kept;
  kept.push_back(std::move(bytes));
  return std::as_bytes(std::span<const std::uint8_t>(kept.back()));
}

TEST(InternalSkinTest, EmbeddedPackageBecomesTheStoredSkinAndSkinInfoShowsIt) {
  RegisterResource(kInternalSkinResource,
                   Keep(WritePackage({{u"Options.dat", test::TextBytes(u"[GLOBALINFO]\nVERSION=7.00\n[PANEL]\nCOLOR=2434349\n")}})));
  auto manager = MakeComponent<TsSkinManager>(nullptr);
  ASSERT_TRUE(AddInternalSkin(*manager));
  ASSERT_EQ(manager->InternalSkins.Count(), 1);
  EXPECT_EQ(manager->InternalSkins.Items(0)->Name, u"Dadidu (internal)");
  EXPECT_EQ(manager->InternalSkins.Items(0)->Shadow1Color, 0);
  // The manager is released before the skin-info command runs, so the command works only from the
  // registered resource.
  manager.reset();

  std::ostringstream out, err;
  EXPECT_EQ(RunSkinInfo({}, out, err), 0) << err.str();
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
            "skin Dadidu (internal) version=7 sections=2 items=0 patterns=0");
}

TEST(InternalSkinTest, DefaultShadowImagesComeFromTheResources) {
  RegisterResource(u"ACSHDA", Keep(test::PngBytes(test::Solid32(12, 10, 0x40000000))));
  // The engine is started after the shadow resource is registered so that it can find it. No
  // resource is registered for the false case.
  StartSkinEngine();
  EXPECT_EQ(DefaultShadowImage(true).Width(), 12);
  EXPECT_EQ(DefaultShadowImage(true).Row32(0)[0], 0x40000000u);
  EXPECT_TRUE(DefaultShadowImage(false).Empty()) << "a missing resource leaves an empty template";
}

TEST(InternalSkinTest, DefaultManagerAndExtendedBorders) {
  auto first = MakeComponent<TsSkinManager>(nullptr);
  auto second = MakeComponent<TsSkinManager>(nullptr);
  second->InternalSkins.Add()->Name = u"Empty";
  // Asking to stop being default has no effect on a manager that is not the default; asking to
  // become default moves that role away from the first manager.
  second->SetIsDefault(false);
  EXPECT_TRUE(first->IsDefault()) << "false while another default exists changes nothing";
  second->SetIsDefault(true);
  EXPECT_TRUE(second->IsDefault());
  EXPECT_FALSE(first->IsDefault());
  second->SetExtendedBorders(true);
  EXPECT_TRUE(second->ExtendedBorders());
  second->SetSkinningRules({srStdForms});
  EXPECT_TRUE(StandardDialogsUnskinned());
  second->SetSkinningRules({srStdForms, srStdDialogs});
  EXPECT_FALSE(StandardDialogsUnskinned());
  second.reset();
  // Destroying the default manager leaves no default at all, even though the first manager still
  // exists, and standard dialogs count as unskinned again.
  EXPECT_EQ(DefaultManager(), nullptr);
  EXPECT_TRUE(StandardDialogsUnskinned());
}

}  // namespace
}  // namespace wt
