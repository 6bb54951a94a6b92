/*
 * Builds the contact sheet in two passes. CollectTiles turns each parsed options item into a tile:
 * it finds the item's image (the master or a member), checks the rectangle and how frames and mask
 * rows divide it, reports faults into problems, and merges items that cut the same rectangle of
 * the same image into one tile; every resource is then added whole. PaintSkinSheet first places
 * the tiles in wrapped rows to learn the sheet's height, then allocates the bitmap and paints the
 * heading, the three previews, their notes and the tiles. Tiles point into the SkinImages they
 * came from, so it must outlive the painting.
 */
#include "SkinSheet.h"

#include <algorithm>
#include <map>

#include "OptionItems.h"

namespace wt::skinart {
namespace {

constexpr int kZoom = 4;
constexpr int kSheetWidth = 2620;
constexpr int kGap = 24;
constexpr Rgb kGround{112, 112, 112};
constexpr Rgb kCheckerA{190, 190, 190};
constexpr Rgb kCheckerB{166, 166, 166};
constexpr Rgb kLabel{248, 248, 248};
constexpr Rgb kTick{255, 230, 120};

// image is borrowed from SkinImages; states is at least 1, and more lists other sections that cut
// the same rectangle.
struct Tile {
  std::string label, more;
  const PixelBitmap* image = nullptr;
  Box rect;
  int states = 1, mask_rows = 0;
};

// The cut-out enlarged kZoom times; key pixels and transparency over a checkerboard.
void PaintTile(Canvas& c, int x, int y, const Tile& t) {
  for (int sy = 0; sy < t.rect.h; ++sy) {
    for (int sx = 0; sx < t.rect.w; ++sx) {
      std::uint32_t p = t.image->Row32(t.rect.y + sy)[t.rect.x + sx];
      Rgb col{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
      double a = (p >> 24) / 255.0;
      // Key-coloured pixels become fully transparent, so only the checkerboard shows; checker
      // squares are 4 sheet pixels counted from the sheet's origin.
      if (col == kKey) a = 0;
      for (int dy = 0; dy < kZoom; ++dy) {
        for (int dx = 0; dx < kZoom; ++dx) {
          int px = x + sx * kZoom + dx, py = y + sy * kZoom + dy;
          c.Set(px, py, ((px / 4 + py / 4) & 1) ? kCheckerA : kCheckerB);
          c.Over(px, py, col, a);
        }
      }
    }
  }
  int bottom = y + t.rect.h * kZoom;
  // With several frames, states + 1 ticks mark the frame borders under the tile, both outer edges
  // included: a 60-pixel strip of 3 frames gets ticks at x, x + 80, x + 160 and x + 240.
  for (int f = 0; f <= t.states && t.states > 1; ++f) {
    int tx = x + f * (t.rect.w / t.states) * kZoom;
    c.Fill({std::max(x, tx - 1), bottom + 1, 2, 5}, kTick);
  }
  // A tile with mask rows gets one tick left of it at half its height.
  if (t.mask_rows > 0) c.Fill({x - 6, y + (t.rect.h / 2) * kZoom - 1, 5, 2}, kTick);
}

std::vector<Tile> CollectTiles(const SkinImages& img, std::string_view options, std::vector<std::string>& problems) {
  std::vector<Tile> tiles;
  std::map<std::string, size_t> seen;
  for (const OptionItem& item : ParseOptionItems(options, problems)) {
    const PixelBitmap* image = item.source == "MASTER" ? &img.master : img.Member(item.source);
    std::string name = "[" + item.section + "] " + item.key;
    if (!image) {
      problems.push_back(name + ": no image " + item.source);
      continue;
    }
    // '!' takes the whole image instead of the item's rectangle.
    Box rect = item.notation == '!' ? Box{0, 0, image->Width(), image->Height()} : item.rect;
    if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.Right() > image->Width() ||
        rect.Bottom() > image->Height()) {
      problems.push_back(name + ": rectangle outside " + item.source);
      continue;
    }
    // These two checks only report; the tile is still kept.
    if (item.states > 1 && rect.w % item.states != 0) problems.push_back(name + ": frames do not divide the width");
    if (item.mask_rows > 0 && rect.h % (item.mask_rows + 1) != 0)
      problems.push_back(name + ": mask rows do not divide the height");
    // Image name plus rectangle identifies a cut; a repeat adds its section to the first tile's
    // note as "also A, B", with the key too for GLOBALINFO, and gets no tile of its own.
    std::string id = item.source + ":" + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," +
                     std::to_string(rect.w) + "," + std::to_string(rect.h);
    if (auto it = seen.find(id); it != seen.end()) {
      Tile& t = tiles[it->second];
      t.more += (t.more.empty() ? "also " : ", ") + item.section + (item.section == "GLOBALINFO" ? " " + item.key : "");
      continue;
    }
    seen[id] = tiles.size();
    tiles.push_back({name, "", image, rect, std::max(1, item.states), item.mask_rows});
  }
  // Resources come after all option items, each whole and without the duplicate check; one 48
  // pixels wide is shown as three frames.
  for (const auto& [name, bitmap] : img.resources)
    tiles.push_back({"resource " + name, "", &bitmap, {0, 0, bitmap.Width(), bitmap.Height()},
                     bitmap.Width() == 48 ? 3 : 1, 0});
  return tiles;
}

}  // namespace

// Stored names are upper-cased for the comparison but the argument is not, so callers pass an
// upper-case name; the first match wins.
const PixelBitmap* SkinImages::Member(std::string_view upper_name) const {
  for (const auto& [name, bitmap] : members) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return std::toupper(ch); });
    if (upper == upper_name) return &bitmap;
  }
  return nullptr;
}

// Exact, case-sensitive match; the first match wins.
const PixelBitmap* SkinImages::Resource(std::string_view wanted) const {
  for (const auto& [name, bitmap] : resources)
    if (name == wanted) return &bitmap;
  return nullptr;
}

PixelBitmap PaintSkinSheet(const SkinImages& img, std::string_view options, TextPainter& text,
                           std::vector<std::string>& problems) {
  std::vector<Tile> tiles = CollectTiles(img, options, problems);

  // Lay the tiles out in rows first, to know the height.
  struct Placed {
    const Tile* tile;
    int x, y;
  };
  std::vector<Placed> placed;
  // Tiles start below the heading and previews, which end by y 280 (236 rows from y 44).
  const int top = 40 + 260 + 40;
  int x = kGap, y = top, row_h = 0;
  for (const Tile& t : tiles) {
    // A tile is as wide as the widest of its enlarged image, label and note, and as tall as 34
    // label rows, the image and 10 spare rows.
    int w = std::max({t.rect.w * kZoom, text.Measure(t.label, 13), text.Measure(t.more, 11)});
    int h = 34 + t.rect.h * kZoom + 10;
    // A row wraps when the tile would cross the right margin, but never before its first tile, so
    // an over-wide tile still gets placed.
    if (x + w > kSheetWidth - kGap && x > kGap) {
      x = kGap;
      y += row_h + kGap;
      row_h = 0;
    }
    placed.push_back({&t, x, y});
    x += w + kGap * 2;
    row_h = std::max(row_h, h);
  }
  // Only now is the height known: the last row's top plus its tallest tile and a gap; with no
  // tiles it is 364.
  PixelBitmap sheet(kSheetWidth, y + row_h + kGap);
  Canvas c(sheet);
  c.Fill({0, 0, sheet.Width(), sheet.Height()}, kGround);
  text.Draw(c, kGap, 28, "Dadidu (internal): every item of Options.dat cut by its own rectangle, 4x; "
                         "checkerboard = key colour or transparency; yellow ticks = frame and mask borders",
            kLabel, 15);
  // Each preview starts 40 pixels right of the box the previous one returned.
  Box first = PaintPreview(c, kGap, 44, img, text, true);
  Box second = PaintPreview(c, first.Right() + 40, 44, img, text, false);
  Box controls = PaintControlsPreview(c, second.Right() + 40, 54, img, text);
  int notes = controls.Right() + 40;
  text.Draw(c, notes, 70, "At 100 %. First: the main window active, pointer over the close button,", kLabel, 13);
  text.Draw(c, notes, 88, "hot edit and button, pressed button. Second: the same window inactive.", kLabel, 13);
  text.Draw(c, notes, 106, "Third: items of the other sections (tabs, group box, combo box,", kLabel, 13);
  text.Draw(c, notes, 124, "progress, scroll bar, status bar).", kLabel, 13);
  for (const Placed& p : placed) {
    text.Draw(c, p.x, p.y + 12, p.tile->label, kLabel, 13);
    if (!p.tile->more.empty()) text.Draw(c, p.x, p.y + 26, p.tile->more, {222, 222, 222}, 11);
    PaintTile(c, p.x, p.y + 34, *p.tile);
  }
  return sheet;
}

}  // namespace wt::skinart
