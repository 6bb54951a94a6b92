/*
 * Shapes a line of UTF-16 text into glyphs and caches each result under the font, the direction
 * and the text. On a miss, Shape splits the text into directional runs in visual order. Each run
 * is cut into pieces wherever the chosen face changes, keeping marks and joiners with the face
 * before them, and every piece is shaped by HarfBuzz into one ShapedText that sums advances per
 * cluster. The cache and the HarfBuzz buffer are function statics shared by every call.
 */
#include "platform/gdi/TextShaper.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/kernel/Unicode.h"

namespace wt::gdi {
namespace {

// When the 2049th distinct key is put, the least recently used entry is dropped.
constexpr size_t kCacheCapacity = 2048;

struct Cache {
  using Entry = std::pair<std::u16string, std::shared_ptr<const ShapedText>>;
  std::list<Entry> order;  // most recent first
  std::unordered_map<std::u16string, std::list<Entry>::iterator> index;

  std::shared_ptr<const ShapedText> Find(const std::u16string& key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    // splice moves the node without invalidating the iterator held in index, so a hit only changes
    // recency.
    order.splice(order.begin(), order, it->second);
    return it->second->second;
  }
  void Put(std::u16string key, std::shared_ptr<const ShapedText> value) {
    // Shape calls Put only after Find missed, so the key is not in the list yet.
    order.emplace_front(key, std::move(value));
    index[std::move(key)] = order.begin();
    if (order.size() > kCacheCapacity) {
      index.erase(order.back().first);
      order.pop_back();
    }
  }
};

Cache& TheCache() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static Cache* cache = new Cache;
  return *cache;
}

// A quick scan that lets text with no right-to-left characters skip the bidi algorithm altogether.
bool NeedsBidi(std::u16string_view text) {
  for (char16_t c : text) {
    // Hebrew, Arabic, Syriac, Thaana, NKo, ... and the bidi controls and RTL presentation forms.
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0x200E && c <= 0x200F) ||
        (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
        (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
        (c >= 0xD802 && c <= 0xD803))  // surrogates of the RTL supplementary blocks
      return true;
  }
  return false;
}

bool JoinsPrevious(char32_t c) {
  if (c == 0x200D || c == 0x200C) return true;             // joiners
  if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) return true;  // selectors
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

struct Run {
  int start;
  int length;
  bool rtl;
};

void ShapeSpan(std::u16string_view text, int start, int length, bool rtl, SizedFace* face,
               hb_buffer_t* buffer, ShapedText* out) {
  hb_buffer_clear_contents(buffer);
  // The whole text is passed as context and only [start, start + length) is shaped, so
  // neighbouring characters still affect shaping. Clusters are indices into the whole text and can
  // index unit_advance directly.
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()),
                      static_cast<int>(text.size()), static_cast<unsigned>(start), length);
  hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  // Fills in script and language; the direction set just before is kept.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face->Shaper(), buffer, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  for (unsigned i = 0; i < count; ++i) {
    ShapedGlyph g;
    g.face = face;
    g.glyph = info[i].codepoint;
    g.cluster = static_cast<int>(info[i].cluster);
    g.x_advance = pos[i].x_advance;
    g.x_offset = pos[i].x_offset;
    g.y_offset = pos[i].y_offset;
    out->glyphs.push_back(g);
    if (g.cluster >= 0 && g.cluster < static_cast<int>(out->unit_advance.size()))
      out->unit_advance[g.cluster] += g.x_advance;
    out->width += g.x_advance;
  }
}

// Splits one directional run where the face changes and shapes the pieces in visual order.
void ShapeRun(FontInstance& font, std::u16string_view text, const Run& run, hb_buffer_t* buffer,
              ShapedText* out) {
  struct Piece {
    int start;
    int length;
    SizedFace* face;
  };
  std::vector<Piece> pieces;
  size_t pos = static_cast<size_t>(run.start);
  const size_t end = static_cast<size_t>(run.start + run.length);
  while (pos < end) {
    size_t units = 1;
    char32_t c = CodePointAt(text, pos, &units);
    SizedFace* face = nullptr;
    // The first character of a run has no piece to join, so a leading mark gets a face of its own.
    if (!pieces.empty() && JoinsPrevious(c)) face = pieces.back().face;
    if (!face) face = font.FaceFor(c);
    if (!pieces.empty() && pieces.back().face == face) {
      pieces.back().length += static_cast<int>(units);
    } else {
      pieces.push_back(Piece{static_cast<int>(pos), static_cast<int>(units), face});
    }
    pos += units;
  }
  // HarfBuzz already emits the glyphs of an RTL piece in visual order; reversing the pieces keeps
  // the whole run left to right as well.
  if (run.rtl) std::reverse(pieces.begin(), pieces.end());
  for (const Piece& p : pieces) {
    // A piece for which FaceFor found no face adds no glyphs and no width.
    if (p.face) ShapeSpan(text, p.start, p.length, run.rtl, p.face, buffer, out);
  }
}

std::vector<Run> DirectionalRuns(std::u16string_view text, bool rtl) {
  std::vector<Run> runs;
  const int length = static_cast<int>(text.size());
  if (!rtl && !NeedsBidi(text)) {
    runs.push_back(Run{0, length, false});
    return runs;
  }
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_openSized(length, 0, &status);
  if (U_SUCCESS(status)) {
    // A level of 1 forces a right-to-left paragraph; UBIDI_DEFAULT_LTR takes the direction from
    // the first strong character, left to right when there is none.
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.data()), length,
                  rtl ? 1 : UBIDI_DEFAULT_LTR, nullptr, &status);
  }
  int count = U_SUCCESS(status) ? ubidi_countRuns(bidi, &status) : 0;
  for (int i = 0; U_SUCCESS(status) && i < count; ++i) {
    int32_t start = 0, run_length = 0;
    UBiDiDirection dir = ubidi_getVisualRun(bidi, i, &start, &run_length);
    runs.push_back(Run{start, run_length, dir == UBIDI_RTL});
  }
  if (bidi) ubidi_close(bidi);
  // Any ICU failure falls back to one run over the whole text in the requested direction.
  if (U_FAILURE(status) || runs.empty()) {
    runs.clear();
    runs.push_back(Run{0, length, rtl});
  }
  return runs;
}

}  // namespace

std::shared_ptr<const ShapedText> Shape(FontInstance& font, std::u16string_view text, bool rtl) {
  std::u16string key;
  key.reserve(text.size() + 5);
  const std::uint64_t id = font.Id();
  // The key is the font id as four 16-bit units, low half first, then 'R' or 'L', then the text;
  // the fixed five-unit prefix keeps keys of different fonts apart.
  for (int i = 0; i < 4; ++i) key.push_back(static_cast<char16_t>(id >> (16 * i)));
  key.push_back(rtl ? u'R' : u'L');
  key.append(text);
  Cache& cache = TheCache();
  if (auto hit = cache.Find(key)) return hit;

  auto shaped = std::make_shared<ShapedText>();
  // Sized before shaping because ShapeSpan only adds to existing slots.
  shaped->unit_advance.assign(text.size(), 0);
  // Empty text, or a font with no primary face, yields an empty result, and that result is cached
  // too.
  if (!text.empty() && font.Primary()) {
    static hb_buffer_t* buffer = hb_buffer_create();
    for (const Run& run : DirectionalRuns(text, rtl)) ShapeRun(font, text, run, buffer, shaped.get());
  }
  cache.Put(std::move(key), shaped);
  return shaped;
}

}  // namespace wt::gdi
