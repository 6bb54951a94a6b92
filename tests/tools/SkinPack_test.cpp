// The skin packer as a build step runs it: a skin folder in, a package out.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the packer through the shell with its error output discarded, where WT_SKINPACK names the
// command. Returns the tool's exit code, or -1 when the process did not end by a normal exit, for
// example when a signal killed it.
int Pack(const std::string& args) {
  int status = std::system((std::string(WT_SKINPACK) + " " + args + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Reads a little-endian 32-bit value. The top byte is widened to unsigned before the 24-bit shift
// so that a byte of 128 or more cannot overflow int. For example, the bytes 0B 00 00 00 give 11.
std::int32_t Int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24);
}

class SkinPackToolTest : public ::testing::Test {
 protected:
  // Each process gets its own folder under the build directory, and any leftover from an earlier
  // run is removed first. The skin folder holds Options.dat, Master.bmp, a dot-file and an empty
  // subfolder; the packer must skip the last two.
  void SetUp() override {
    root = fs::path(WT_BINARY_DIR) / ("skinpack_tool_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "skin");
    WriteText(root / "skin" / "Options.dat", "[GLOBALINFO]\nVERSION=7.00\n");
    WriteText(root / "skin" / "Master.bmp", "BM-not-really");
    WriteText(root / "skin" / ".hidden", "x");
    fs::create_directories(root / "skin" / "sub");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(SkinPackToolTest, PacksOptionsFirstAndSkipsHiddenFilesAndFolders) {
  // Expected layout: a 4-byte tag, then the member count at 4, which is 2 because only Options.dat
  // and Master.bmp qualify. Next comes the name length 11 at 8, the name at 12..22, and the
  // inflated size at 23. After that, bytes 27 and 28 are a zlib stream header. Options.dat is
  // first because its entry follows the count directly.
  ASSERT_EQ(Pack((root / "skin").string() + " " + (root / "out.asz").string()), 0);
  auto b = ReadAll(root / "out.asz");
  ASSERT_GT(b.size(), 30u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ASzf");
  EXPECT_EQ(Int32At(b, 4), 2);
  EXPECT_EQ(Int32At(b, 8), 11);
  EXPECT_EQ(std::string(b.begin() + 12, b.begin() + 23), "Options.dat");
  EXPECT_EQ(Int32At(b, 23), 26);  // inflated size of the options text
  EXPECT_EQ(b[27], 0x78);
  EXPECT_EQ(b[28], 0x9C);
  // A temporary output file must not survive a successful run.
  EXPECT_FALSE(fs::exists(root / "out.asz.tmp"));
}

TEST_F(SkinPackToolTest, ExplicitMembersInTheGivenOrder) {
  // With members named, only those are packed, so the count is 1.
  ASSERT_EQ(Pack((root / "skin").string() + " " + (root / "one.asz").string() + " Options.dat"), 0);
  auto b = ReadAll(root / "one.asz");
  EXPECT_EQ(Int32At(b, 4), 1);
  EXPECT_EQ(Pack((root / "skin").string() + " " + (root / "x.asz").string() + " Master.bmp"), 1)
      << "a package needs Options.dat";
  // A named member that does not exist also fails with exit code 1. After both failures, no
  // package may be left at the output path.
  EXPECT_EQ(Pack((root / "skin").string() + " " + (root / "x.asz").string() + " Options.dat Nope.png"), 1);
  EXPECT_FALSE(fs::exists(root / "x.asz"));
}

TEST_F(SkinPackToolTest, BadUsage) {
  // No arguments gives exit code 2. A skin folder that does not exist gives 1.
  EXPECT_EQ(Pack(""), 2);
  EXPECT_EQ(Pack((root / "missing").string() + " " + (root / "x.asz").string()), 1);
}

}  // namespace
