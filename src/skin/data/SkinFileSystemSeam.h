#pragma once
// Seam: the few file-system operations the skin loader needs (existence, whole-file reads with a
// size bound, listing a folder with entry kinds, case-insensitive lookup, the home folder). The
// kernel's file API has no whole-file read or existence test yet; this stands in for those.
// Paths are UTF-16 and cross to Linux with surrogate escapes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

bool SkinFileExists(std::u16string_view path);       // a regular file (links followed)
bool SkinDirectoryExists(std::u16string_view path);  // a directory (links followed)

// Reads the whole file; a missing or unreadable file raises its system error text, a file that
// is larger than a skin package can sensibly be raises "Stream read error".
std::vector<std::uint8_t> ReadSkinFile(std::u16string_view path);

struct SkinDirEntry {
  std::u16string name;
  bool is_directory = false;
  bool is_file = false;
};
// The entries of a folder without "." and "..", in the order of their upper-cased names;
// empty when the folder cannot be read.
std::vector<SkinDirEntry> ListSkinDirectory(std::u16string_view path);

// `folder` (ending in "/") joined with `name`; when no entry of exactly that name exists, the
// first entry whose name matches without regard to letter case (skins are often made on systems
// whose file names ignore case, and their options name files in upper case).
std::u16string ResolveSkinPathNoCase(std::u16string_view folder, std::u16string_view name);

std::u16string SkinHomeFolder();        // no trailing "/"

}  // namespace wt

namespace wt {
// The process's command-line arguments after the program name (read from /proc/self/cmdline);
// the application object will provide them once it exists.
std::vector<std::u16string> ProcessArguments();
// Whether one argument, lower-cased, equals `lowered` ("/actest", "/acver").
bool HasCommandLineSwitch(std::u16string_view lowered);
}  // namespace wt
