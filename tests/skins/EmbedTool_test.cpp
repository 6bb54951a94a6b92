// wt_embed, the tool that turns the skin's files into registered resources: odd names survive
// as literals, an empty file is allowed, a missing file fails without leaving output behind.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

#if defined(WT_EMBED_PATH)

class EmbedTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each process gets its own folder, named by its id, so parallel runs do not share files.
    dir_ = fs::temp_directory_path() / ("wt_embed_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // five.bin holds the 5 bytes of hello, and empty.bin is created with no content at all.
    std::ofstream(dir_ / "five.bin", std::ios::binary) << "hello";
    std::ofstream(dir_ / "empty.bin", std::ios::binary);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(const std::string& args) {
    // The tool is called with the output path first and then the NAME=FILE arguments. Every path
    // is quoted for the shell, and stderr is dropped.
    std::string command = std::string("\"") + WT_EMBED_PATH + "\" \"" + (dir_ / "out.cpp").string() + "\" " + args +
                          " 2>/dev/null";
    int status = std::system(command.c_str());
    // Returns the tool's exit code, or -1 if it did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() {
    std::ifstream in(dir_ / "out.cpp");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string File(const char* name) { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(EmbedTool, WritesOneRegistrationPerFileWithItsSize) {
  ASSERT_EQ(Run("acSHDA=" + File("five.bin") + " SF=" + File("empty.bin")), 0);
  std::string out = Output();
  // Each argument gets a kData index in argument order, together with its size in bytes.
  EXPECT_NE(out.find("(u\"acSHDA\", kData0, 5)"), std::string::npos) << out;
  EXPECT_NE(out.find("(u\"SF\", kData1, 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("104,101,108,108,111,0}"), std::string::npos) << out;  // "hello" and the guard byte
}

TEST_F(EmbedTool, OddNamesBecomeValidLiterals) {
  ASSERT_EQ(Run("'a\"b\\c=" + File("five.bin") + "' '\xC3\x84rger (1)=" + File("five.bin") + "'"), 0);
  std::string out = Output();
  // The name with a quote and a backslash is split into adjacent literals after each \x escape.
  // The b and c that follow are hex digits and would otherwise be read as part of the escape.
  EXPECT_NE(out.find("u\"a\\x0022\" u\"b\\x005C\" u\"c\""), std::string::npos) << out;
  // The two UTF-8 bytes of the first letter become one \U escape of its code point.
  EXPECT_NE(out.find("u\"\\U000000C4rger (1)\""), std::string::npos) << out;
}

TEST_F(EmbedTool, MissingFilesAndBadArgumentsFailWithoutOutput) {
  // A missing input file exits with 1, and a malformed argument exits with 2.
  EXPECT_EQ(Run("X=" + File("missing.bin")), 1);
  EXPECT_EQ(Run("no-equals-sign"), 2);
  EXPECT_EQ(Run("=" + File("five.bin")), 2);
  // After these failures neither the output nor its temporary file is left in the folder.
  EXPECT_FALSE(fs::exists(dir_ / "out.cpp"));
  EXPECT_FALSE(fs::exists(dir_ / "out.cpp.tmp"));
}

#else
TEST(EmbedTool, NotBuilt) { GTEST_SKIP() << "wt_embed is not part of this build"; }
#endif

}  // namespace
