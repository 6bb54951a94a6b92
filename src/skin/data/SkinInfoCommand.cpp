/*
 * Runs the skin-info command. A path becomes a skin directory and name, a TsSkinManager loads the
 * skin, and the command reports warnings and the load error with the place the loader recorded,
 * then prints the model's sections and items one per line. LoadCommandSkin only sets the manager's
 * directory and name; any load happens inside SetSkinName, which catches load errors, so they are
 * read back through LastLoadError rather than caught here. RunSkinInfo wraps both steps and maps
 * the outcome to exit codes 0, 1 and 2.
 */
#include "skin/data/SkinInfoCommand.h"

#include <iostream>
#include <new>
#include <ostream>

#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinFileSystemSeam.h"
#include "skin/data/SkinLoadPlace.h"
#include "skin/data/SkinManager.h"
#include "skin/data/SkinStrings.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

constexpr const char* kUsage = "Usage: wendtext skin-info [PATH]\n"
                               "  PATH  a skin package (.asz) or a skin folder; none: the internal skin\n";

std::string Text(std::u16string_view s) { return Utf16ToUtf8(s); }

std::int64_t Color(std::int32_t value) {
  // The resolved colour is cast to a signed 32-bit value, so colours with the top bit set print as
  // negative numbers.
  return static_cast<std::int32_t>(ResolveColor(static_cast<COLORREF>(value)));
}

// Splits a skin path (a package, a skin folder or its "Options.dat") into the folder that holds
// the skin and the skin's name.
bool SplitSkinPath(std::u16string path, std::u16string* directory, std::u16string* name) {
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  // The options file of a skin folder stands for its folder.
  auto last = path.rfind(u'/');
  // "/skins/Blue/Options.dat" becomes "/skins/Blue", so the directory is "/skins/" and the name
  // "Blue"; the options file counts only if it exists.
  if (last != std::u16string::npos && last > 0 && UpperCase(path.substr(last + 1)) == u"OPTIONS.DAT" &&
      SkinFileExists(path)) {
    path.resize(last);
  }
  auto slash = path.rfind(u'/');
  *directory = slash == std::u16string::npos ? u"/" : path.substr(0, slash + 1);
  std::u16string base = slash == std::u16string::npos ? path : path.substr(slash + 1);
  // A file must end in ".asz" in any letter case and loses that ending: "/skins/Blue.asz" gives
  // name "Blue", "/skins/Blue.zip" is refused. A directory keeps its whole base name.
  if (SkinFileExists(path)) {
    if (base.size() <= 4 || UpperCase(base.substr(base.size() - 4)) != u".ASZ") return false;
    base.resize(base.size() - 4);
  }
  *name = base;
  // "/" alone leaves an empty base and is refused.
  return !base.empty();
}

}  // namespace

void PrintSkinModel(const TsSkinManager& manager, std::ostream& out) {
  const SkinModel& m = manager.Model();
  out << "skin " << Text(manager.SkinName()) << " version=" << Text(manager.SkinInfo())
      << " sections=" << m.SkinSectionTable.size() << " items=" << m.SkinMaskTable.size()
      << " patterns=" << m.SkinPatternTable.size() << "\n";
  for (std::size_t i = 0; i < m.SkinSectionTable.size(); ++i) {
    const auto& s = m.SkinSectionTable[i];
    out << "section " << i << " " << Text(s.Name) << " parent=" << (s.ParentClass.empty() ? "-" : Text(s.ParentClass))
        << " states=" << s.States << " color=" << Color(s.Color) << " hotcolor=" << Color(s.HotColor)
        << " transparency=" << s.Transparency << " border=" << s.BorderMaskIndex << "\n";
  }
  for (std::size_t i = 0; i < m.SkinMaskTable.size(); ++i) {
    const auto& item = m.SkinMaskTable[i];
    const RECT& r = item.SourceRect;
    out << "item " << i << " " << Text(item.Section) << " " << Text(item.Key) << " kind=" << int{item.Kind}
        << " rect=" << r.left << "," << r.top << "," << r.right << "," << r.bottom
        << " states=" << item.StateCount << " maskrows=" << item.MaskRows << " fill=" << item.FillMode
        << " margins=" << item.MarginLeft << "," << item.MarginTop << "," << item.MarginRight << ","
        << item.MarginBottom << " image=";
    // An item without its own image is cut from the master bitmap.
    if (item.Image) {
      out << item.Image->Width() << "x" << item.Image->Height();
    } else {
      out << "master";
    }
    out << "\n";
  }
}

bool LoadCommandSkin(TsSkinManager& manager, const std::string& path_text, std::ostream& err) {
  std::string where = "the internal skin";
  if (path_text.empty()) {
    if (!AddInternalSkin(manager)) {
      err << "The program carries no internal skin\n";
      return false;
    }
    manager.SetSkinName(kInternalSkinName);
  } else {
    std::u16string path = FullPathName(PathFromNative(path_text));
    std::u16string directory;
    std::u16string name;
    if ((!SkinFileExists(path) && !SkinDirectoryExists(path)) || !SplitSkinPath(path, &directory, &name)) {
      err << "Cannot find the skin \"" << path_text << "\"\n";
      return false;
    }
    where = (SkinFileExists(path) ? "package \"" : "skin folder \"") + path_text + "\"";
    // The directory is set before the name because setting the name is what loads, and the package
    // or folder is looked up under that directory.
    manager.SetSkinDirectory(directory);
    manager.SetSkinName(name);
  }
  // Warnings are printed even when the load then fails, each tagged with where it happened.
  for (const std::u16string& warning : TakeSkinLoadWarnings()) err << "warning: " << Text(warning) << " (" << where << ")\n";
  // The loader's own words, then where it was.
  if (!manager.LastLoadError().empty()) {
    err << Text(manager.LastLoadError()) << " (" << where;
    if (!manager.LastLoadErrorPlace().empty()) err << ", " << Text(manager.LastLoadErrorPlace());
    err << ")\n";
    return false;
  }
  // A skin that loaded but whose options held no section is reported as lacking options.
  if (manager.Active() && !manager.LastLoadHadOptions()) {
    err << "The skin holds no options: \"Options.dat\" is missing or empty (" << where << ")\n";
    return false;
  }
  if (!manager.Active()) {
    err << "Cannot find the skin \"" << (path_text.empty() ? Text(kInternalSkinName) : path_text) << "\"\n";
    return false;
  }
  return true;
}

int RunSkinInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // More than one argument prints the usage to err with code 2; a single "-h" or "--help" prints
  // it to out with code 0.
  if (args.size() > 1 || (args.size() == 1 && (args[0] == "-h" || args[0] == "--help"))) {
    (args.size() == 1 ? out : err) << kUsage;
    return args.size() == 1 ? 0 : 2;
  }
  // A skin too large for the memory there is fails like any other bad skin.
  try {
    // A manager created while no manager is default becomes the default one.
    TsSkinManager manager(nullptr);
    if (!LoadCommandSkin(manager, args.empty() ? std::string() : args[0], err)) return 1;
    PrintSkinModel(manager, out);
  } catch (const std::bad_alloc&) {
    err << "Out of memory\n";
    return 1;
  }
  return 0;
}

int RunSkinInfo(const std::vector<std::string>& args) { return RunSkinInfo(args, std::cout, std::cerr); }

}  // namespace wt
