#pragma once
// The shell's special folders and the virtual folders above the file system, as the folder
// picker's tree shows them: the desktop holds the home folder, the file system's root "/" and
// the mounted volumes; the computer holds "/" and the volumes; the network holds nothing here.
// Special folders are asked for by the numbers programs use for them (CSIDL_*); those without
// an equivalent on this system are the home folder. Also the system image list: one icon per
// kind of folder, shared by every tree and list of the process.

#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/ShellIcons.h"
#include "platform/user/ImageList.h"

namespace wt {

inline constexpr int CSIDL_DESKTOP = 0x00;
inline constexpr int CSIDL_INTERNET = 0x01;
inline constexpr int CSIDL_PROGRAMS = 0x02;
inline constexpr int CSIDL_CONTROLS = 0x03;
inline constexpr int CSIDL_PRINTERS = 0x04;
inline constexpr int CSIDL_PERSONAL = 0x05;
inline constexpr int CSIDL_FAVORITES = 0x06;
inline constexpr int CSIDL_STARTUP = 0x07;
inline constexpr int CSIDL_RECENT = 0x08;
inline constexpr int CSIDL_SENDTO = 0x09;
inline constexpr int CSIDL_BITBUCKET = 0x0A;
inline constexpr int CSIDL_STARTMENU = 0x0B;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x10;
inline constexpr int CSIDL_DRIVES = 0x11;
inline constexpr int CSIDL_NETWORK = 0x12;
inline constexpr int CSIDL_FONTS = 0x14;
inline constexpr int CSIDL_TEMPLATES = 0x15;
inline constexpr int CSIDL_COMMON_STARTMENU = 0x16;
inline constexpr int CSIDL_COMMON_PROGRAMS = 0x17;
inline constexpr int CSIDL_COMMON_STARTUP = 0x18;
inline constexpr int CSIDL_COMMON_DESKTOPDIRECTORY = 0x19;
inline constexpr int CSIDL_APPDATA = 0x1A;
inline constexpr int CSIDL_PRINTHOOD = 0x1B;

enum class ShellFolderKind { FileSystem, Desktop, Computer, Network };

struct ShellFolder {
  ShellFolderKind kind = ShellFolderKind::FileSystem;
  std::u16string path;         // empty for the virtual folders
  std::u16string displayName;  // "Desktop", "Computer", "Network", "Home", "File System", a name
  ShellIconKind icon = ShellIconKind::Folder;
  bool IsVirtual() const { return kind != ShellFolderKind::FileSystem; }
};

ShellFolder SpecialFolder(int csidl);
// A folder of the file system as a shell folder (its icon: home, root or volume, else a folder).
ShellFolder FileSystemFolder(std::u16string_view path);
// The children of a virtual folder, in the order shown.
std::vector<ShellFolder> VirtualFolderChildren(ShellFolderKind kind);
// Mount points of removable and extra volumes (under /media, /run/media and /mnt), read from a
// mounts table in the form of /proc/self/mounts; escaped characters ("\040") are decoded.
std::vector<std::u16string> MountedVolumes(const std::string& mountsFile = "/proc/self/mounts");

// The process's system image list (16 x 16) and the index of each icon kind in it.
HIMAGELIST SystemImageList();
int SystemIconIndex(ShellIconKind kind);

}  // namespace wt
