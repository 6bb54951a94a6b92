/*
 * Gives each shell test a fresh headless screen, a visible owner window and a private folder made
 * by mkdtemp under /tmp, which TearDown removes. MakeFile, MakeDir and Path all build on root, so
 * they need SetUp to have run first. rootPath and Path give the same locations in the UTF-16 form
 * the shell calls take.
 */
#pragma once
// A headless screen, an owner window and a temporary folder tree for the shell tests; input is
// queued for the modal dialogs and fed from inside their loops.

#include <gtest/gtest.h>
#include "support/QueuedInput.h"
#include "support/Snapshots.h"
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/StandardControls.h"
#include "platform/user/User.h"

namespace wt::test {


inline LRESULT OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<HeadlessScreen>();
    WNDCLASSEXW probe;
    // The owner class is registered only when no earlier test left it registered, so repeated
    // SetUp calls do not register it twice.
    if (!GetClassInfoExW(nullptr, u"WtShellTestOwner", &probe)) {
      WNDCLASSEXW wc;
      wc.lpfnWndProc = OwnerProc;
      wc.lpszClassName = u"WtShellTestOwner";
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(16));
      RegisterClassExW(&wc);
    }
    owner = CreateWindowExW(0, u"WtShellTestOwner", u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 700, 500,
                            nullptr, nullptr, nullptr, nullptr);
    char pattern[] = "/tmp/wt-shell-XXXXXX";
    root = mkdtemp(pattern);
    rootPath = PathFromNative(root);
    // Pumping once lets the new owner window's pending messages run before the test body starts.
    screen->Pump();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    screen.reset();
    UnregisterStandardControls();
  }
  // Each file holds the single character x. A missing parent folder makes the stream fail without
  // any error reaching the test.
  void MakeFile(const std::string& rel) { std::ofstream(root + "/" + rel) << "x"; }
  // A failing mkdir, for example because the folder already exists, is ignored.
  void MakeDir(const std::string& rel) { ::mkdir((root + "/" + rel).c_str(), 0755); }
  std::u16string Path(const std::string& rel) const { return PathFromNative(root + "/" + rel); }

  std::unique_ptr<HeadlessScreen> screen;
  HWND owner = nullptr;
  std::string root;
  std::u16string rootPath;
};

inline std::u16string DocsPath(const char* name) { return SnapshotPath(name); }

}  // namespace wt::test
