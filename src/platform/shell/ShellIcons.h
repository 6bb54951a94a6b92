#pragma once
// Folder and file icons drawn by the platform, at 16 pixels for lists and 32 for large views,
// plus the small toolbar glyphs of the folder dialogs. Shared handles, never freed by callers.

#include "platform/gdi/GdiTypes.h"

namespace wt {

enum class ShellIconKind { Folder, OpenFolder, File, TextFile, Home, Computer, Documents, Up, Desktop, Drive, Network };
inline constexpr int kShellIconKinds = 11;

HICON ShellIcon(ShellIconKind kind, int size);

}  // namespace wt
