// wt_skinart: draws the pictures of the internal skin "Dadidu (internal)" and its contact sheet.
//
//   wt_skinart [--icons ICON_DIR] SKIN_DIR RESOURCE_DIR SHEET_PNG [FONT]
//
// SKIN_DIR receives Master.bmp, Huge.bmp and the five glow PNGs next to its Options.dat (which
// it reads to cut the sheet's items); RESOURCE_DIR receives acSHDA.png, acSHDI.png and the edit
// glyphs SF.png ... SC.png; ICON_DIR, when given, the program's icon as wendtext-SIZE.png at
// every size the desktop asks for. The output is deterministic, so regenerating an unchanged skin
// leaves the committed files byte for byte as they are.

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ExtraArt.h"
#include "IconArt.h"
#include "ImageFiles.h"
#include "Layout.h"
#include "MasterArt.h"
#include "SkinSheet.h"

using namespace wt;
using namespace wt::skinart;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string icons;
  if (args.size() >= 2 && args[0] == "--icons") {
    icons = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 3) {
    std::cerr << "usage: wt_skinart [--icons ICON_DIR] SKIN_DIR RESOURCE_DIR SHEET_PNG [FONT]\n";
    return 2;
  }
  const std::string skin = args[0], res = args[1], sheet_path = args[2];
  const std::string font = args.size() > 3 ? args[3] : "/usr/share/wine/fonts/tahoma.ttf";

  std::ifstream options_in(skin + "/Options.dat", std::ios::binary);
  if (!options_in) {
    std::cerr << "wt_skinart: cannot read " << skin << "/Options.dat\n";
    return 1;
  }
  std::string options((std::istreambuf_iterator<char>(options_in)), std::istreambuf_iterator<char>());

  SkinImages images;
  images.master = PaintMaster();
  images.members.emplace_back("Huge.bmp", PaintHuge());
  images.members.emplace_back("CloseAG.png", PaintGlow(CaptionGlyph::Close, 27));
  images.members.emplace_back("CloseG.png", PaintGlow(CaptionGlyph::Close, 27));
  images.members.emplace_back("MaxG.png", PaintGlow(CaptionGlyph::Max, 23));
  images.members.emplace_back("MinG.png", PaintGlow(CaptionGlyph::Min, 24));
  images.members.emplace_back("NormG.png", PaintGlow(CaptionGlyph::Restore, 23));
  images.resources.emplace_back("acSHDA", PaintShadow(true));
  images.resources.emplace_back("acSHDI", PaintShadow(false));
  const std::pair<const char*, EditGlyph> glyphs[] = {{"SF", EditGlyph::File}, {"SR", EditGlyph::Folder},
                                                      {"SD", EditGlyph::Date}, {"SE", EditGlyph::Button},
                                                      {"SC", EditGlyph::Calculator}};
  for (const auto& [name, glyph] : glyphs) images.resources.emplace_back(name, PaintEditGlyph(glyph));

  bool ok = WriteBmp24(skin + "/Master.bmp", images.master);
  for (const auto& [name, bitmap] : images.members) {
    bool bmp = name.ends_with(".bmp");
    ok = (bmp ? WriteBmp24(skin + "/" + name, bitmap) : WritePng(skin + "/" + name, bitmap)) && ok;
  }
  for (const auto& [name, bitmap] : images.resources) ok = WritePng(res + "/" + name + ".png", bitmap) && ok;
  if (!icons.empty()) {
    for (int size : kIconSizes)
      ok = WritePng(icons + "/wendtext-" + std::to_string(size) + ".png", PaintProgramIcon(size)) && ok;
  }

  TextPainter text(font);
  if (!text.Ok()) std::cerr << "wt_skinart: cannot load the font " << font << "; labels are left out\n";
  std::vector<std::string> problems;
  PixelBitmap sheet = PaintSkinSheet(images, options, text, problems);
  ok = WritePng(sheet_path, sheet, true) && ok;
  for (const std::string& p : problems) std::cerr << "wt_skinart: " << p << "\n";
  if (!ok) std::cerr << "wt_skinart: could not write every file\n";
  return ok && problems.empty() ? 0 : 1;
}
