// A mock of the main window composed from the skin's items, the way the painters will put them
// together (nine-slice borders, key corners showing what lies behind, glow around the close
// button), so the art can be judged at 100 % before the window exists.

#include <algorithm>
#include <cctype>

#include "Layout.h"
#include "Palette.h"
#include "SkinSheet.h"

namespace wt::skinart {
namespace {

using namespace layout;

// Widths of the four fixed border bands in pixels (left, top, right, bottom), the same in the
// source frame and in the target box.
struct Margins {
  int l, t, r, b;
};

// Maps a target coordinate t to a source coordinate on one axis: the first lo pixels copy one to
// one, the last hi pixels map onto the last hi pixels of the frame, and the middle scales by
// integer division. Example: frame 12, lo = hi = 4, target 400: t = 200 gives 4 + 196 * 4 / 392 =
// 6, and t = 398 gives 12 - 2 = 10. When either middle is empty, every middle pixel reads position
// lo.
int MapAxis(int t, int target, int frame, int lo, int hi) {
  if (t < lo) return t;
  if (t >= target - hi) return frame - (target - t);
  int centre = frame - lo - hi, span = target - lo - hi;
  return span <= 0 || centre <= 0 ? lo : lo + (t - lo) * centre / span;
}

// Nine-slice with stretched sides and centre; key pixels keep what is below.
void NineSlice(Canvas& dst, Box target, const PixelBitmap& src, Box frame, Margins m, bool centre) {
  for (int ty = 0; ty < target.h; ++ty) {
    for (int tx = 0; tx < target.w; ++tx) {
      bool in_centre = tx >= m.l && tx < target.w - m.r && ty >= m.t && ty < target.h - m.b;
      // With centre false only the border bands are painted, so whatever was filled beforehand
      // shows through the middle.
      if (in_centre && !centre) continue;
      int sx = frame.x + MapAxis(tx, target.w, frame.w, m.l, m.r);
      int sy = frame.y + MapAxis(ty, target.h, frame.h, m.t, m.b);
      // Pixels are 32-bit with alpha in the top byte and red, green, blue below; the key colour is
      // skipped whatever its alpha, and every other pixel is blended with its alpha.
      std::uint32_t p = src.Row32(sy)[sx];
      Rgb c{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
      if (c == kKey) continue;
      std::uint8_t a = static_cast<std::uint8_t>(p >> 24);
      dst.Over(target.x + tx, target.y + ty, c, a / 255.0);
    }
  }
}

// Draws a frame at its own size: with zero margins MapAxis maps every t to itself, because centre
// equals span, so nothing stretches.
void Image(Canvas& dst, int x, int y, const PixelBitmap& src, Box frame) {
  NineSlice(dst, {x, y, frame.w, frame.h}, src, frame, {0, 0, 0, 0}, true);
}

// Measured and drawn at 11 pixels; the baseline sits 4 pixels below the box's middle, and shift
// moves the text right and down by the same amount.
void TextCentred(Canvas& c, TextPainter& text, Box box, std::string_view s, Rgb color, int shift = 0) {
  int w = text.Measure(s, 11);
  text.Draw(c, box.x + (box.w - w) / 2 + shift, box.y + box.h / 2 + 4 + shift, s, color, 11);
}

}  // namespace

Box PaintPreview(Canvas& c, int x, int y, const SkinImages& img, TextPainter& text, bool active) {
  // The window starts sh_l, sh_t inside (x, y), and the returned box spans the window plus all
  // four shadow margins, 422 by 236.
  const int sh_l = 11, sh_t = 10, sh_r = 11, sh_b = 12;
  const int W = 400, H = 214, title = 34;
  Box frame{x + sh_l, y + sh_t, W, H};
  const PixelBitmap& m = img.master;
  // state is 1 for the active look and 0 for the inactive one, passed as Frame's last argument for
  // items that change with activity.
  int state = active ? 1 : 0;

  // Shadow band from the template: cells of (shadow margin + sizing frame 4) on each side.
  if (const PixelBitmap* shadow = img.Resource(active ? "acSHDA" : "acSHDI"))
    NineSlice(c, {x, y, W + sh_l + sh_r, H + sh_t + sh_b}, *shadow, {0, 0, shadow->Width(), shadow->Height()},
              {sh_l + 4, sh_t + 4, sh_r + 4, sh_b + 4}, true);
  // The client colour is filled inside the 4-pixel border first; the form frame is then drawn
  // without centre, so the fill stays visible. The caption strip (34 rows, 9-row top band) is
  // drawn afterwards with its centre, over the frame's top band.
  c.Fill({frame.x + 4, frame.y + 4, W - 8, H - 8}, pal::kClient);
  NineSlice(c, frame, m, Frame(kForm, 2, state), {4, 4, 4, 4}, false);
  NineSlice(c, {frame.x, frame.y, W, title}, m, Frame(kFormTitle, 2, state), {6, 9, 6, 4}, true);
  text.Draw(c, frame.x + 10, frame.y + 20, "Wendtext", active ? pal::kTextHot : pal::kText, 11);

  // The lone close button hangs from the top edge, 1 + 4 pixels inside the right edge.
  Box close{frame.Right() - 5 - 27, frame.y, 27, 17};
  // Active: only the glow member is drawn, shifted up and left by kGlowMargin from the button box
  // at its own size; if that member is missing the spot stays empty. Inactive: the first of the
  // three cells of the lone close button.
  if (active) {
    if (const PixelBitmap* glow = img.Member("CLOSEAG.PNG"))
      NineSlice(c, {close.x - kGlowMargin, close.y - kGlowMargin, glow->Width(), glow->Height()}, *glow,
                {0, 0, glow->Width(), glow->Height()}, {0, 0, 0, 0}, true);
  } else {
    Image(c, close.x, close.y, m, Frame(kBigCloseAlone, 3, 0));
  }

  // Client: the panel, two edits, two check boxes, two buttons and a status line.
  Box client{frame.x + 4, frame.y + title, W - 8, H - title - 4};
  NineSlice(c, client, m, kPanel, {3, 3, 3, 3}, false);
  int cx = client.x + 14, cy = client.y + 14;
  text.Draw(c, cx, cy + 11, "Folder", pal::kText, 11);
  Box dir{cx + 64, cy, 290, 21};
  // Edits are filled with the edit background first, then framed without centre.
  c.Fill(dir, pal::kEditBg);
  NineSlice(c, dir, m, Frame(kEdit, 2, 0), {2, 2, 2, 2}, false);
  text.Draw(c, dir.x + 4, dir.y + 15, "/home/dana/Documents/site", pal::kText, 11);
  // The folder glyph is a 16x16 cell, the one at x 16 when active and at x 0 otherwise, placed 20
  // pixels left of the edit's right edge.
  if (const PixelBitmap* sr = img.Resource("SR")) Image(c, dir.Right() - 20, dir.y + 3, *sr, {active ? 16 : 0, 0, 16, 16});
  cy += 30;
  text.Draw(c, cx, cy + 11, "Extensions", pal::kText, 11);
  Box ext{cx + 64, cy, 290, 21};
  c.Fill(ext, pal::kEditBg);
  // Unlike the first edit this one takes state, so the active preview shows the hot edit.
  NineSlice(c, ext, m, Frame(kEdit, 2, state), {2, 2, 2, 2}, false);
  text.Draw(c, ext.x + 4, ext.y + 15, ".txt;.html;.htm;.php;.js;.css;", active ? Rgb{135, 134, 134} : pal::kText, 11);
  cy += 34;
  Image(c, cx, cy, m, Frame(kBoxChecked, 3, 0));
  text.Draw(c, cx + 21, cy + 12, "Create .bak", pal::kText, 11);
  Image(c, cx + 110, cy, m, Frame(kBoxUnchecked, 3, state));
  text.Draw(c, cx + 131, cy + 12, "Ansi to Utf-8", active ? Rgb{255, 192, 192} : pal::kText, 11);
  Image(c, cx + 230, cy, m, Frame(kRadioUnchecked, 3, 0));
  // kRadioChecked is passed as the box itself, so it is cut whole without picking a cell.
  Image(c, cx + 250, cy, m, kRadioChecked);
  Image(c, cx + 270, cy, m, Frame(kBoxGrayed, 3, 0));
  cy += 28;
  Box start{cx + 64, cy, 83, 25};
  // Buttons keep an 11-row top band unstretched; this one uses the state cell, hot when active.
  NineSlice(c, start, m, Frame(kButton, 3, state), {4, 11, 4, 4}, true);
  TextCentred(c, text, start, "Start Convert", active ? Rgb{255, 192, 192} : pal::kText);
  Box specific{cx + 160, cy - 8, 75, 41};
  // The taller second button uses cell 2 when active, the pressed look the sheet's notes describe;
  // its two caption lines sit 7 pixels above and below the middle, both moved by shift.
  NineSlice(c, specific, m, Frame(kButton, 3, active ? 2 : 0), {4, 11, 4, 4}, true);
  int shift = active ? 1 : 0;
  TextCentred(c, text, {specific.x, specific.y - 7, specific.w, specific.h}, "Convert", pal::kText, shift);
  TextCentred(c, text, {specific.x, specific.y + 7, specific.w, specific.h}, "Specific File", pal::kText, shift);
  text.Draw(c, cx, client.Bottom() - 12, active ? "/home/dana/Documents/site/css/" : "Done", pal::kText, 11);
  return {x, y, W + sh_l + sh_r, H + sh_t + sh_b};
}

}  // namespace wt::skinart

namespace wt::skinart {

// Same composition rules as the window preview, on a plain 420x236 page with no shadow or caption;
// returns the page box.
Box PaintControlsPreview(Canvas& c, int x, int y, const SkinImages& img, TextPainter& text) {
  const PixelBitmap& m = img.master;
  const int W = 420, H = 236;
  Box page{x, y, W, H};
  c.Fill(page, pal::kClient);
  NineSlice(c, page, m, kPanel, {3, 3, 3, 3}, false);

  // Tabs over a page: normal, hot, selected (joined to the page).
  int tx = x + 14, ty = y + 14;
  // The page frame starts 22 rows below the tab row, so the selected tab, drawn afterwards from ty
  // with 23 rows, covers the frame's top row and looks joined; the other tabs start 2 lower with
  // 20 rows and end just above it.
  Box sheet{tx, ty + 22, 250, 70};
  NineSlice(c, sheet, m, kPageFrame, {3, 3, 3, 3}, false);
  const char* captions[] = {"General", "Filters", "Output"};
  const int order[] = {0, 1, 2};
  int cx = tx + 2;
  for (int i : order) {
    int state = i == 2 ? 2 : i;
    // Each tab is the caption's width plus 8 pixels either side, and tabs follow without gaps.
    int w = text.Measure(captions[i], 11) + 16;
    Box tab{cx, ty + (state == 2 ? 0 : 2), w, state == 2 ? 23 : 20};
    NineSlice(c, tab, m, Frame(kTabTop, 3, state), {5, 5, 5, 2}, true);
    text.Draw(c, tab.x + 8, tab.y + 14, captions[i], state == 0 ? pal::kText : pal::kTextHot, 11);
    cx += w;
  }
  text.Draw(c, sheet.x + 10, sheet.y + 22, "Tabs, page frame and a group box:", pal::kText, 11);

  // Group box.
  Box group{tx + 264, ty + 8, 128, 84};
  NineSlice(c, group, m, kGroupFrame, {3, 3, 3, 3}, false);
  // A 3-row strip of client colour from one row above the group frame breaks its top line behind
  // the caption, 3 pixels beyond the text on either side.
  c.Fill({group.x + 8, group.y - 1, text.Measure("Options", 11) + 6, 3}, pal::kClient);
  text.Draw(c, group.x + 11, group.y + 4, "Options", pal::kText, 11);
  Image(c, group.x + 10, group.y + 18, m, Frame(kRadioUnchecked, 3, 0));
  text.Draw(c, group.x + 30, group.y + 30, "Ansi", pal::kText, 11);
  Image(c, group.x + 10, group.y + 40, m, kRadioChecked);
  text.Draw(c, group.x + 30, group.y + 52, "UTF-8", pal::kText, 11);

  // Combo box with its button and glyph.
  int row = ty + 108;
  Box combo{tx, row, 180, 21};
  c.Fill(combo, pal::kEditBg);
  NineSlice(c, combo, m, Frame(kEdit, 2, 0), {2, 2, 2, 2}, false);
  text.Draw(c, combo.x + 4, combo.y + 15, "windows-1252", pal::kText, 11);
  Box combo_button{combo.Right() - 19, combo.y + 2, 17, 17};
  // The combo button is inset 2 pixels at the top and right and uses cell 1 of the small button,
  // with the arrow's cell 1.
  NineSlice(c, combo_button, m, Frame(kSmallButton, 3, 1), {4, 4, 4, 4}, true);
  Image(c, combo_button.x + 4, combo_button.y + 4, m, Frame(kArrowDown, 3, 1));

  // Progress bar in a gauge.
  Box gauge{tx + 196, row, 196, 21};
  c.Fill(gauge, pal::kEditBg);
  NineSlice(c, gauge, m, Frame(kEdit, 2, 0), {2, 2, 2, 2}, false);
  // The bar covers 120 of the gauge's 192 inner pixels, about 62 %, matching the label.
  NineSlice(c, {gauge.x + 2, gauge.y + 2, 120, 17}, m, kProgress, {2, 2, 2, 2}, true);
  text.Draw(c, gauge.x + 150, gauge.y + 15, "62 %", pal::kTextHot, 11);

  // Horizontal scroll bar: arrows, track, thumb (hot).
  row += 34;
  // The track runs from tx + 17 to track.Right(), where the right arrow button begins; the thumb
  // is a small button in cell 1, 90 pixels into the track.
  Box track{tx + 17, row, 358, 17};
  NineSlice(c, track, m, Frame(kTrack, 2, 0), {2, 2, 2, 2}, true);
  NineSlice(c, {tx, row, 17, 17}, m, Frame(kSmallButton, 3, 0), {4, 4, 4, 4}, true);
  Image(c, tx + 4, row + 4, m, Frame(kArrowLeft, 3, 0));
  NineSlice(c, {track.Right(), row, 17, 17}, m, Frame(kSmallButton, 3, 0), {4, 4, 4, 4}, true);
  Image(c, track.Right() + 4, row + 4, m, Frame(kArrowRight, 3, 0));
  NineSlice(c, {track.x + 90, row, 80, 17}, m, Frame(kSmallButton, 3, 1), {4, 4, 4, 4}, true);

  // Status bar.
  Box status{x + 3, y + H - 25, W - 6, 22};
  // The status bar gets its own ground, then its frame without centre.
  c.Fill(status, {38, 32, 32});
  NineSlice(c, status, m, kStatusFrame, {2, 2, 2, 2}, false);
  text.Draw(c, status.x + 8, status.y + 15, "Ready", pal::kText, 11);
  return page;
}

}  // namespace wt::skinart
