#pragma once
// "wendtext skin-info [PATH]": loads a skin package (".asz") or a skin folder (or its
// "Options.dat") through the skin manager (with no PATH: the internal skin) and prints its model:
//
//   skin NAME version=VERSION sections=N items=M patterns=P
//   section INDEX NAME parent=PARENTCLASS states=N color=C hotcolor=C transparency=T border=I
//   item INDEX SECTION KEY kind=K rect=L,T,R,B states=N maskrows=N fill=F margins=L,T,R,B image=WxH|master
//
// one line per section and per image item in table order, numbers in decimal, colours as
// converted 32-bit values, an empty parent as "-". When the skin cannot be loaded it prints the
// loader's error text to `err`, with where it happened (package or folder, member, options
// section and key), and returns 1; so does a skin without options. Images the loader left out
// are named in warnings on `err`. Bad usage returns 2.

#include <iosfwd>
#include <string>
#include <vector>

namespace wt {

class TsSkinManager;

// `args` are the arguments after "skin-info".
int RunSkinInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunSkinInfo(const std::vector<std::string>& args);

// The listing of a loaded manager's model, as printed by the command.
void PrintSkinModel(const TsSkinManager& manager, std::ostream& out);

// Loads the skin a command names into a new manager: a package or a skin folder (or its
// "Options.dat") at `path`, or the internal skin when `path` is empty. False after printing
// why to `err` (the skin is not found, the loader's error and where, or no options).
bool LoadCommandSkin(TsSkinManager& manager, const std::string& path, std::ostream& err);

}  // namespace wt
