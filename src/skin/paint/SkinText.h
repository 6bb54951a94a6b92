#pragma once
// Text in skin colours: a control's caption with the section's one-pixel outlines, glow and
// disabled colour; text composed onto 32-bit images; and the small text utilities the controls
// share (measuring, cutting to a width with "...", the dotted focus frame).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

class TCanvas;
class TFont;
class TsCommonData;
class TsSkinManager;

// Outline colours are drawn in this order, each with the text moved by one pixel.
//   side 0 left (-1, 0), 1 top (0, -1), 2 right (+1, 0), 3 bottom (0, +1)

// A control's caption in its skin colours (see the section's FONTCOLOR / HOTFONTCOLOR, GSIZE).
void WriteTextInSkin(TCanvas& canvas, std::u16string_view text, bool enabled, bool hot, TsCommonData& data,
                     UINT format, RECT area);
// The same for a section given by index (frame and adapters); no recolouring.
void WriteSectionText(TCanvas& canvas, std::u16string_view text, bool enabled, TsSkinManager* manager, bool hot,
                      int section_index, UINT format, RECT area);

// Anti-aliased text in `color` composed onto a 32-bit image with alpha 255, in `font`.
void DrawTextMasked(PixelBitmap& bitmap, const TFont& font, std::u16string_view text, COLORREF color, UINT format,
                    RECT area);
// DrawTextMasked with the outline colours of the section's state (when `with_outline`); an
// invalid section draws in `fallback_color`.
void WriteOutlinedTextMasked(PixelBitmap& bitmap, const TFont& font, std::u16string_view text, bool with_outline,
                             COLORREF fallback_color, TsSkinManager* manager, bool hot, int section_index,
                             UINT format, RECT area);

// An 8-bit grey buffer: 0 black, 255 white.
struct GrayBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row after row
  std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Side flags of PaintTextGlow: the text is also drawn moved left, up, right, down.
inline constexpr int kGlowLeft = 1, kGlowTop = 2, kGlowRight = 4, kGlowBottom = 8;
inline constexpr int kGlowAllSides = 15;

// A blurred halo of `color` and `size` behind the text at `area`. `glow` is the buffer: made
// (area grown by size + 4) when missing or of another size, else used as it is.
void PaintTextGlow(PixelBitmap& bitmap, const TFont& font, std::u16string_view text, RECT area, GrayBuffer& glow,
                   COLORREF color, int size, int sides, UINT format);
// Gaussian blur of the buffer with radius `radius` (nothing for a radius below 1).
void BlurGray8(GrayBuffer& buffer, int radius);

// The text, or the longest start of it followed by "..." that fits `width` in the canvas's
// font; empty when the width is 0 or less or nothing fits.
std::u16string CutTextToWidth(TCanvas& canvas, std::u16string_view text, int width);
// DrawTextW over the whole text.
int DrawTextUnicode(HDC dc, std::u16string_view text, RECT& area, UINT format);
// The text's extent in a font on a screen-compatible context; 0 x 0 when that fails.
SIZE TextSize(const TFont& font, std::u16string_view text);

// Dotted focus frame: every third pixel of the frame in colour_b with the one before it in
// colour_a; the third stays.
void DrawFocusDots(TCanvas& canvas, RECT area, COLORREF colour_a, COLORREF colour_b);

}  // namespace wt
