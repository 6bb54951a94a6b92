/*
 * Runs the skin-paint command. The arguments are parsed into a PaintRequest, the skin is loaded,
 * and the section is found by its upper-cased name. The section item is then painted over a new
 * bitmap of the asked size and saved as PNG. Parsing rejects anything it does not know: an unknown
 * "--" option, a missing value or a wrong count of positional arguments prints the usage text and
 * returns 2.
 */
#include "skin/paint/SkinPaintCommand.h"

#include <charconv>
#include <ostream>

#include "platform/gdi/ImageCodecs.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/SkinInfoCommand.h"
#include "skin/data/SkinManager.h"
#include "skin/data/SkinStrings.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

// ParseSize rejects larger sides, so a request like 100000x1 is a usage error before any bitmap is
// made.
constexpr int kLargestSide = 8192;

constexpr const char* kUsage =
    "Usage: wendtext skin-paint [--skin PATH] [--state N] [--parent COLOR] SECTION WxH OUT.png\n"
    "  SECTION   the section of the skin to paint (background, corner images, border)\n"
    "  WxH       the size of the picture, 1 to 8192 pixels each way\n"
    "  OUT.png   where to write the picture (8-bit RGB)\n"
    "  --skin    a skin package (.asz) or a skin folder; none: the program's own skin\n"
    "  --state   the state to paint: 0 normal (the default), 1 hot, 2 pressed, ...\n"
    "  --parent  the colour behind the section as the skin files write it (decimal, red in the\n"
    "            low byte); none: the key colour, as when the parent tells nothing\n";

// Accepts only text that from_chars reads in full. "12" passes; "12a", " 12", empty text and
// out-of-range values fail, so trailing characters are never ignored.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first x or X: "640x480" gives 640 and 480. "640x" and "x480" fail on the empty
// side, and each side must be 1 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseNumber(std::string_view(text).substr(0, x), width) &&
         ParseNumber(std::string_view(text).substr(x + 1), height) && width >= 1 && height >= 1 &&
         width <= kLargestSide && height <= kLargestSide;
}

struct PaintRequest {
  std::string skin;
  int state = 0;
  // KeyColor here stands for "no --parent given"; RunSkinPaint passes it on unresolved.
  COLORREF parent = KeyColor;
  std::string section;
  int width = 0, height = 0;
  std::string out;
};

// False for bad usage.
bool ParseArguments(const std::vector<std::string>& args, PaintRequest& request) {
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool has_value = i + 1 < args.size();
    if (a == "--skin") {
      if (!has_value) return false;
      request.skin = args[++i];
      if (request.skin.empty()) return false;
    } else if (a == "--state") {
      // Only negatives are refused here; large states are left for the painter to limit.
      if (!has_value || !ParseNumber(args[++i], request.state) || request.state < 0) return false;
    } else if (a == "--parent") {
      std::int64_t value = 0;
      // Read as 64-bit so every COLORREF value, including those above INT_MAX, can be given, while
      // anything outside 0..0xFFFFFFFF is refused.
      if (!has_value || !ParseNumber(args[++i], value) || value < 0 || value > 0xFFFFFFFFLL) return false;
      request.parent = static_cast<COLORREF>(value);
    } else if (a.size() > 1 && a[0] == '-' && a.substr(0, 2) == "--") {
      return false;
    } else {
      positional.push_back(a);
    }
  }
  // Exactly SECTION, WxH and OUT, in that order; an empty section or output path is bad usage.
  if (positional.size() != 3 || positional[0].empty() || positional[2].empty()) return false;
  request.section = positional[0];
  request.out = positional[2];
  return ParseSize(positional[1], request.width, request.height);
}

}  // namespace

int RunSkinPaint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help only as the sole argument: with others, "--help" is an unknown option and "-h" a
  // positional.
  if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
    out << kUsage;
    return 0;
  }
  PaintRequest request;
  if (!ParseArguments(args, request)) {
    err << kUsage;
    return 2;
  }
  TsSkinManager manager(nullptr);
  if (!LoadCommandSkin(manager, request.skin, err)) return 1;
  // Lookup is by the upper-cased name, so "button" and "Button" find the same section.
  std::u16string name = UpperCase(Utf8ToUtf16(request.section));
  int index = manager.GetSkinIndex(name);
  if (index < 0) {
    err << "The skin has no section \"" << request.section << "\"\n";
    return 1;
  }
  PixelBitmap picture = MakeBitmap32(request.width, request.height);
  ParentBackground parent;
  // A given colour goes through ResolveColor; KeyColor is kept as it is so the painter sees a
  // parent that gives nothing.
  parent.FillColor = request.parent == KeyColor ? KeyColor : ResolveColor(request.parent);
  // Textures -1 select the section's own patterns. Offset (0, 0) with the full rectangle covers
  // the whole bitmap.
  PaintSectionItem(index, name, parent, -1, -1, &manager, picture, POINT{0, 0},
                   RECT{0, 0, request.width, request.height}, request.state, 1);
  // Failure is reported as a non-empty message; the output path is made absolute before saving.
  std::u16string error = SavePngFile(picture, FullPathName(PathFromNative(request.out)), PngAlpha::Opaque);
  if (!error.empty()) {
    err << "Cannot write \"" << request.out << "\": " << Utf16ToUtf8(error) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace wt
