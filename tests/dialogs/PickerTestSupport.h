#pragma once
// The folder picker's tests: a headless screen with the application (its error boxes recorded),
// a temporary folder tree, input queued as a user makes it, and steps run one at a time from
// inside the picker's modal loop.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/FormTestSupport.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/HostInput.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Timer.h"
#include "platform/user/TreeViewConstants.h"
#include "platform/user/User.h"
#include "support/QueuedInput.h"
#include "support/Snapshots.h"

namespace wt::test {


class DialogTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    char pattern[] = "/tmp/wt-picker-XXXXXX";
    root = mkdtemp(pattern);
    rootPath = PathFromNative(root);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root, ec);
    FormTest::TearDown();
  }
  void MakeDir(const std::string& rel) { std::filesystem::create_directories(root + "/" + rel); }
  void MakeFile(const std::string& rel) { std::ofstream(root + "/" + rel) << "x"; }
  std::u16string Path(const std::string& rel) const { return PathFromNative(root + "/" + rel); }
  bool DirExists(const std::string& rel) const { return std::filesystem::is_directory(root + "/" + rel); }

  std::string root;
  std::u16string rootPath;
};

// The texts of a tree's items below `parent` (the top items for nullptr).
inline std::vector<std::u16string> ChildTexts(HWND tree, HTREEITEM parent) {
  std::vector<std::u16string> out;
  auto next = [&](UINT rel, HTREEITEM i) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, rel, reinterpret_cast<LPARAM>(i)));
  };
  for (HTREEITEM i = next(TVGN_CHILD, parent); i; i = next(TVGN_NEXT, i)) {
    char16_t buffer[260] = {};
    TVITEMW it;
    it.mask = TVIF_TEXT;
    it.hItem = i;
    it.pszText = buffer;
    it.cchTextMax = 260;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    out.push_back(buffer);
  }
  return out;
}

inline HTREEITEM TreeSelection(HWND tree) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

}  // namespace wt::test
