// The committed pictures are what the generator draws: running tools/skinart into a scratch
// folder gives the same pixels, so art changed in the generator but not regenerated (or files
// edited by hand) are caught.

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "SkinFiles_support.h"

namespace wt::skintest {
namespace {

namespace fs = std::filesystem;

#if defined(WT_SKINART_PATH)

std::string Slurp(const fs::path& path) {
  // Reads a whole file as bytes; a file that cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedArt, CommittedImagesMatchTheGenerator) {
  // A scratch folder for each process id, with resources and icons subfolders for the generator's
  // output.
  fs::path scratch = fs::temp_directory_path() / ("wt_skinart_" + std::to_string(::getpid()));
  fs::create_directories(scratch / "resources");
  fs::create_directories(scratch / "icons");
  // The scratch folder gets a copy of the skin's Options.dat before the generator runs on it.
  fs::copy_file(SkinPath("Options.dat"), scratch / "Options.dat", fs::copy_options::overwrite_existing);
  // The arguments are --icons with the icons folder, then the scratch folder, the resources folder
  // and the path of a sheet image.
  std::string command = std::string("\"") + WT_SKINART_PATH + "\" --icons \"" + (scratch / "icons").string() +
                        "\" \"" + scratch.string() + "\" \"" +
                        (scratch / "resources").string() + "\" \"" + (scratch / "sheet.png").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  // The two BMPs are compared byte for byte.
  for (const char* bmp : {"Master.bmp", "Huge.bmp"})
    EXPECT_TRUE(Slurp(scratch / bmp) == Slurp(SkinPath(bmp))) << bmp << " differs from the generator's";
  struct Png {
    std::string generated, committed;
  };
  std::vector<Png> pngs;
  for (const char* glow : {"CloseAG.png", "CloseG.png", "MaxG.png", "MinG.png", "NormG.png"})
    pngs.push_back({(scratch / glow).string(), SkinPath(glow)});
  for (const char* res : {"acSHDA.png", "acSHDI.png", "SF.png", "SR.png", "SD.png", "SE.png", "SC.png"})
    pngs.push_back({(scratch / "resources" / res).string(), ResourcePath(res)});
  for (int size : {16, 32, 48, 64, 128, 256}) {
    std::string name = "wendtext-" + std::to_string(size) + ".png";
    pngs.push_back({(scratch / "icons" / name).string(), std::string(WT_SOURCE_DIR) + "/data/icons/" + name});
  }
  // PNGs are compared by decoded size and pixels, not by file bytes, so differences in compression
  // do not count.
  for (const Png& p : pngs) {
    Picture generated = ReadPng(p.generated), committed = ReadPng(p.committed);
    // A generated file that failed to decode has width 0, and stopping here keeps that from being
    // reported as a size mismatch.
    ASSERT_GT(generated.width, 0) << p.generated;
    EXPECT_EQ(generated.width, committed.width) << p.committed;
    EXPECT_EQ(generated.height, committed.height) << p.committed;
    EXPECT_TRUE(generated.pixels == committed.pixels) << p.committed << " differs from the generator's";
  }
  fs::remove_all(scratch);
}

#else
TEST(GeneratedArt, NotBuilt) { GTEST_SKIP() << "the art generator is not part of this build"; }
#endif

}  // namespace
}  // namespace wt::skintest
