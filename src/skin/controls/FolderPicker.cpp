/*
 * Keeps the one folder picker a program installs and runs it, falling back to the platform's plain
 * folder chooser.
 */
#include "skin/controls/FolderPicker.h"

#include "platform/shell/FolderChooser.h"
#include "platform/user/User.h"

namespace wt {

namespace {

FolderPicker& Installed() {
  static FolderPicker picker;
  return picker;
}

}  // namespace

void SetFolderPicker(FolderPicker picker) { Installed() = std::move(picker); }

bool PickFolder(FolderPickRequest& request) {
  if (Installed()) return Installed()(request);
  FolderRequest plain;
  plain.folder = request.folder;
  // The fallback passes only the starting folder, and request.folder changes only when a folder is
  // chosen.
  if (!RunFolderChooser(GetActiveWindow(), &plain)) return false;
  request.folder = plain.folder;
  return true;
}

}  // namespace wt
