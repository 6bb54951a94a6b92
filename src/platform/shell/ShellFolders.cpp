/*
 * Maps special-folder numbers and virtual folders onto the file system, and builds the process's
 * icon list. SpecialFolder turns each CSIDL into a virtual folder or, through FileSystemFolder,
 * into a path with a display name and icon, falling back to the home folder when a sub-folder is
 * missing. VirtualFolderChildren lists home, the root and the volumes that MountedVolumes reads
 * from a mounts table; it decodes escaped mount points and keeps only those under the volume
 * prefixes. The image list holds one icon per ShellIconKind in enum order, which is what lets
 * SystemIconIndex return the enum value itself.
 */
#include "platform/shell/ShellFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/kernel/Unicode.h"
#include "platform/shell/FileSystemNamespace.h"

namespace wt {

namespace {

// "$XDG_CONFIG_HOME" or "~/.config".
std::u16string ConfigFolder() {
  // An unset variable and an empty one both fall back to ~/.config.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) return PathFromNative(config);
  return JoinPath(HomeFolder(), u".config");
}

// A folder below home when it exists, else home itself.
std::u16string HomeSubFolder(std::u16string_view name) {
  std::u16string path = JoinPath(HomeFolder(), name);
  return IsDirectory(path) ? path : HomeFolder();
}

// Any kind other than Desktop and Computer, FileSystem included, comes out as the network folder,
// and the path stays empty.
ShellFolder Virtual(ShellFolderKind kind) {
  ShellFolder f;
  f.kind = kind;
  switch (kind) {
    case ShellFolderKind::Desktop:
      f.displayName = u"Desktop";
      f.icon = ShellIconKind::Desktop;
      break;
    case ShellFolderKind::Computer:
      f.displayName = u"Computer";
      f.icon = ShellIconKind::Computer;
      break;
    default:
      f.displayName = u"Network";
      f.icon = ShellIconKind::Network;
      break;
  }
  return f;
}

// Mount tables write space, tab, newline and backslash as three octal digits after "\".
std::string DecodeMountField(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // An escape counts only when all three digits lie inside the field and the first is 0 to 3, so
    // the value fits in a byte: "\040" gives 0*64 + 4*8 + 0 = 32, a space. Anything else, such as
    // a lone trailing backslash, is copied as it is.
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
        field[i + 3] >= '0' && field[i + 3] <= '7') {
      out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

// A path counts only when something follows the prefix: "/media/usb" is a volume, "/media/" and
// "/mnt/" are not, and "/mnt" itself is.
bool IsVolumeMountPoint(const std::string& point) {
  for (const char* prefix : {"/media/", "/run/media/", "/mnt/"})
    if (point.rfind(prefix, 0) == 0 && point.size() > std::string(prefix).size()) return true;
  return point == "/mnt";
}

}  // namespace

ShellFolder FileSystemFolder(std::u16string_view path) {
  ShellFolder f;
  f.path = std::u16string(path);
  // The root is tested before home, so a home folder of "/" is shown as the file system.
  if (f.path == u"/") {
    f.displayName = u"File System";
    f.icon = ShellIconKind::Drive;
  } else if (f.path == HomeFolder()) {
    f.displayName = u"Home";
    f.icon = ShellIconKind::Home;
  } else {
    f.displayName = DisplayNameOfPath(path);
    f.icon = ShellIconKind::Folder;
  }
  return f;
}

ShellFolder SpecialFolder(int csidl) {
  switch (csidl) {
    case CSIDL_DESKTOP: return Virtual(ShellFolderKind::Desktop);
    case CSIDL_DRIVES: return Virtual(ShellFolderKind::Computer);
    case CSIDL_NETWORK: return Virtual(ShellFolderKind::Network);
    case CSIDL_PERSONAL: {
      ShellFolder f = FileSystemFolder(DocumentsFolder());
      // When the documents folder is home itself, it keeps the Home icon.
      if (f.path != HomeFolder()) f.icon = ShellIconKind::Documents;
      return f;
    }
    case CSIDL_DESKTOPDIRECTORY:
    case CSIDL_COMMON_DESKTOPDIRECTORY: return FileSystemFolder(HomeSubFolder(u"Desktop"));
    case CSIDL_TEMPLATES: return FileSystemFolder(HomeSubFolder(u"Templates"));
    case CSIDL_APPDATA: return FileSystemFolder(IsDirectory(ConfigFolder()) ? ConfigFolder() : HomeFolder());
    // Without a fonts folder, the root is given.
    case CSIDL_FONTS: return FileSystemFolder(IsDirectory(u"/usr/share/fonts") ? u"/usr/share/fonts" : u"/");
    case CSIDL_BITBUCKET: {
      std::u16string trash = JoinPath(HomeFolder(), u".local/share/Trash/files");
      return FileSystemFolder(IsDirectory(trash) ? trash : HomeFolder());
    }
    default: return FileSystemFolder(HomeFolder());
  }
}

std::vector<ShellFolder> VirtualFolderChildren(ShellFolderKind kind) {
  std::vector<ShellFolder> out;
  // Desktop gets home, then the root, then the volumes; Computer gets the root and the volumes;
  // Network gets an empty list.
  if (kind == ShellFolderKind::Desktop) out.push_back(FileSystemFolder(HomeFolder()));
  if (kind == ShellFolderKind::Desktop || kind == ShellFolderKind::Computer) {
    out.push_back(FileSystemFolder(u"/"));
    for (const std::u16string& volume : MountedVolumes()) {
      ShellFolder f = FileSystemFolder(volume);
      // Volumes swap the plain folder icon that FileSystemFolder gives them for the drive icon.
      f.icon = ShellIconKind::Drive;
      out.push_back(f);
    }
  }
  return out;
}

std::vector<std::u16string> MountedVolumes(const std::string& mountsFile) {
  std::vector<std::u16string> out;
  // A table that cannot be opened gives an empty list, since the first getline fails.
  std::ifstream in(mountsFile);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    // Lines with fewer than three fields are skipped, and only the mount point is used.
    if (!(fields >> device >> point >> type)) continue;
    point = DecodeMountField(point);
    if (!IsVolumeMountPoint(point)) continue;
    std::u16string path = PathFromNative(point);
    bool seen = false;
    // Duplicates are dropped by a linear scan, which keeps the order of first appearance.
    for (const std::u16string& p : out) seen = seen || p == path;
    if (!seen) out.push_back(path);
  }
  return out;
}

HIMAGELIST SystemImageList() {
  // Made once, kept for the life of the process as the shell keeps its list.
  static HIMAGELIST list = [] {
    HIMAGELIST l = ImageList_Create(16, 16, ILC_COLOR32, kShellIconKinds, 0);
    for (int i = 0; i < kShellIconKinds; ++i) ImageList_AddIcon(l, ShellIcon(static_cast<ShellIconKind>(i), 16));
    return l;
  }();
  return list;
}

// Relies on the insertion order used in SystemImageList.
int SystemIconIndex(ShellIconKind kind) { return static_cast<int>(kind); }

}  // namespace wt
