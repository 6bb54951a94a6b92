/*
 * Runs the skin-info command on packages and folders written to a temporary directory and compares
 * its printed model. The output is a header with name, version and table sizes, then one line per
 * section and one per item. Errors go to the error stream with exit status 1 and leave the output
 * empty. A wrong argument count gives status 2.
 */
#include "skin/data/SkinInfoCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "skin/data/SkinFixtures.h"
#include "skin/data/SkinManagerHost.h"

namespace wt {
namespace {

using test::BmpBytes;
using test::TempDir;
using test::TextBytes;

struct Result {
  int status;
  std::string out, err;
};

// Captures both streams, so each test can compare whole texts.
Result RunCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = RunSkinInfo(args, out, err);
  return {status, out.str(), err.str()};
}

// CHILD names BUTTON as parent, so the expected output shows it with BUTTON's colour, transparency
// and border, though its own text sets none of them.
constexpr std::u16string_view kOptions =
    u"[GLOBALINFO]\nVERSION=7.00\nMASTERBITMAP=MASTER.BMP\nCOLOR=1907997\nHOTCOLOR=2\nFONTCOLOR=9013657\n"
    u"BOXCHECKED=@0128@0074@0173@0089@3@0\n"
    u"[BUTTON]\nSTATES=3\nCOLOR=14408703\nHOTCOLOR=-16777201\nTRANSPARENCY=100\n"
    u"BORDERSMASK=^0000^0091^0240^0117^0004^0011^0004^0004^3^0^5^1\n"
    u"[CHILD]\nPARENTCLASS=BUTTON\nSTATES=1\nGLOW0=!GLOW.PNG!1!0!4\n";

TEST(SkinInfoCommandTest, PrintsThePackageModel) {
  TempDir dir;
  dir.Write("Test Skin.asz", WritePackage({{u"Options.dat", TextBytes(kOptions)},
                                           {u"Master.bmp", BmpBytes(test::Solid24(634, 117, 0x101010))},
                                           {u"Glow.png", test::PngBytes(test::Solid32(47, 37, 0x80FFFFFF))}}));
  Result r = RunCommand({dir.native() + "Test Skin.asz"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The skin name is the file name without extension, and "7.00" prints as 7; items with no image
  // of their own print image=master, while GLOW0 prints its decoded size.
  EXPECT_EQ(r.out,
            "skin Test Skin version=7 sections=3 items=3 patterns=0\n"
            "section 0 GLOBALINFO parent=- states=4 color=1907997 hotcolor=2 transparency=0 border=-1\n"
            "section 1 BUTTON parent=- states=3 color=14408703 hotcolor=15790320 transparency=100 border=1\n"
            "section 2 CHILD parent=BUTTON states=1 color=14408703 hotcolor=0 transparency=100 border=1\n"
            "item 0 GLOBALINFO BOXCHECKED kind=2 rect=128,74,173,89 states=3 maskrows=0 fill=0 margins=0,0,0,0 "
            "image=master\n"
            "item 1 BUTTON BORDERSMASK kind=0 rect=0,91,240,117 states=3 maskrows=0 fill=5 margins=4,11,4,4 "
            "image=master\n"
            "item 2 CHILD GLOW0 kind=4 rect=0,0,47,37 states=1 maskrows=0 fill=1 margins=15,12,15,12 image=47x37\n");
}

// A folder path with a trailing separator and the path of its Options.dat load the same skin; an
// empty PARENTCLASS prints as no parent, and "7.25" keeps its fraction.
TEST(SkinInfoCommandTest, FolderSkin) {
  TempDir dir;
  dir.MakeDir("Plain");
  dir.Write("Plain/Options.dat", TextBytes(u"[GLOBALINFO]\nVERSION=7.25\n[PANEL]\nPARENTCLASS=\nCOLOR=5\n"));
  Result r = RunCommand({dir.native() + "Plain/"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "skin Plain version=7.25 sections=2 items=0 patterns=0\n"
                   "section 0 GLOBALINFO parent=- states=4 color=16777215 hotcolor=16777215 transparency=0 border=-1\n"
                   "section 1 PANEL parent=- states=4 color=5 hotcolor=16777215 transparency=0 border=-1\n");
  EXPECT_EQ(RunCommand({dir.native() + "Plain/Options.dat"}).out, r.out) << "the options file names its folder";
}

// The loader's message comes first, then the package, member, section and key where it happened; a
// file that is neither a package nor an options file, a missing path and a folder without options
// all give the same "Cannot find" text.
TEST(SkinInfoCommandTest, ErrorsExitWithTheLoaderText) {
  TempDir dir;
  dir.Write("Bad.asz", {'N', 'O', 'P', 'E', 0, 0, 0, 0});
  dir.Write("Cut.asz", {'A', 'S', 'z', 'f', 1, 0, 0, 0, 100, 0, 0, 0});
  dir.Write("Strict.asz", WritePackage({{u"Options.dat", TextBytes(u"[GLOBALINFO]\nSHADOW1OFFSET=one\n")}}));
  dir.Write("notes.txt", {'x'});
  dir.MakeDir("NoOptions");
  struct Case {
    std::string path;
    std::string err;
  } cases[] = {
      // The loader's own words, then where it was.
      {dir.native() + "Bad.asz", "Loaded data is not a packed Tormel file (package \"" + dir.native() + "Bad.asz\")\n"},
      {dir.native() + "Cut.asz", "Stream read error (package \"" + dir.native() + "Cut.asz\")\n"},
      {dir.native() + "Strict.asz", "''one'' is not a valid integer value (package \"" + dir.native() +
                                        "Strict.asz\", \"Options.dat\", section [GLOBALINFO], key SHADOW1OFFSET)\n"},
      {dir.native() + "missing.asz", "Cannot find the skin \"" + dir.native() + "missing.asz\"\n"},
      {dir.native() + "notes.txt", "Cannot find the skin \"" + dir.native() + "notes.txt\"\n"},
      {dir.native() + "NoOptions", "Cannot find the skin \"" + dir.native() + "NoOptions\"\n"},
  };
  for (const auto& c : cases) {
    Result r = RunCommand({c.path});
    EXPECT_EQ(r.status, 1) << c.path;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // Two arguments are a usage error, with a status distinct from load errors.
  EXPECT_EQ(RunCommand({"a", "b"}).status, 2);
}

}  // namespace
}  // namespace wt
