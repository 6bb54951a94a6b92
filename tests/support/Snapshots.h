#pragma once
// Where tests write the snapshots that document what the program shows. A normal test run keeps
// them in the build tree so that running the tests never changes the repository; `make docs`
// (WT_UPDATE_DOCS=1) writes them into docs/ for review and commit.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace wt::test {

inline std::u16string SnapshotPath(const char* name) {
  const char* update = std::getenv("WT_UPDATE_DOCS");
  std::filesystem::path dir = update && *update && std::string(update) != "0"
                                  ? std::filesystem::path(WT_SOURCE_DIR) / "docs"
                                  : std::filesystem::path(WT_BINARY_DIR) / "snapshots";
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  std::string path = (dir / name).string();
  return std::u16string(path.begin(), path.end());
}

}  // namespace wt::test
