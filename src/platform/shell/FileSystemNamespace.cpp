/*
 * Maps the folder dialogs' view of the file system onto POSIX calls. Every path is held as UTF-16
 * and turned into native bytes with PathToNative just before stat, lstat, mkdir or rename, so
 * escaped bytes lead back to the same entry. Root paths come from HOME and the XDG user-dirs file,
 * and fall back to home when a folder is missing. ListFolder reads a folder through
 * DirectoryListing, applies ListOptions and sorts folders first in natural name order via
 * CompareDisplayNames. ParentPath, JoinPath, DisplayNameOfPath and ResolveUserPath work on the
 * strings alone and never touch the disk.
 */
#include "platform/shell/FileSystemNamespace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/kernel/DirectoryListing.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/Unicode.h"

namespace wt {

namespace {

std::u16string ErrnoText(int code) { return SystemErrorText(code); }

// stat follows symbolic links, so a link whose target is gone counts as absent here; EntryExists
// uses lstat for that case.
bool StatPath(std::u16string_view path, struct stat* st) {
  return ::stat(PathToNative(path).c_str(), st) == 0;
}

// The value of XDG_DOCUMENTS_DIR in ~/.config/user-dirs.dirs ("$HOME/Documents" form).
std::u16string XdgDocuments(const std::u16string& home) {
  // An empty XDG_CONFIG_HOME counts as unset, so the file is looked for under home's .config.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file = (config && *config) ? std::string(config) : PathToNative(home) + "/.config";
  file += "/user-dirs.dirs";
  // A missing or unreadable file leaves the stream failed, so getline yields nothing and the
  // result is empty.
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    // Only lines that start exactly with the key count, so indented or commented-out lines are
    // skipped; the first matching line that gives a usable path wins.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    // Strips one pair of surrounding quotes: "\"$HOME/Docs\"" becomes "$HOME/Docs".
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // 5 is the length of "$HOME", and the rest keeps its leading slash: with home "/home/u",
    // "$HOME/Docs" gives "/home/u/Docs". A value in any other form, neither "$HOME..." nor
    // absolute, is passed over and the search goes on.
    if (value.rfind("$HOME", 0) == 0) return home + PathFromNative(value.substr(5));
    if (!value.empty() && value[0] == '/') return PathFromNative(value);
  }
  return {};
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::u16string HomeFolder() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the root folder.
  if (home && *home) return PathFromNative(home);
  return u"/";
}

std::u16string DocumentsFolder() {
  std::u16string home = HomeFolder();
  std::u16string xdg = XdgDocuments(home);
  // The XDG answer is used only when that folder exists; otherwise ~/Documents, and if that is
  // missing too, home itself.
  if (!xdg.empty() && IsDirectory(xdg)) return xdg;
  std::u16string documents = JoinPath(home, u"Documents");
  if (IsDirectory(documents)) return documents;
  return home;
}

std::u16string RootPath(ShellRoot root) {
  switch (root) {
    case ShellRoot::MyComputer: return u"/";
    case ShellRoot::Personal: return DocumentsFolder();
    // ShellRoot::Desktop, and any other value, maps to home.
    default: return HomeFolder();
  }
}

std::u16string RootDisplayName(ShellRoot root) {
  switch (root) {
    case ShellRoot::MyComputer: return u"Computer";
    case ShellRoot::Personal: return u"Documents";
    default: return u"Home";
  }
}

std::u16string DisplayName(std::u16string_view name) {
  // The real name stays in ShellItem::name and path. Two names that differ only in their invalid
  // bytes therefore display alike.
  std::u16string out(name);
  for (char16_t& c : out)
    if (c >= 0xDC80 && c <= 0xDCFF) c = 0xFFFD;
  return out;
}

std::u16string DisplayNameOfPath(std::u16string_view path) {
  if (path == u"/") return u"Computer";
  std::u16string p(path);
  while (p.size() > 1 && p.back() == u'/') p.pop_back();
  // With no slash the whole string is the name; "/a/b/" gives "b" once the trailing slashes are
  // dropped.
  size_t slash = p.rfind(u'/');
  return DisplayName(slash == std::u16string::npos ? p : p.substr(slash + 1));
}

std::u16string ParentPath(std::u16string_view path) {
  std::u16string p(path);
  while (p.size() > 1 && p.back() == u'/') p.pop_back();
  // The root and an empty path have no parent, and neither has a relative name without a slash.
  if (p == u"/" || p.empty()) return {};
  size_t slash = p.rfind(u'/');
  if (slash == std::u16string::npos) return {};
  // A child of the root: "/etc" gives "/".
  if (slash == 0) return u"/";
  return p.substr(0, slash);
}

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
  std::u16string out(folder);
  // Adds a separator only when folder lacks one, so "/" and "etc" give "/etc", not "//etc"; an
  // empty folder gives "/name".
  if (out.empty() || out.back() != u'/') out.push_back(u'/');
  out += name;
  return out;
}

bool IsDirectory(std::u16string_view path) {
  struct stat st {};
  return StatPath(path, &st) && S_ISDIR(st.st_mode);
}

bool PathExists(std::u16string_view path) {
  struct stat st {};
  return StatPath(path, &st);
}

bool EntryExists(std::u16string_view path) {
  struct stat st {};
  return ::lstat(PathToNative(path).c_str(), &st) == 0;
}

std::u16string ResolveUserPath(std::u16string_view typed, std::u16string_view base) {
  std::u16string t(typed);
  while (!t.empty() && (t.back() == u' ')) t.pop_back();
  // Only trailing spaces are trimmed; an empty or all-space entry returns base as it is, without
  // resolving it.
  if (t.empty()) return std::u16string(base);
  std::u16string full;
  // Only "~" and "~/..." are expanded; "~user" is taken as a relative name under base.
  if (t == u"~") full = HomeFolder();
  else if (t.rfind(u"~/", 0) == 0) full = JoinPath(HomeFolder(), t.substr(2));
  else if (t[0] == u'/') full = t;
  else full = JoinPath(base, t);
  // Resolve "." and ".." by name.
  std::vector<std::u16string> parts;
  size_t i = 0;
  // Splits on every "/" and drops empty parts (from "//" or a trailing slash) as well as "."; ".."
  // above the root is ignored. With base "/home/u", typed "../x/./y/" gives "/home/x/y". The loop
  // runs while i <= size so the last part is handled.
  while (i <= full.size()) {
    size_t j = full.find(u'/', i);
    if (j == std::u16string::npos) j = full.size();
    std::u16string part = full.substr(i, j - i);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::u16string out;
  for (const std::u16string& p : parts) out += u"/" + p;
  // No parts left means the root.
  return out.empty() ? u"/" : out;
}

int CompareDisplayNames(std::u16string_view a, std::u16string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // Digit runs compare by value. Leading zeros are skipped, keeping at least one digit; the
    // shorter run is smaller, and runs of equal length compare digit by digit. "file2" sorts
    // before "file10" because the run lengths are 1 and 2; "007" ties with "7" here, and the final
    // comparison settles it.
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == u'0') ++si;  // leading zeros do not count
      while (sj + 1 < ej && b[sj] == u'0') ++sj;
      if (ei - si != ej - sj) return (ei - si) < (ej - sj) ? -1 : 1;
      for (size_t k = 0; k < ei - si; ++k)
        if (a[si + k] != b[sj + k]) return a[si + k] < b[sj + k] ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    // Other characters compare one code unit at a time after simple upper-casing, so "a" equals
    // "A"; a surrogate half is upper-cased alone.
    std::u16string ca = UpperCaseUnits(a.substr(i, 1)), cb = UpperCaseUnits(b.substr(j, 1));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  // When one name runs out first, the longer name sorts later.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return a < b ? -1 : (a == b ? 0 : 1);  // a stable order for names that differ only in case
}

bool ListFolder(std::u16string_view folder, const ListOptions& options, std::vector<ShellItem>* items,
                std::u16string* error) {
  items->clear();
  DirectoryListing listing;
  int code = 0;
  if (!listing.Open(JoinPath(folder, u"*"), &code)) {
    // A failure with ENOENT on an existing directory is an empty folder, not an error. Any other
    // failure reports its errno text, or ENOENT's text when no code was set.
    if (code == ENOENT && IsDirectory(folder)) return true;  // an empty folder
    if (error) *error = ErrnoText(code ? code : ENOENT);
    return false;
  }
  FindData data;
  while (listing.Next(&data)) {
    if (data.name == u"." || data.name == u"..") continue;
    ShellItem item;
    item.name = data.name;
    item.path = JoinPath(folder, data.name);
    item.displayName = DisplayName(data.name);
    item.hidden = !data.name.empty() && data.name[0] == u'.';
    item.folder = (data.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // An entry that is not a directory but is flagged as a reparse point is checked with stat
    // through the link; it becomes a folder when its target is a directory.
    if (!item.folder && (data.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) item.folder = IsDirectory(item.path);
    item.size = data.size;
    // The filters run after the item is built, so the files check sees the folder flag resolved
    // through links.
    if (item.hidden && !options.hidden) continue;
    if (!item.folder && !options.files) continue;
    items->push_back(std::move(item));
  }
  // stable_sort puts folders first. Names that compare equal, such as two that show the same
  // U+FFFD, keep the listing order.
  std::stable_sort(items->begin(), items->end(), [](const ShellItem& x, const ShellItem& y) {
    if (x.folder != y.folder) return x.folder;
    return CompareDisplayNames(x.displayName, y.displayName) < 0;
  });
  return true;
}

bool HasSubFolders(std::u16string_view folder, bool hidden) {
  DirectoryListing listing;
  // An unreadable folder reports no sub-folders.
  if (!listing.Open(JoinPath(folder, u"*"))) return false;
  FindData data;
  while (listing.Next(&data)) {
    if (data.name == u"." || data.name == u"..") continue;
    if (!hidden && !data.name.empty() && data.name[0] == u'.') continue;
    // Returns at the first folder found without reading the rest.
    if (data.attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    if ((data.attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsDirectory(JoinPath(folder, data.name))) return true;
  }
  return false;
}

std::u16string CreateFolder(std::u16string_view path) {
  // The error text comes from errno, for example when the name already exists; the mode 0777 is
  // reduced by the process umask.
  if (::mkdir(PathToNative(path).c_str(), 0777) != 0) return ErrnoText(errno);
  return {};
}

std::u16string RenameItem(std::u16string_view path, std::u16string_view newName, std::u16string* newPath) {
  // Rejects names that would leave the parent folder or name no entry.
  if (newName.empty() || newName == u"." || newName == u".." || newName.find(u'/') != std::u16string_view::npos)
    return u"Invalid name";
  std::u16string parent = ParentPath(path);
  // The root and names without a slash cannot be renamed.
  if (parent.empty()) return u"Invalid name";
  std::u16string target = JoinPath(parent, newName);
  // Renaming to the same path skips the check, and POSIX rename of an entry onto itself does
  // nothing and succeeds.
  if (target != path && EntryExists(target)) return ErrnoText(EEXIST);  // never replace an entry, nor a link
  if (::rename(PathToNative(path).c_str(), PathToNative(target).c_str()) != 0) return ErrnoText(errno);
  // newPath is set only on success.
  if (newPath) *newPath = target;
  return {};
}

}  // namespace wt
