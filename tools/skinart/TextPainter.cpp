/*
 * Rasterises UTF-8 labels through FreeType. The constructor opens the library and the font face;
 * if either fails face_ stays null, Ok reports false, and Draw and Measure return 0 without
 * drawing. Both go through Run, which walks the code points, applies kerning and advances the pen;
 * Measure passes no canvas, so it takes the same path without rendering. The destructor releases
 * the face before the library.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace wt::skinart {
namespace {

// Next code point of UTF-8 text (invalid bytes read as U+FFFD).
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  // A stray continuation byte, a lead byte above four-byte form or a sequence cut off by the end
  // gives U+FFFD after consuming only the lead byte.
  if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
  // The lead byte keeps 5, 4 or 3 payload bits; e.g. C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
  // U+00E9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

}  // namespace

TextPainter::TextPainter(const std::string& font_path) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return;
  library_ = lib;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, font_path.c_str(), 0, &face) == 0) face_ = face;
}

TextPainter::~TextPainter() {
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

int TextPainter::Draw(Canvas& canvas, int x, int baseline, std::string_view utf8, Rgb color, int size) {
  return Run(&canvas, x, baseline, utf8, color, size);
}

int TextPainter::Measure(std::string_view utf8, int size) { return Run(nullptr, 0, 0, utf8, {}, size); }

int TextPainter::Run(Canvas* canvas, int x, int baseline, std::string_view utf8, Rgb color, int size) {
  if (!face_) return 0;
  auto face = static_cast<FT_Face>(face_);
  // Set on every call, because callers mix sizes 11, 13 and 15.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
  int pen = x;
  FT_UInt previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    FT_UInt index = FT_Get_Char_Index(face, NextCodePoint(utf8, i));
    if (previous && index && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      // Kerning is in 26.6 fixed point; the shift drops the fraction.
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += static_cast<int>(kern.x >> 6);
    }
    previous = index;
    // The font's embedded one-bit strikes are skipped: labels use grey anti-aliasing.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) continue;
    if (canvas && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
        face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const FT_Bitmap& bm = face->glyph->bitmap;
      for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
          unsigned char a = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
          if (a) canvas->Over(pen + face->glyph->bitmap_left + static_cast<int>(col),
                              baseline - face->glyph->bitmap_top + static_cast<int>(row), color, a / 255.0);
        }
      }
    }
    // Advances are 26.6 fixed point rounded to whole pixels: 6.5 px (416) becomes (416 + 32) >> 6
    // = 7. A glyph that failed to load was skipped above and adds nothing.
    pen += static_cast<int>((face->glyph->advance.x + 32) >> 6);
  }
  return pen - x;
}

}  // namespace wt::skinart
