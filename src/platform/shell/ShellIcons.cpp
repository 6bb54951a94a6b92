/*
 * Draws the shell's icons as vector shapes and hands out cached icon handles. Each shape is filled
 * into a CoverageMask and painted onto a PixelBitmap with PaintMask, with later layers over
 * earlier ones, so the order of calls decides what covers what. Coordinates are designed on a
 * 16-unit square and multiplied by k = size / 16. ShellIcon draws a given kind at a given size
 * once, turns the pixels into an icon and keeps the handle in a static map for every later call.
 */
#include "platform/shell/ShellIcons.h"

#include <map>

#include "platform/gdi/Icon.h"
#include "platform/user/ShapeRaster.h"

namespace wt {

namespace {

constexpr COLORREF kFolderBack = RGB(226, 176, 56);
constexpr COLORREF kFolderFront = RGB(252, 214, 106);
constexpr COLORREF kPaperEdge = RGB(140, 140, 140);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kLines = RGB(120, 160, 210);
constexpr COLORREF kBlue = RGB(0, 120, 215);
constexpr COLORREF kDark = RGB(70, 70, 70);

// Designed on a 16-unit square, scaled to the size.
void Folder(PixelBitmap& px, double k, bool open) {
  CoverageMask back(px.Width(), px.Height());
  // Back layer: a tab at the top left (x 1 to 7), then the body below it. At size 32, k is 2 and
  // the tab spans pixels 2 to 14.
  back.FillRoundRect(1 * k, 2.5 * k, 7 * k, 5 * k, 0.8 * k);
  back.FillRoundRect(1 * k, 4 * k, 15 * k, 14 * k, 0.8 * k);
  PaintMask(px, back, kFolderBack);
  CoverageMask front(px.Width(), px.Height());
  // The front is painted over the back's lower part: a slanted quadrilateral for an open folder,
  // or a rounded rectangle from y 6 for a closed one. Either way the back stays visible above it.
  if (open) front.FillPolygon({{3 * k, 7 * k}, {16 * k, 7 * k}, {14 * k, 14 * k}, {1 * k, 14 * k}});
  else front.FillRoundRect(1 * k, 6 * k, 15 * k, 14 * k, 0.8 * k);
  PaintMask(px, front, kFolderFront);
}

void Paper(PixelBitmap& px, double k, bool lines) {
  CoverageMask edge(px.Width(), px.Height());
  // First a grey outline with its top right corner cut off, then a white sheet one unit smaller
  // inside it, then the folded corner in light grey over the cut.
  edge.FillPolygon({{3 * k, 1 * k}, {10 * k, 1 * k}, {13.5 * k, 4.5 * k}, {13.5 * k, 15 * k}, {3 * k, 15 * k}});
  PaintMask(px, edge, kPaperEdge);
  CoverageMask inner(px.Width(), px.Height());
  inner.FillPolygon({{4 * k, 2 * k}, {9.5 * k, 2 * k}, {12.5 * k, 5 * k}, {12.5 * k, 14 * k}, {4 * k, 14 * k}});
  PaintMask(px, inner, kPaper);
  CoverageMask fold(px.Width(), px.Height());
  fold.FillPolygon({{9.5 * k, 1.5 * k}, {13 * k, 5 * k}, {9.5 * k, 5 * k}});
  PaintMask(px, fold, RGB(200, 200, 200));
  if (lines) {
    CoverageMask l(px.Width(), px.Height());
    // Four text lines at y 7, 9, 11 and 13, each running from x 5.5 to 11.
    for (int i = 0; i < 4; ++i) l.StrokeLine(5.5 * k, (7 + i * 2) * k, 11 * k, (7 + i * 2) * k, 0.9 * k);
    PaintMask(px, l, kLines);
  }
}

PixelBitmap Draw(ShellIconKind kind, int size) {
  PixelBitmap px(size, size);
  // At 16 pixels k is 1, so units are pixels; at 32 each unit is 2 pixels.
  double k = size / 16.0;
  switch (kind) {
    case ShellIconKind::Folder: Folder(px, k, false); break;
    case ShellIconKind::OpenFolder: Folder(px, k, true); break;
    case ShellIconKind::File: Paper(px, k, false); break;
    case ShellIconKind::TextFile: Paper(px, k, true); break;
    case ShellIconKind::Documents: {
      Folder(px, k, false);
      CoverageMask sheet(size, size);
      // The documents icon is the closed folder with a white sheet laid over its upper part.
      sheet.FillRoundRect(5 * k, 3 * k, 11 * k, 8 * k, 0.5 * k);
      PaintMask(px, sheet, kPaper);
      break;
    }
    case ShellIconKind::Home: {
      CoverageMask roof(size, size);
      // A blue roof triangle, then light walls overlapping its base, then a dark door.
      roof.FillPolygon({{8 * k, 1.5 * k}, {15.5 * k, 8 * k}, {0.5 * k, 8 * k}});
      PaintMask(px, roof, kBlue);
      CoverageMask walls(size, size);
      walls.FillRoundRect(3 * k, 7.5 * k, 13 * k, 15 * k, 0.5 * k);
      PaintMask(px, walls, RGB(245, 245, 245));
      CoverageMask door(size, size);
      door.FillRoundRect(6.8 * k, 10 * k, 9.2 * k, 15 * k, 0.3 * k);
      PaintMask(px, door, kDark);
      break;
    }
    case ShellIconKind::Computer: {
      CoverageMask screen(size, size);
      // Dark screen frame, lighter glass inset about 1.2 units, then a stand and base below the
      // screen.
      screen.FillRoundRect(1 * k, 2 * k, 15 * k, 11.5 * k, 1 * k);
      PaintMask(px, screen, kDark);
      CoverageMask glass(size, size);
      glass.FillRoundRect(2.2 * k, 3.2 * k, 13.8 * k, 10.3 * k, 0.4 * k);
      PaintMask(px, glass, RGB(120, 190, 240));
      CoverageMask stand(size, size);
      stand.FillRoundRect(6.5 * k, 11.5 * k, 9.5 * k, 13.5 * k, 0.2 * k);
      stand.FillRoundRect(4 * k, 13.5 * k, 12 * k, 14.8 * k, 0.5 * k);
      PaintMask(px, stand, kDark);
      break;
    }
    case ShellIconKind::Desktop: {
      CoverageMask screen(size, size);
      screen.FillRoundRect(0.5 * k, 2 * k, 15.5 * k, 12.5 * k, 1 * k);
      PaintMask(px, screen, kDark);
      CoverageMask glass(size, size);
      glass.FillRoundRect(1.7 * k, 3.2 * k, 14.3 * k, 11.3 * k, 0.4 * k);
      PaintMask(px, glass, RGB(70, 150, 220));
      CoverageMask icons(size, size);
      icons.FillRoundRect(3 * k, 4.5 * k, 5 * k, 6.5 * k, 0.3 * k);
      icons.FillRoundRect(3 * k, 7.5 * k, 5 * k, 9.5 * k, 0.3 * k);
      PaintMask(px, icons, RGB(245, 245, 245));
      CoverageMask foot(size, size);
      foot.FillRoundRect(5 * k, 13.3 * k, 11 * k, 14.8 * k, 0.5 * k);
      PaintMask(px, foot, kDark);
      break;
    }
    case ShellIconKind::Drive: {
      CoverageMask body(size, size);
      // A grey body, a lighter face one unit inside it, and a small green light near the right.
      body.FillRoundRect(1 * k, 5 * k, 15 * k, 12.5 * k, 1.2 * k);
      PaintMask(px, body, RGB(150, 150, 150));
      CoverageMask face(size, size);
      face.FillRoundRect(2 * k, 6 * k, 14 * k, 11.5 * k, 0.8 * k);
      PaintMask(px, face, RGB(215, 215, 215));
      CoverageMask light(size, size);
      light.FillRoundRect(11 * k, 8.2 * k, 12.8 * k, 9.6 * k, 0.5 * k);
      PaintMask(px, light, RGB(40, 190, 80));
      break;
    }
    case ShellIconKind::Network: {
      CoverageMask globe(size, size);
      // A corner radius of 6.5 on a 13-unit square rounds it into a disc.
      globe.FillRoundRect(1.5 * k, 1.5 * k, 14.5 * k, 14.5 * k, 6.5 * k);
      PaintMask(px, globe, RGB(70, 150, 220));
      CoverageMask lines(size, size);
      lines.StrokeLine(1.5 * k, 8 * k, 14.5 * k, 8 * k, 0.9 * k);
      lines.StrokeLine(8 * k, 1.5 * k, 8 * k, 14.5 * k, 0.9 * k);
      lines.StrokeLine(3 * k, 4.5 * k, 13 * k, 4.5 * k, 0.8 * k);
      lines.StrokeLine(3 * k, 11.5 * k, 13 * k, 11.5 * k, 0.8 * k);
      PaintMask(px, lines, RGB(225, 240, 255));
      break;
    }
    case ShellIconKind::Up: {
      CoverageMask arrow(size, size);
      // The shaft and both arrowhead strokes start from the tip at (8, 3).
      arrow.StrokeLine(8 * k, 3 * k, 8 * k, 13.5 * k, 1.6 * k);
      arrow.StrokeLine(8 * k, 3 * k, 3.5 * k, 7.5 * k, 1.6 * k);
      arrow.StrokeLine(8 * k, 3 * k, 12.5 * k, 7.5 * k, 1.6 * k);
      PaintMask(px, arrow, kDark);
      break;
    }
  }
  return px;
}

}  // namespace

HICON ShellIcon(ShellIconKind kind, int size) {
  // Sizes outside 1 to 256 give no icon.
  if (size <= 0 || size > 256) return nullptr;
  // Handles stay in this static map for the life of the process, so a second call with the same
  // kind and size returns the same handle and callers never destroy it.
  static std::map<std::pair<int, int>, HICON> cache;
  auto key = std::make_pair(static_cast<int>(kind), size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // Drawn only on a cache miss.
  HICON icon = CreateIconFromPixels(Draw(kind, size));
  cache[key] = icon;
  return icon;
}

}  // namespace wt
