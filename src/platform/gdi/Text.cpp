/*
 * Draws and measures text on device contexts using the font selected into the context. Each entry
 * point first calls Begin, which finds the context and resolves its font through SelectedFont,
 * then shapes the text with gdi::Shape. Drawing goes through DrawShapedText and DrawTextLine in
 * surface coordinates, converted from logical ones with SurfaceX, SurfaceY and SurfaceRect.
 * DrawTextW lays the text out with LayOutText, measuring with the same shaper that draws it,
 * places each line by the alignment flags and passes it to DrawLine. Advances are 26.6 fixed
 * point, rounded to pixels with (v + 32) >> 6.
 */
#include "platform/gdi/Text.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/DcObject.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextLayout.h"
#include "platform/gdi/TextRaster.h"
#include "platform/gdi/TextShaper.h"

namespace wt {

using gdi::DcObject;

namespace gdi {

// The font instance behind the context's selected font, resolved once per font object.
FontInstance* SelectedFont(DcObject& dc) {
  // A context with no font gets the stock DEFAULT_GUI_FONT written into its state, so later calls
  // on it see that font as selected.
  FontObject* f = dc.state.font.get();
  if (!f) {
    dc.state.font_handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    dc.state.font = FindShared<FontObject>(dc.state.font_handle, Kind::Font);
    f = dc.state.font.get();
    if (!f) return nullptr;
  }
  // The resolved instance is cached on the font object, so every context sharing that font reuses
  // it.
  if (!f->instance) f->instance = FontEngine::Get().Resolve(f->log);
  return f->instance.get();
}

}  // namespace gdi

namespace {

// A negative count means the text ends at its NUL; a null pointer always gives 0.
size_t Length(const char16_t* text, int count) {
  if (!text) return 0;
  if (count >= 0) return static_cast<size_t>(count);
  return std::char_traits<char16_t>::length(text);
}

struct Context {
  DcObject* dc = nullptr;
  gdi::FontInstance* font = nullptr;
};

// Fails for a handle that is not a context or when no font can be resolved; callers return their
// failure value then.
bool Begin(HDC handle, Context* c) {
  c->dc = gdi::FindDc(handle);
  if (!c->dc) return false;
  c->font = gdi::SelectedFont(*c->dc);
  return c->font != nullptr;
}

// Draws one line of text (tabs at the given stops) with the font's underline and strike-out
// and the prefix underline; x and y are the line's top-left in surface coordinates.
void DrawLine(Context& c, std::u16string_view line, int x, int y, int width, int tab_width,
              bool expand_tabs, bool rtl, int prefix_underline, bool draw_text, bool draw_prefix,
              const RECT* clip) {
  DcObject& dc = *c.dc;
  gdi::FontInstance& font = *c.font;
  const TEXTMETRICW& tm = font.Metrics();
  const COLORREF color = dc.state.text_color;
  const int baseline = y + tm.tmAscent;
  // The filled cell spans the laid-out line width and one font height, cut to the clip rectangle.
  // With DT_PREFIXONLY nothing is filled, so only the underline appears.
  if (dc.state.bk_mode == OPAQUE && draw_text) {
    RECT cell{x, y, x + width, y + tm.tmHeight};
    if (clip) cell = RECT{std::max(cell.left, clip->left), std::max(cell.top, clip->top),
                          std::min(cell.right, clip->right), std::min(cell.bottom, clip->bottom)};
    gdi::FillSolid(dc, cell, gdi::PixelOf(dc.state.bk_color));
  }
  // Segments between tabs are shaped on their own and placed at the tab stops.
  std::vector<int> starts{0};
  std::vector<std::u16string_view> segments;
  // Tabs become spaces only for shaping the whole line, which keeps its advances indexed like the
  // line's units. TabSegmentStarts then returns one pixel start per tab plus one, matching the
  // segments split below.
  if (expand_tabs && line.find(u'\t') != std::u16string_view::npos) {
    std::u16string spaced(line);
    std::replace(spaced.begin(), spaced.end(), u'\t', u' ');
    auto whole = gdi::Shape(font, spaced, rtl);
    starts = gdi::TabSegmentStarts(line, whole->unit_advance, tab_width);
    size_t from = 0;
    // The loop runs to line.size() so the last segment is pushed; a trailing tab yields an empty
    // final segment.
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i == line.size() || line[i] == u'\t') {
        segments.push_back(line.substr(from, i - from));
        from = i + 1;
      }
    }
  } else {
    segments.push_back(line);
  }
  int unit_base = 0;
  for (size_t k = 0; k < segments.size(); ++k) {
    auto shaped = gdi::Shape(font, segments[k], rtl);
    // Without tab expansion starts is {0} and there is one segment; the min keeps the index in
    // range either way.
    const int sx = x + starts[std::min(k, starts.size() - 1)];
    if (draw_text) gdi::DrawShapedText(dc, *shaped, sx, baseline, color, clip);
    const int seg_width = shaped->WidthPixels();
    if (draw_text && font.Underline())
      gdi::DrawTextLine(dc, sx, sx + seg_width, baseline + font.UnderlinePosition(),
                        font.UnderlineThickness(), color, clip);
    if (draw_text && font.StrikeOut())
      gdi::DrawTextLine(dc, sx, sx + seg_width, baseline - font.StrikeoutPosition(),
                        font.UnderlineThickness(), color, clip);
    // prefix_underline indexes the whole line, and unit_base counts the earlier segments plus one
    // unit per tab. For "ab\tcd" with underline 3, unit_base is 3 at the second segment, so local
    // is 0 and "c" is underlined.
    const int local = prefix_underline - unit_base;
    if (draw_prefix && local >= 0 && local < static_cast<int>(segments[k].size())) {
      long long before = 0;
      for (int i = 0; i < local; ++i) before += shaped->unit_advance[i];
      long long own = shaped->unit_advance[local];
      // x0 and x1 round the 26.6 offsets to pixels; max(x1, x0 + 1) keeps a zero-width unit's
      // underline one pixel wide.
      int x0 = sx + static_cast<int>((before + 32) >> 6);
      int x1 = sx + static_cast<int>((before + own + 32) >> 6);
      gdi::DrawTextLine(dc, x0, std::max(x1, x0 + 1), baseline + font.UnderlinePosition(),
                        font.UnderlineThickness(), color, clip);
    }
    unit_base += static_cast<int>(segments[k].size()) + 1;
  }
}

}  // namespace

int DrawTextW(HDC handle, std::u16string_view text, RECT* r, UINT format) {
  Context c;
  if (!r || !Begin(handle, &c)) return 0;
  const TEXTMETRICW& tm = c.font->Metrics();
  int tab_chars = 8;
  if (format & DT_TABSTOP) {
    // Bits 8..15 hold the tab width in characters, with 0 meaning 8. They are cleared because they
    // overlap DT_NOCLIP through DT_END_ELLIPSIS and would otherwise read as those flags.
    tab_chars = static_cast<int>((format >> 8) & 0xFF);
    if (tab_chars == 0) tab_chars = 8;
    format &= ~0xFF00u;
  }
  const bool rtl = (format & DT_RTLREADING) != 0;
  gdi::TextLayoutOptions options;
  options.format = format;
  // The width is computed in 64 bits and saturated, so even a rectangle spanning the whole int
  // range cannot overflow.
  options.width = gdi::Saturate(std::int64_t{r->right} - r->left);
  options.height = gdi::Saturate(std::int64_t{r->bottom} - r->top);
  options.line_height = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  options.tab_width = tab_chars * tm.tmAveCharWidth;
  gdi::FontInstance& font = *c.font;
  gdi::MeasureFn measure = [&](std::u16string_view s, std::vector<int>* adv) {
    *adv = gdi::Shape(font, s, rtl)->unit_advance;
  };
  gdi::TextLayoutResult layout = gdi::LayOutText(text, options, measure);
  const int line_h = options.line_height;
  const int total = static_cast<int>(layout.lines.size()) * line_h;
  if (format & DT_CALCRECT) {
    // Only right and bottom change. Three lines of 16 pixels give bottom = top + 48 and return 48.
    r->right = gdi::Saturate(std::int64_t{r->left} + layout.max_width);
    r->bottom = gdi::Saturate(std::int64_t{r->top} + total);
    return total;
  }
  std::int64_t y = r->top;
  int result = total;
  if (format & DT_SINGLELINE) {
    // For a 40-pixel rectangle and 16-pixel lines, DT_VCENTER puts y at top + 12 and returns 28,
    // the offset from the top to the bottom of the text.
    if (format & DT_VCENTER) y = r->top + (std::int64_t{options.height} - line_h) / 2;
    else if (format & DT_BOTTOM) y = std::int64_t{r->bottom} - line_h;
    if (format & (DT_VCENTER | DT_BOTTOM)) result = gdi::Saturate(y - r->top + line_h);
  }
  DcObject& dc = *c.dc;
  // The clip rectangle is the whole layout rectangle in surface coordinates, while each line's
  // origin is converted separately below.
  const RECT clip_rect = dc.SurfaceRect(*r);
  const RECT* clip = (format & DT_NOCLIP) ? nullptr : &clip_rect;
  const bool draw_text = !(format & DT_PREFIXONLY);
  const bool draw_prefix = !(format & DT_HIDEPREFIX);
  for (const gdi::LayoutLine& line : layout.lines) {
    std::int64_t x = r->left;
    // Centering halves the free width with integer division, so an odd remainder leaves the extra
    // pixel on the right.
    if (format & DT_CENTER) x = r->left + (std::int64_t{options.width} - line.width) / 2;
    else if (format & DT_RIGHT) x = std::int64_t{r->right} - line.width;
    DrawLine(c, line.text, dc.SurfaceX(x), dc.SurfaceY(y), line.width, options.tab_width,
             (format & DT_EXPANDTABS) != 0, rtl, line.underline, draw_text, draw_prefix, clip);
    y += line_h;
  }
  return result;
}

int DrawTextW(HDC dc, const char16_t* text, int count, RECT* r, UINT format) {
  // A null pointer is accepted only with count 0 and then draws an empty string.
  if (!text && count != 0) return 0;
  return DrawTextW(dc, std::u16string_view(text ? text : u"", Length(text, count)), r, format);
}

bool GetTextExtentPoint32W(HDC handle, std::u16string_view text, SIZE* size) {
  Context c;
  if (!size || !Begin(handle, &c)) return false;
  // cy is the font height even for empty text, whose width is 0.
  size->cx = text.empty() ? 0 : gdi::Shape(*c.font, text, false)->WidthPixels();
  size->cy = c.font->Metrics().tmHeight;
  return true;
}

bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size) {
  if (!text && count > 0) return false;
  return GetTextExtentPoint32W(dc, std::u16string_view(text ? text : u"", Length(text, count)), size);
}

bool GetTextExtentExPointW(HDC handle, const char16_t* text, int count, int max_extent, int* fit,
                           int* dx, SIZE* size) {
  Context c;
  // Unlike the other wrappers, a negative count is rejected here instead of meaning
  // NUL-terminated.
  if (!Begin(handle, &c) || count < 0 || (!text && count > 0)) return false;
  std::u16string_view view(text ? text : u"", static_cast<size_t>(count));
  auto shaped = gdi::Shape(*c.font, view, false);
  long long x = 0;
  int fitting = 0;
  // fitting grows only while every earlier unit also fit, so it counts a leading run. With
  // max_extent 10 and extents 4, 9, 12 it ends at 2.
  for (int i = 0; i < count; ++i) {
    x += shaped->unit_advance[i];
    const int extent = static_cast<int>((x + 32) >> 6);
    if (dx) dx[i] = extent;
    if (extent <= max_extent && fitting == i) fitting = i + 1;
  }
  if (fit) *fit = fitting;
  if (size) *size = SIZE{shaped->WidthPixels(), c.font->Metrics().tmHeight};
  return true;
}

UINT SetTextAlign(HDC handle, UINT align) {
  DcObject* dc = gdi::FindDc(handle);
  if (!dc) return 0xFFFFFFFF;
  return std::exchange(dc->state.text_align, align);
}

UINT GetTextAlign(HDC handle) {
  DcObject* dc = gdi::FindDc(handle);
  return dc ? dc->state.text_align : 0xFFFFFFFF;
}

bool ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* r, const char16_t* text,
                 UINT count, const int* dx) {
  Context c;
  if (!Begin(handle, &c) || (!text && count > 0)) return false;
  DcObject& dc = *c.dc;
  const TEXTMETRICW& tm = c.font->Metrics();
  const UINT align = dc.state.text_align;
  const bool rtl = (align & TA_RTLREADING) != 0;
  std::u16string_view view(text ? text : u"", count);
  auto shaped = gdi::Shape(*c.font, view, rtl);
  std::vector<int> positions;
  int width = shaped->WidthPixels();
  // With dx, positions holds saturated prefix sums of the given advances, and their total replaces
  // the shaped width for alignment, fill and lines.
  if (dx) {
    positions.resize(count + 1, 0);
    for (UINT i = 0; i < count; ++i) positions[i + 1] = gdi::Saturate(std::int64_t{positions[i]} + dx[i]);
    width = positions[count];
  }
  std::int64_t left = x;
  // TA_CENTER (6) contains the TA_RIGHT bit (2) and TA_BASELINE (24) contains TA_BOTTOM (8), so
  // the full values are compared first.
  if ((align & TA_CENTER) == TA_CENTER) left = std::int64_t{x} - width / 2;
  else if (align & TA_RIGHT) left = std::int64_t{x} - width;
  std::int64_t top = y;
  if ((align & TA_BASELINE) == TA_BASELINE) top = std::int64_t{y} - tm.tmAscent;
  else if (align & TA_BOTTOM) top = std::int64_t{y} - tm.tmHeight;

  RECT clip_rect{};
  if (r) clip_rect = dc.SurfaceRect(*r);
  // ETO_OPAQUE fills the whole rectangle whatever the background mode, and the cell fill below is
  // then skipped.
  if (r && (options & ETO_OPAQUE)) gdi::FillSolid(dc, clip_rect, gdi::PixelOf(dc.state.bk_color));
  // Without ETO_CLIPPED the rectangle only bounds the opaque fill; the text itself is not clipped.
  const RECT* clip = r && (options & ETO_CLIPPED) ? &clip_rect : nullptr;
  const int sx = dc.SurfaceX(left), sy = dc.SurfaceY(top);
  if (dc.state.bk_mode == OPAQUE && !(r && (options & ETO_OPAQUE))) {
    RECT cell{sx, sy, sx + width, sy + tm.tmHeight};
    if (clip) cell = RECT{std::max(cell.left, clip->left), std::max(cell.top, clip->top),
                          std::min(cell.right, clip->right), std::min(cell.bottom, clip->bottom)};
    gdi::FillSolid(dc, cell, gdi::PixelOf(dc.state.bk_color));
  }
  const int baseline = sy + tm.tmAscent;
  gdi::DrawShapedText(dc, *shaped, sx, baseline, dc.state.text_color, clip,
                      dx ? positions.data() : nullptr);
  if (c.font->Underline())
    gdi::DrawTextLine(dc, sx, sx + width, baseline + c.font->UnderlinePosition(),
                      c.font->UnderlineThickness(), dc.state.text_color, clip);
  if (c.font->StrikeOut())
    gdi::DrawTextLine(dc, sx, sx + width, baseline - c.font->StrikeoutPosition(),
                      c.font->UnderlineThickness(), dc.state.text_color, clip);
  return true;
}

bool TextOutW(HDC dc, int x, int y, const char16_t* text, int count) {
  // Negative counts are rejected; there is no NUL-terminated form for TextOutW.
  if (count < 0) return false;
  return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

bool TextOutW(HDC dc, int x, int y, std::u16string_view text) {
  return ExtTextOutW(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
}

bool GetTextMetricsW(HDC handle, TEXTMETRICW* metrics) {
  Context c;
  if (!metrics || !Begin(handle, &c)) return false;
  *metrics = c.font->Metrics();
  return true;
}

int GetTextFaceW(HDC handle, int count, char16_t* face) {
  DcObject* dc = gdi::FindDc(handle);
  // Unlike SelectedFont, a context without a font gives 0 here and gets no default font.
  if (!dc || !dc->state.font) return 0;
  const char16_t* name = dc->state.font->log.lfFaceName;
  const int length = static_cast<int>(std::char_traits<char16_t>::length(name));
  // With a null buffer the result includes the terminator. Otherwise it excludes it: "Arial" with
  // count 3 copies "Ar" and returns 2.
  if (!face) return length + 1;
  if (count <= 0) return 0;
  const int n = std::min(length, count - 1);
  std::copy(name, name + n, face);
  face[n] = 0;
  return n;
}

}  // namespace wt
