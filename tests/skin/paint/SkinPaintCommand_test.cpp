/*
 * Runs RunSkinPaint on an argument list with captured output and error streams. It uses a tiny
 * skin written to a temporary folder, or the program's internal skin when no --skin is given. The
 * first test decodes the written PNG and checks its size and pixels. Bad arguments must return 1
 * or 2, write an error, and create no file.
 */
#include "skin/paint/SkinPaintCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/gdi/ImageCodecs.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinFixtures.h"

namespace wt {
namespace {

// The exit code plus everything the command wrote to each stream.
struct CommandRun {
  int code;
  std::string out, err;
};

// Collects both streams into strings, so failures can print err.
CommandRun Paint(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = RunSkinPaint(args, out, err);
  return {code, out.str(), err.str()};
}

// A skin folder with one section: a 4 x 4 border mask with a transparent top-left pixel.
void WriteTinySkin(const test::TempDir& dir) {
  // A 24-bit 8 x 4 master. The first pixel's three bytes are overwritten with the key colour.
  PixelBitmap master = test::Solid24(8, 4, 0x102030);
  master.Row(0)[0] = 0xFF;  // blue 255, green 0, red 255: the key colour
  master.Row(0)[1] = 0x00;
  master.Row(0)[2] = 0xFF;
  dir.MakeDir("Tiny");
  dir.Write("Tiny/Master.bmp", test::BmpBytes(master));
  dir.Write("Tiny/Options.dat", test::TextBytes(u"[GLOBALINFO]\r\nMASTERBITMAP=MASTER.BMP\r\nVERSION=7.00\r\n"
                                                u"[BOX]\r\nSTATES=1\r\nCOLOR=255\r\n"
                                                u"BORDERSMASK=^0000^0000^0004^0004^0001^0001^0001^0001^1^0^1^1\r\n"));
}

TEST(SkinPaintCommandTest, PaintsASectionOverTheParentColour) {
  test::TempDir dir;
  WriteTinySkin(dir);
  std::string png = dir.native() + "box.png";
  // The section is named in lower case while Options.dat declares [BOX], so the lookup must ignore
  // case. The parent colour 65280 is 0x00FF00.
  CommandRun r = Paint({"--skin", dir.native() + "Tiny", "--parent", "65280", "box", "6x5", png});
  ASSERT_EQ(r.code, 0) << r.err;
  DecodedImage image = LoadImageFile(std::u16string(png.begin(), png.end()));
  ASSERT_TRUE(image.ok());
  EXPECT_EQ(image.info.hasAlpha, false) << "8-bit RGB";
  EXPECT_EQ(image.bitmap.Width(), 6);
  EXPECT_EQ(image.bitmap.Height(), 5);
  // The border mask's transparent top-left pixel takes the parent colour.
  EXPECT_EQ(image.bitmap.Row32(0)[0] & 0xFFFFFF, 0x00FF00u) << "the key corner shows the parent colour";
  EXPECT_EQ(image.bitmap.Row32(0)[1] & 0xFFFFFF, 0x102030u) << "the border";
  // Pixel (2,2) lies past the 1-pixel margins, so it shows the section's COLOR=255.
  EXPECT_EQ(image.bitmap.Row32(2)[2] & 0xFFFFFF, 0xFF0000u) << "the background colour 255 (red)";
}

// An unknown section or a missing skin folder returns 1. Bad sizes such as 4by4, 0x4 and 8193x4
// return 2. Bad state or parent values, a missing output path and an unknown option also return 2.
TEST(SkinPaintCommandTest, ErrorsAndBadUsage) {
  test::TempDir dir;
  WriteTinySkin(dir);
  std::string png = dir.native() + "never.png";
  const std::string skin = dir.native() + "Tiny";
  struct Case {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"--skin", skin, "NOSUCH", "4x4", png}, 1},
      {{"--skin", dir.native() + "Missing", "BOX", "4x4", png}, 1},
      {{"--skin", skin, "BOX", "4by4", png}, 2},
      {{"--skin", skin, "BOX", "0x4", png}, 2},
      {{"--skin", skin, "BOX", "8193x4", png}, 2},
      {{"--skin", skin, "--state", "-1", "BOX", "4x4", png}, 2},
      {{"--skin", skin, "--state", "one", "BOX", "4x4", png}, 2},
      {{"--skin", skin, "--parent", "red", "BOX", "4x4", png}, 2},
      {{"--skin", skin, "BOX", "4x4"}, 2},
      {{"--skin", skin, "--frobnicate", "BOX", "4x4", png}, 2},
  };
  for (const Case& c : cases) {
    CommandRun r = Paint(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_FALSE(r.err.empty());
    // The same never.png path is checked after every case.
    EXPECT_FALSE(std::filesystem::exists(png)) << "no file on failure";
  }
  // --help alone succeeds, with no skin, section or size.
  EXPECT_EQ(Paint({"--help"}).code, 0);
}

TEST(SkinPaintCommandTest, PaintsTheProgramsOwnSkin) {
  // Without --skin, the command paints BUTTON from the built-in package. The test is skipped when
  // that package is empty.
  if (InternalSkinPackage().empty()) GTEST_SKIP() << "no internal skin in this build";
  test::TempDir dir;
  std::string png = dir.native() + "button.png";
  CommandRun r = Paint({"--state", "1", "BUTTON", "83x25", png});
  ASSERT_EQ(r.code, 0) << r.err;
  DecodedImage image = LoadImageFile(std::u16string(png.begin(), png.end()));
  ASSERT_TRUE(image.ok());
  EXPECT_EQ(image.bitmap.Width(), 83);
}

}  // namespace
}  // namespace wt
