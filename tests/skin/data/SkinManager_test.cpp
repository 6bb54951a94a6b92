/*
 * Tests TsSkinManager through a RecordingHost that logs the errors, messages, broadcast codes and
 * hook calls the manager sends to its host. The fixture installs the host before each test and
 * clears it after. Most tests use a manager whose skin directory is a fresh temporary folder and
 * which holds one internal skin. They set a skin name, activity, hue or common sections, then
 * check the chosen skin, the loaded model, the broadcasts and the reported errors. The last test
 * checks the directory normalisation functions.
 */
#include "skin/data/SkinManager.h"

#include <gtest/gtest.h>

#include "skin/data/SkinDirectory.h"
#include "skin/data/SkinFixtures.h"
#include "skin/data/SkinManagerHost.h"

namespace wt {
namespace {

using test::BmpBytes;
using test::TempDir;
using test::TextBytes;

// Records what the manager asks of the windowing layers.
class RecordingHost : public SkinManagerHost {
 public:
  void ShowError(std::u16string_view text) override { errors.emplace_back(text); }
  void ShowMessage(std::u16string_view text) override { messages.emplace_back(text); }
  // Saves the loading flag at each broadcast, so tests can check that it is set while windows are
  // told.
  void Broadcast(TsSkinManager&, SkinCode code) override {
    codes.push_back(code);
    loading_during_broadcast.push_back(SkinLoading());
  }
  void InstallCreationHook(TsSkinManager&) override { ++hooks_installed; }
  void RemoveCreationHook(TsSkinManager&) override { ++hooks_removed; }
  int Count(SkinCode code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }

  std::vector<std::u16string> errors;
  std::vector<std::u16string> messages;
  std::vector<SkinCode> codes;
  std::vector<bool> loading_during_broadcast;
  int hooks_installed = 0;
  int hooks_removed = 0;
};

class SkinManagerTest : public ::testing::Test {
 protected:
  // TearDown clears the host pointer before the fixture's host member is destroyed.
  void SetUp() override { SetSkinManagerHost(&host); }
  void TearDown() override { SetSkinManagerHost(nullptr); }

  // Every package carries a 40 x 20 master bitmap next to its options.
  static std::vector<std::uint8_t> Package(std::u16string_view options) {
    return WritePackage({{u"Options.dat", TextBytes(options)},
                         {u"Master.bmp", BmpBytes(test::Solid24(40, 20, 0x336699))}});
  }
  // A manager whose skin directory is the temporary folder, with one internal skin.
  ComponentPtr<TsSkinManager> Manager(bool with_internal = true) {
    auto m = MakeComponent<TsSkinManager>(nullptr);
    m->SetSkinDirectory(std::u16string(dir.path()));
    if (with_internal) {
      TsStoredSkin* s = m->InternalSkins.Add();
      s->Name = u"Dadidu (internal)";
      // The internal skin has a GLOBALINFO and an EDIT section, which later tests count and
      // inherit from.
      s->ReadData(Package(u"[GLOBALINFO]\nVERSION=7.00\nCOLOR=1907997\nMASTERBITMAP=MASTER.BMP\n[EDIT]\nFONTCOLOR=9013657\n"));
    }
    return m;
  }

  RecordingHost host;
  TempDir dir;
};

// A new manager starts active with its default settings and becomes the default manager; a second
// one does not, and destroying the first leaves no default.
TEST_F(SkinManagerTest, Defaults) {
  auto m = MakeComponent<TsSkinManager>(nullptr);
  EXPECT_TRUE(m->Active());
  EXPECT_FALSE(m->ExtendedBorders());
  EXPECT_TRUE(m->SkinnedPopups);
  EXPECT_TRUE(m->IsDefault());
  EXPECT_EQ(DefaultManager(), m.get());
  EXPECT_EQ(m->HueOffset(), 0);
  EXPECT_EQ(m->Saturation(), 0);
  EXPECT_EQ(m->Version(), u"7.31");
  EXPECT_EQ(m->SkinDirectory(), DefaultSkinDirectory());
  EXPECT_TRUE(m->SkinningRules().Contains(srStdDialogs));
  EXPECT_TRUE(m->Effects.AllowGlowing);
  EXPECT_TRUE(m->AllowGlowing());
  EXPECT_EQ(m->AnimEffects.SkinChanging.Time, 100);
  EXPECT_EQ(m->AnimEffects.SkinChanging.Mode, atFading);
  EXPECT_EQ(m->AnimEffects.Minimizing.Time, 200);
  EXPECT_FALSE(m->AnimEffects.BlendOnMoving.Active);
  EXPECT_EQ(m->AnimEffects.BlendOnMoving.BlendValue, 170);
  EXPECT_EQ(m->ThirdParty(tpButtons), u"TButton");
  EXPECT_EQ(m->ThirdParty(tpEdits), u" ");
  EXPECT_EQ(m->ThirdPartyList(tpButtons).IndexOf(u"TButton"), 0);
  EXPECT_EQ(m->ThirdPartyList(tpButtons).IndexOf(u"tbutton"), -1) << "the class lists are case-sensitive";
  EXPECT_EQ(ThirdPartyPropertyName(tpSpeedButton), u"ThirdSpeedButton");
  auto second = MakeComponent<TsSkinManager>(nullptr);
  EXPECT_FALSE(second->IsDefault());
  m.reset();
  EXPECT_EQ(DefaultManager(), nullptr);
}

// Between BeginFormLoading and Loaded the name is only stored; Loaded then sends one SetNewSkin
// and installs the creation hook. An internal skin has no folder and is not packed, and "7.00" is
// reported as "7".
TEST_F(SkinManagerTest, FormLoadingSelectsTheInternalSkinAndTellsOnceAtLoaded) {
  auto m = Manager();
  m->BeginFormLoading();
  m->SetSkinName(u"Dadidu (internal)");
  EXPECT_EQ(host.Count(SkinCode::SetNewSkin), 0) << "no telling while the form data loads";
  m->Loaded();
  EXPECT_EQ(host.Count(SkinCode::SetNewSkin), 1);
  EXPECT_EQ(host.hooks_installed, 1);
  EXPECT_EQ(m->SkinName(), u"Dadidu (internal)");
  EXPECT_TRUE(m->SkinGlobals().SkinFolder.empty());
  EXPECT_TRUE(m->SkinGlobals().Active);
  EXPECT_FALSE(m->SkinIsPacked());
  EXPECT_EQ(m->SkinInfo(), u"7");
  EXPECT_EQ(m->MenuSupport.IcoLineSkin, u"ICOLINE");
  EXPECT_EQ(m->GlobalColor(), 1907997u);
  EXPECT_EQ(m->EditFontColor(), 9013657u);
  EXPECT_FALSE(StandardDialogsUnskinned());
}

TEST_F(SkinManagerTest, AFormLoadedWithExtendedBordersIsNotLeftAnimating) {
  auto m = Manager();
  m->BeginFormLoading();
  m->SetExtendedBorders(true);
  m->SetSkinName(u"Dadidu (internal)");
  m->Loaded();
  EXPECT_FALSE(SkinAnimationRunning()) << "controls would wait for an animation that never ends";
}

// An unknown name falls back to the first internal skin; the broadcast runs with the loading flag
// set, and OnAfterChange runs once it is cleared. The model holds the internal skin's two
// sections.
TEST_F(SkinManagerTest, UnknownNameTakesTheFirstInternalSkin) {
  auto m = Manager();
  bool before = false, after = false;
  m->OnBeforeChange = [&](TObject* sender) { before = sender == m.get(); };
  m->OnAfterChange = [&](TObject* sender) { after = sender == m.get() && !SkinLoading(); };
  m->SetSkinName(u"No such skin");
  EXPECT_EQ(m->SkinName(), u"Dadidu (internal)");
  EXPECT_TRUE(before);
  EXPECT_TRUE(after);
  EXPECT_EQ(host.Count(SkinCode::SetNewSkin), 1);
  EXPECT_EQ(host.loading_during_broadcast.front(), true) << "the loading flag is set while the windows are told";
  EXPECT_FALSE(SkinLoading());
  EXPECT_EQ(m->Model().SkinSectionTable.size(), 2u);
  EXPECT_EQ(m->Model().MasterBitmap->Width(), 40);
}

// With no internal skin to fall back to, the manager deactivates, broadcasts RemoveSkin once and
// leaves standard dialogs unskinned.
TEST_F(SkinManagerTest, NoSkinAnywhereDeactivates) {
  auto m = Manager(false);
  m->SetSkinName(u"Nothing");
  EXPECT_FALSE(m->Active());
  EXPECT_EQ(m->SkinInfo(), u"N/A");
  EXPECT_EQ(host.Count(SkinCode::RemoveSkin), 1);
  EXPECT_TRUE(m->Model().SkinSectionTable.empty());
  EXPECT_TRUE(StandardDialogsUnskinned());
}

// A package in the skin directory is chosen over the internal skin; its folder is the skin
// directory, and its four sections are loaded.
TEST_F(SkinManagerTest, PackageInTheSkinDirectoryWins) {
  dir.Write("Blue.asz", Package(u"[GLOBALINFO]\nVERSION=7.5\n[A]\n[B]\n[C]\n"));
  auto m = Manager();
  m->SetSkinName(u"Blue");
  EXPECT_EQ(m->SkinName(), u"Blue");
  EXPECT_TRUE(m->SkinIsPacked());
  EXPECT_EQ(m->SkinInfo(), u"7.5");
  EXPECT_EQ(m->SkinGlobals().SkinFolder, dir.path());
  EXPECT_EQ(m->Model().SkinSectionTable.size(), 4u);
  m->SetSkinName(u"BLUE");  // another letter case still finds the file
  EXPECT_TRUE(m->SkinIsPacked());
}

// The options file is found whatever its letter case; the folder, with a trailing separator,
// becomes the skin folder, and items are owned by the manager.
TEST_F(SkinManagerTest, FolderSkin) {
  dir.MakeDir("Green");
  dir.Write("Green/options.DAT", TextBytes(u"[GLOBALINFO]\nVERSION=7.00\n[PANEL]\nBORDERSMASK=!TILE.BMP!1!0!0!0002!0002!0002!0002!1\n"));
  dir.Write("Green/Tile.bmp", BmpBytes(test::Solid24(9, 9, 0x00FF00)));
  auto m = Manager();
  m->SetSkinName(u"Green");
  EXPECT_EQ(m->SkinName(), u"Green");
  EXPECT_FALSE(m->SkinIsPacked());
  EXPECT_EQ(m->SkinGlobals().SkinFolder, dir.path() + u"Green/");
  ASSERT_EQ(m->Model().SkinMaskTable.size(), 1u);
  EXPECT_EQ(m->Model().SkinMaskTable[0].Image->Width(), 9);
  EXPECT_EQ(m->Model().SkinMaskTable[0].Owner, m.get());
}

// Each case starts a fresh manager on the internal skin and clears the errors, then selects the
// bad package by its file name without ".asz". Exactly one error is reported and kept as
// LastLoadError, and the previous name, the activity and a cleared loading flag remain.
TEST_F(SkinManagerTest, BadPackagesKeepThePreviousNameAndReportTheError) {
  auto valid = Package(u"[GLOBALINFO]\nVERSION=7\n");
  std::vector<std::uint8_t> wrong_magic = valid;
  wrong_magic[1] = 'X';
  std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<long>(valid.size() / 2));
  std::vector<std::uint8_t> corrupt = valid;
  // Flipping every fifth byte from offset 40 on breaks the deflated data, which yields the
  // inflater's "data error".
  for (std::size_t i = 40; i < corrupt.size(); i += 5) corrupt[i] ^= 0xA5;
  std::vector<std::uint8_t> huge_size = {'A', 'S', 'z', 'f', 1, 0, 0, 0, 1, 0, 0, 0, 'A', 0, 0, 0, 0x80, 0x78, 0x9C};
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
    std::u16string error;
  } cases[] = {
      {"Magic.asz", wrong_magic, u"Loaded data is not a packed Tormel file"},
      {"Cut.asz", truncated, u"Stream read error"},
      {"Corrupt.asz", corrupt, u"data error"},
      {"Huge.asz", huge_size, u"Stream read error"},
      {"Strict.asz", Package(u"[GLOBALINFO]\nSHADOW1BLUR=soft\n"), u"''soft'' is not a valid integer value"},
      {"Divide.asz", Package(u"[A]\nM=^0000^0000^0010^0010^0000^0000^0000^0000^0^0^1^0\n"), u"Division by zero"},
  };
  for (const auto& c : cases) {
    dir.Write(c.file, c.bytes);
    auto m = Manager();
    m->SetSkinName(u"Dadidu (internal)");
    host.errors.clear();
    std::string name(c.file);
    name.resize(name.size() - 4);
    m->SetSkinName(std::u16string(name.begin(), name.end()));
    ASSERT_EQ(host.errors.size(), 1u) << c.file;
    EXPECT_EQ(host.errors[0], c.error) << c.file;
    EXPECT_EQ(m->LastLoadError(), c.error);
    EXPECT_EQ(m->SkinName(), u"Dadidu (internal)") << c.file;
    EXPECT_TRUE(m->Active());
    EXPECT_FALSE(SkinLoading());
  }
  // A package without "Options.dat" is no error: the tables stay empty.
  dir.Write("Bare.asz", WritePackage({{u"Master.bmp", BmpBytes(test::Solid24(4, 4, 0))}}));
  // Unlike skin-info, the manager accepts a package without Options.dat: the name is taken and the
  // tables stay empty.
  auto m = Manager();
  host.errors.clear();
  m->SetSkinName(u"Bare");
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(m->SkinName(), u"Bare");
  EXPECT_TRUE(m->Model().SkinSectionTable.empty());
}

// Turning the manager off empties the model and indices and reports N/A; turning it on again
// broadcasts RemoveSkin first and then one SetNewSkin, and the creation hook has been removed
// once.
TEST_F(SkinManagerTest, ActiveOffAndOnRemovesThenTellsAgain) {
  auto m = Manager();
  m->SetSkinName(u"Dadidu (internal)");
  host.codes.clear();
  m->SetActive(false);
  EXPECT_EQ(m->SkinInfo(), u"N/A");
  EXPECT_TRUE(m->Model().SkinSectionTable.empty());
  EXPECT_EQ(m->Model().Indices.GlobalInfo, -1);
  m->SetActive(true);
  ASSERT_GE(host.codes.size(), 2u);
  EXPECT_EQ(host.codes.front(), SkinCode::RemoveSkin);
  EXPECT_EQ(host.Count(SkinCode::SetNewSkin), 1);
  EXPECT_EQ(m->SkinInfo(), u"7");
  EXPECT_EQ(host.hooks_removed, 1);
}

// Setting the unchanged hue sends nothing, and a change reloads with RefreshSkin; going back to 0
// restores the file's 255, so each change recolours a fresh load, not the last result, and
// saturation -100 gives a grey.
TEST_F(SkinManagerTest, HueOffsetReloadsOnlyWhenItChanges) {
  dir.Write("Red.asz", Package(u"[A]\nCOLOR=255\n"));
  auto m = Manager();
  m->SetSkinName(u"Red");
  host.codes.clear();
  m->SetHueOffset(0);
  EXPECT_TRUE(host.codes.empty());
  m->SetHueOffset(120);
  EXPECT_EQ(host.Count(SkinCode::RefreshSkin), 1);
  EXPECT_EQ(m->Model().SkinSectionTable[0].Color, 0x00FF00);
  m->SetHueOffset(0);
  EXPECT_EQ(m->Model().SkinSectionTable[0].Color, 255) << "recoloured from the freshly loaded skin";
  m->SetSaturation(-100);
  EXPECT_EQ(m->Model().SkinSectionTable[0].Color, 0x555555);
}

// "8.00" is newer than the manager's 7.31, so a message is shown but the skin still loads; an
// older skin is reported here only at design time.
TEST_F(SkinManagerTest, VersionCheckMessages) {
  dir.Write("New.asz", Package(u"[GLOBALINFO]\nVERSION=8.00\n"));
  dir.Write("Old.asz", Package(u"[GLOBALINFO]\nVERSION=6.5\n"));
  auto m = Manager();
  m->SetSkinName(u"New");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            u"This version of the skin have not complete support by used Veltrane package release.\n"
            u"Components must be updated up to latest version for using this skin.");
  EXPECT_EQ(m->SkinName(), u"New") << "loading goes on";
  host.messages.clear();
  m->SetSkinName(u"Old");
  EXPECT_TRUE(host.messages.empty()) << "old skins are reported at design time or with /actest only";
  m->SetDesigning(true);
  m->SetSkinName(u"Old");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].substr(0, 44), u"You are using an old version of the \"Old\" sk");
}

// Spaces around '=' are removed from stored lines, and the lookup right after the setter already
// finds MYPANEL with its own colour and the font colour inherited from the internal [EDIT] through
// the lower-case parent name.
TEST_F(SkinManagerTest, CommonSectionsAreMergedOnTheNextLoad) {
  auto m = Manager();
  m->SetSkinName(u"Dadidu (internal)");
  m->SetCommonSections({u"[MYPANEL]", u"PARENTCLASS = edit", u"COLOR = 77"});
  ASSERT_EQ(m->CommonSections()[1], u"PARENTCLASS=edit");
  int index = m->GetSkinIndex(u"MYPANEL");
  ASSERT_GE(index, 0);
  EXPECT_EQ(m->Model().SkinSectionTable[static_cast<std::size_t>(index)].Color, 77);
  EXPECT_EQ(m->Model().SkinSectionTable[static_cast<std::size_t>(index)].FontColor[0], 9013657);
}

// Without GLOBALINFO the global colours come from system colours; HighlightColor(true) takes
// MENUITEM's HOTCOLOR instead of SELECTION's.
TEST_F(SkinManagerTest, GlobalColoursFallBackToSystemColours) {
  auto m = Manager(false);
  dir.Write("Sel.asz", Package(u"[SELECTION]\nSTATES=2\nCOLOR=3355468\nHOTCOLOR=16711935\nFONTCOLOR=13356027\n"
                               u"HOTFONTCOLOR=12632319\n[MENUITEM]\nSTATES=2\nHOTCOLOR=1907997\n"));
  m->SetSkinName(u"Sel");
  EXPECT_EQ(m->GlobalColor(), RGB(240, 240, 240)) << "no [GLOBALINFO]: button face";
  EXPECT_EQ(m->GlobalFontColor(), 0xFF00FFu);
  EXPECT_EQ(m->GlobalHotColor(), RGB(255, 255, 255));
  EXPECT_EQ(m->EditFontColor(), RGB(0, 0, 0));
  EXPECT_EQ(m->HighlightColor(false), 3355468u);
  EXPECT_EQ(m->HighlightColor(true), 1907997u) << "the key colour falls back to [MENUITEM]";
  EXPECT_EQ(m->HighlightFontColor(true), 12632319u);
}

// Names are sorted without regard to case and include the internal skin in every mode. A package
// name ends at its first dot. The upper-case extension, the dot-leading file and the folder
// without options are left out.
TEST_F(SkinManagerTest, SkinNames) {
  dir.Write("Zeta.asz", Package(u"[A]\n"));
  dir.Write("alpha.v2.asz", Package(u"[A]\n"));
  dir.Write("readme.ASZ", Package(u"[A]\n"));
  dir.Write(".hidden.asz", Package(u"[A]\n"));
  dir.MakeDir("Folder");
  dir.Write("Folder/Options.dat", TextBytes(u"[A]\n"));
  dir.MakeDir("Empty");
  auto m = Manager();
  std::vector<std::u16string> names;
  std::u16string first;
  m->GetSkinNames(names, SkinNamesMode::All, &first);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"alpha", u"Dadidu (internal)", u"Folder", u"Zeta"}));
  EXPECT_EQ(first, u"Dadidu (internal)");
  m->GetSkinNames(names, SkinNamesMode::Packages);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"alpha", u"Dadidu (internal)", u"Zeta"}));
  m->GetSkinNames(names, SkinNamesMode::Folders);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Dadidu (internal)", u"Folder"}));
}

// Relative paths resolve against the application folder "/opt/App/Bin/", "~" against the home
// folder, and every result ends in a separator.
TEST(SkinDirectoryTest, Normalisation) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"../Skins", u"/opt/App/Skins/"},   {u"./Skins", u"/opt/App/Bin/Skins/"},
      {u"Skins", u"/opt/App/Bin/Skins/"},  {u"~/skins/", u"/home/u/skins/"},
      {u"/srv/skins", u"/srv/skins/"},     {u"/srv/skins/", u"/srv/skins/"},
      {u"..", u"/opt/App/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeSkinDirectory(c.in, u"/opt/App/Bin/", u"/home/u"), c.out)
        << std::string(c.in.begin(), c.in.end());
  }
  EXPECT_EQ(WithTrailingSeparator(u"a"), u"a/");
  EXPECT_EQ(WithTrailingSeparator(u"a/"), u"a/");
}

}  // namespace
}  // namespace wt
