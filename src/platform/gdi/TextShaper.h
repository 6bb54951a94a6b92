#pragma once
// Internal: turns a line of UTF-16 text into positioned glyphs with one font and its
// fallbacks. Runs of right-to-left scripts are put in visual order (Unicode bidirectional
// algorithm); each run is split where the font changes and shaped by HarfBuzz. Results are kept
// in a small most-recently-used cache, so repeated text is not shaped twice.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/FontEngine.h"

namespace wt::gdi {

struct ShapedGlyph {
  SizedFace* face = nullptr;
  std::uint32_t glyph = 0;
  int cluster = 0;   // code unit of the text that produced it
  int x_advance = 0;  // 26.6 pixels
  int x_offset = 0;
  int y_offset = 0;  // 26.6 pixels, up
};

struct ShapedText {
  std::vector<ShapedGlyph> glyphs;  // visual order, left to right
  std::vector<int> unit_advance;    // per code unit (logical order), 26.6; 0 inside clusters
  std::int64_t width = 0;           // 26.6

  // Kept below 2^28 pixels like every coordinate, however long the text.
  int WidthPixels() const {
    return static_cast<int>(std::min<std::int64_t>((width + 32) >> 6, std::int64_t{1} << 28));
  }
};

// `rtl` makes the paragraph direction right to left (text with no strong direction, such as
// digits and punctuation, then reads right to left).
std::shared_ptr<const ShapedText> Shape(FontInstance& font, std::u16string_view text, bool rtl);

}  // namespace wt::gdi
