#pragma once
// Internal: the layout behind DrawTextW, kept apart from drawing so that it can be tested and
// reused: "&" prefixes, line breaks, word wrapping, tab stops and ellipses turn a text into
// lines that each carry the string to shape, its width and where the prefix underline goes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace wt::gdi {

// Measures a string without tabs: the width in 1/64 pixels and the advance of each code unit.
using MeasureFn = std::function<void(std::u16string_view text, std::vector<int>* unit_advance)>;

struct TextLayoutOptions {
  UINT format = 0;
  int width = 0;            // of the layout rectangle, pixels
  int height = 0;           // of the layout rectangle, pixels
  int line_height = 13;
  int tab_width = 40;       // pixels between tab stops (0: tabs are spaces)
};

struct LayoutLine {
  std::u16string text;  // what is drawn (prefixes removed, ellipsis applied)
  int width = 0;        // pixels
  int underline = -1;   // code unit of `text` that gets the prefix underline, -1 for none
};

struct TextLayoutResult {
  std::vector<LayoutLine> lines;
  // The width the text needs: the widest line and, for wrapped text, the unrounded width the
  // wrapping measured, so that the text laid out again in a rectangle this wide breaks the same.
  int max_width = 0;
};

// With DT_CALCRECT | DT_WORDBREAK a word wider than the rectangle widens it, and the lines are
// then those of the wider rectangle (where drawing will put them).
TextLayoutResult LayOutText(std::u16string_view text, const TextLayoutOptions& options,
                            const MeasureFn& measure);

// The x of each tab-separated segment of a line, relative to the line start, in pixels.
// Advances are 26.6 per code unit of the line as a whole (tabs count 0).
std::vector<int> TabSegmentStarts(std::u16string_view line, const std::vector<int>& advances,
                                  int tab_width);

}  // namespace wt::gdi
