#pragma once
// The owner-drawn list of folders and files shared by the open-file dialog and the folder
// chooser: fills a list box from shell items and draws each row with its icon.

#include <string>
#include <vector>

#include "platform/shell/FileSystemNamespace.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

inline constexpr int kFolderListRowHeight = 20;

class FolderList {
 public:
  explicit FolderList(HWND listBox = nullptr) : list_(listBox) {}
  void Attach(HWND listBox) { list_ = listBox; }
  HWND Handle() const { return list_; }

  void Fill(std::vector<ShellItem> items);
  const std::vector<ShellItem>& Items() const { return items_; }
  // The item shown at a list index, nullptr when none.
  const ShellItem* At(int index) const;
  const ShellItem* Selected() const;
  int IndexOfName(std::u16string_view name) const;

  // Answers for the list's WM_MEASUREITEM / WM_DRAWITEM; false when they were not for it.
  bool Measure(MEASUREITEMSTRUCT* mis) const;
  bool Draw(const DRAWITEMSTRUCT* dis) const;

 private:
  HWND list_;
  std::vector<ShellItem> items_;
};

}  // namespace wt
