// Where the settings file goes: beside a portable copy of the program, in the user's XDG folder
// for an installed one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kernel/Paths.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

// Sets XDG_CONFIG_HOME for one test and puts the old value back.
class ScopedConfigHome {
 public:
  explicit ScopedConfigHome(const std::string& value) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old, had_ = true;
    setenv("XDG_CONFIG_HOME", value.c_str(), 1);
  }
  ~ScopedConfigHome() { had_ ? setenv("XDG_CONFIG_HOME", old_.c_str(), 1) : unsetenv("XDG_CONFIG_HOME"); }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(ConfigFilePath, BesideAPortableCopyInTheUsersFolderForAnInstalledOne) {
  testing::TempDir dir;
  ScopedConfigHome home(dir / "xdg");
  std::filesystem::create_directories(dir / "portable");
  std::filesystem::create_directories(dir / "usr/bin");
  std::filesystem::create_directories(dir / "old/bin");
  testing::WriteBytes(dir / "old/bin/config.ini", "[General]\n");
  const std::string user = dir / "xdg/wendtext/config.ini";
  struct Case {
    std::string folder, expected;
  } cases[] = {
      {dir / "portable/", dir / "portable/config.ini"},  // writable
      {dir / "usr/bin/", user},                           // writable, but shared with other programs
      {dir / "old/bin/", dir / "old/bin/config.ini"},    // a settings file already there is kept
      {dir / "missing/", user},                           // not writable
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathToNative(ConfigFilePathFor(PathFromNative(c.folder))), c.expected) << c.folder;
  }
}

}  // namespace
}  // namespace wt
