/*
 * Turns a LOGFONTW into a cached FontInstance that carries Windows-style metrics and a primary
 * FreeType face. Resolve picks a file, either the bundled Tahoma files for the program's faces or
 * a fontconfig match, falling back to sans-serif. It loads that file once at 11 pixels to read its
 * proportions, then loads it at the em size the height asks for. SizedFace pairs one sized
 * FreeType face with a HarfBuzz font and caches rendered coverage images. When the primary face
 * lacks a character, FontInstance::FaceFor asks the engine singleton for the first font in a
 * sorted sans-serif set that covers it. Faces, instances, matches and fallback choices are all
 * kept in maps on the engine for its whole life.
 */
#include "platform/gdi/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sys/stat.h>

#include "platform/kernel/Unicode.h"

namespace wt::gdi {
namespace {

// The program's font and its bold cut.
constexpr const char* kTahomaPath = "/usr/share/wine/fonts/tahoma.ttf";
// When this file is missing, bold Tahoma is emboldened from the regular cut instead.
constexpr const char* kTahomaBoldPath = "/usr/share/wine/fonts/tahomabd.ttf";
constexpr int kDefaultPixelSize = 11;
// Upper bound for the em size in pixels; requested sizes are clamped to 1..1000.
constexpr int kMaxPixelSize = 1000;
// A face's glyph images are dropped together when they pass either limit (huge sizes fill the
// byte limit long before the count).
constexpr size_t kGlyphCacheLimit = 8192;
// 16 MiB of coverage bytes.
constexpr size_t kGlyphCacheBytes = size_t{16} << 20;

// Only a regular file counts; a directory or a failed stat gives false.
bool FileExists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Lowercases byte by byte, so face checks and cache keys ignore letter case.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Faces that stand for the program's own font: Tahoma and the classic dialog faces.
bool IsProgramFace(const std::string& lower_face) {
  // An empty face name also counts as the program's own font.
  return lower_face.empty() || lower_face == "tahoma" || lower_face == "ms shell dlg" ||
         lower_face == "ms shell dlg 2" || lower_face == "ms sans serif" ||
         lower_face == "segoe ui" || lower_face == "system";
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// index selects a face within a collection file; the synth flags tell SizedFace to embolden or
// slant outlines that lack a real bold or italic cut.
struct FontFile {
  std::string path;
  int index = 0;
  bool synth_bold = false;
  bool synth_italic = false;
};

}  // namespace

// ---- SizedFace -------------------------------------------------------------------------------

SizedFace::SizedFace(FT_FaceRec_* face, int pixel_size, bool embolden, bool oblique)
    : face_(face), embolden_(embolden), oblique_(oblique) {
  // Setting the size fails for a bitmap-only font with no matching strike; it then uses its first
  // strike at whatever size that is.
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixel_size)) != 0 &&
      face_->num_fixed_sizes > 0) {
    FT_Select_Size(face_, 0);  // a bitmap-only font: its first strike
  }
  hb_font_ = hb_ft_font_create_referenced(face_);
  hb_ft_font_set_load_flags(hb_font_, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
}

SizedFace::~SizedFace() {
  hb_font_destroy(hb_font_);
  FT_Done_Face(face_);
}

bool SizedFace::HasChar(char32_t c) const { return FT_Get_Char_Index(face_, c) != 0; }

const GlyphImage& SizedFace::Glyph(std::uint32_t index) {
  auto it = glyphs_.find(index);
  if (it != glyphs_.end()) return it->second;
  // Clearing drops every cached image, so a reference returned by an earlier call must not be held
  // across a call that can clear.
  if (glyphs_.size() >= kGlyphCacheLimit || glyph_bytes_ >= kGlyphCacheBytes) {
    glyphs_.clear();
    glyph_bytes_ = 0;
  }
  // The entry is created before loading, so a glyph that fails to load or render stays cached as
  // an empty image and is not retried.
  GlyphImage& image = glyphs_[index];
  if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return image;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Strength is in 26.6 units, one pixel at 24 ppem; at 11 ppem it is 11 * 64 / 24 = 29, a
    // little under half a pixel.
    if (embolden_) FT_Outline_Embolden(&slot->outline, face_->size->metrics.y_ppem * 64 / 24);
    if (oblique_) FT_GlyphSlot_Oblique(slot);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return image;
  const FT_Bitmap& bm = slot->bitmap;
  image.left = slot->bitmap_left;
  image.top = slot->bitmap_top;
  image.width = static_cast<int>(bm.width);
  image.height = static_cast<int>(bm.rows);
  image.coverage.assign(static_cast<size_t>(image.width) * image.height, 0);
  glyph_bytes_ += image.coverage.size();
  for (int y = 0; y < image.height; ++y) {
    // Rows are stepped by pitch, which can be wider than the bitmap because of padding.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::uint8_t* out = image.coverage.data() + static_cast<size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
      switch (bm.pixel_mode) {
        case FT_PIXEL_MODE_GRAY: out[x] = row[x]; break;
        // Monochrome rows hold one bit per pixel, high bit first, turned into full or no coverage;
        // colour bitmaps give their alpha byte.
        case FT_PIXEL_MODE_MONO: out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0; break;
        case FT_PIXEL_MODE_BGRA: out[x] = row[4 * x + 3]; break;
        default: out[x] = 0; break;
      }
    }
  }
  return image;
}

// ---- FontInstance ----------------------------------------------------------------------------

SizedFace* FontInstance::FaceFor(char32_t c) {
  // Control characters and characters the primary face has always use the primary face; with no
  // primary face this returns null.
  if (!primary_ || c < 0x20 || primary_->HasChar(c)) return primary_;
  auto it = fallback_.find(c);
  if (it != fallback_.end()) return it->second;
  // The answer is cached per character, including the primary face when no fallback covers it, so
  // each font instance searches only once per character.
  SizedFace* face = FontEngine::Get().FallbackFace(c, pixel_size_, bold_, italic_);
  if (!face) face = primary_;
  fallback_.emplace(c, face);
  return face;
}

// ---- FontEngine ------------------------------------------------------------------------------

struct FontEngine::Impl {
  FT_Library library = nullptr;
  FcConfig* config = nullptr;
  std::map<std::string, std::unique_ptr<SizedFace>> faces;
  std::map<std::string, std::shared_ptr<FontInstance>> fonts;
  std::map<std::string, FontFile> matches;  // fontconfig answers by family/style
  // The fallback chain: fonts sorted for a sans-serif request, each with its character set.
  bool fallback_loaded = false;
  FcFontSet* fallback_set = nullptr;
  std::unordered_map<char32_t, int> fallback_choice;  // index into fallback_set, -1 for none
  std::uint64_t next_id = 1;

  // The key holds path, face index, size and synthesis flags, e.g. "/f.ttf|0|11|bi"; a failed load
  // is not cached and is tried again next time.
  SizedFace* LoadFace(const FontFile& file, int size) {
    std::string key = file.path + '|' + std::to_string(file.index) + '|' + std::to_string(size) +
                      (file.synth_bold ? "|b" : "|") + (file.synth_italic ? "i" : "");
    auto it = faces.find(key);
    if (it != faces.end()) return it->second.get();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, file.path.c_str(), file.index, &face) != 0) return nullptr;
    auto sized = std::make_unique<SizedFace>(face, size, file.synth_bold, file.synth_italic);
    SizedFace* raw = sized.get();
    faces.emplace(key, std::move(sized));
    return raw;
  }

  // Asks fontconfig for a family; always answers with some installed font when there is one.
  FontFile Match(const std::string& family, bool bold, bool italic) {
    std::string key = family + (bold ? "|b" : "|") + (italic ? "i" : "");
    auto it = matches.find(key);
    // Answers are cached per family and style, including an empty path when nothing matched.
    if (it != matches.end()) return it->second;
    FontFile out;
    if (config) {
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
      FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      FcConfigSubstitute(config, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result;
      FcPattern* match = FcFontMatch(config, pattern, &result);
      if (match) {
        FcChar8* path = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) out.path = reinterpret_cast<char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        out.index = index;
        // Boldness is synthesized only when the match is lighter than demibold, and italic only
        // when the match is upright.
        out.synth_bold = bold && weight < FC_WEIGHT_DEMIBOLD;
        out.synth_italic = italic && slant == FC_SLANT_ROMAN;
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
    matches.emplace(key, out);
    return out;
  }

  FontFile FileFor(const std::string& lower_face, const std::string& face, bool bold, bool italic) {
    // Program faces use the bundled files directly when present: the bold cut when asked for and
    // available, otherwise emboldening, and italic is always synthesized.
    if (IsProgramFace(lower_face) && FileExists(kTahomaPath)) {
      FontFile f;
      const bool real_bold = bold && FileExists(kTahomaBoldPath);
      f.path = real_bold ? kTahomaBoldPath : kTahomaPath;
      f.synth_bold = bold && !real_bold;
      f.synth_italic = italic;
      return f;
    }
    // Without the bundled file, program faces are asked of fontconfig as "Tahoma".
    return Match(IsProgramFace(lower_face) ? "Tahoma" : face, bold, italic);
  }

  void LoadFallbacks() {
    // Marked loaded before anything can fail, so a missing configuration or empty sort is not
    // retried.
    fallback_loaded = true;
    if (!config) return;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    fallback_set = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
  }
};

FontEngine& FontEngine::Get() {
  // Never deleted, so the faces stay valid during exit.
  static FontEngine* engine = new FontEngine;  // lives to the end: faces are used during exit
  return *engine;
}

FontEngine::FontEngine() : impl_(std::make_unique<Impl>()) {
  // A failed init leaves the library null, which makes every LoadFace return null.
  if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
  impl_->config = FcInitLoadConfigAndFonts();
}

std::shared_ptr<FontInstance> FontEngine::Resolve(const LOGFONTW& log) {
  const std::string face = Utf16ToUtf8(std::u16string_view(
      log.lfFaceName, std::char_traits<char16_t>::length(log.lfFaceName)));
  const std::string lower_face = Lower(face);
  // Only bold or not is kept: weights 600 and 900 share one instance, while 500 is drawn normal.
  const bool bold = log.lfWeight >= FW_SEMIBOLD;
  const bool italic = log.lfItalic != 0;
  // The raw lfHeight goes into the key, so -11 and a cell height that works out to the same em
  // still make separate instances.
  std::string key = lower_face + '|' + std::to_string(log.lfHeight) + (bold ? "|b" : "|") +
                    (italic ? "i" : "") + (log.lfUnderline ? "u" : "") + (log.lfStrikeOut ? "s" : "");
  auto it = impl_->fonts.find(key);
  if (it != impl_->fonts.end()) return it->second;

  auto font = std::make_shared<FontInstance>();
  font->id_ = impl_->next_id++;
  font->bold_ = bold;
  font->italic_ = italic;
  font->underline_ = log.lfUnderline != 0;
  font->strike_out_ = log.lfStrikeOut != 0;

  // Load the face at some size first to learn its proportions, then at the asked size.
  FontFile file = impl_->FileFor(lower_face, face, bold, italic);
  // The probe at 11 pixels only supplies the font-unit tables; when neither the chosen file nor a
  // sans-serif match loads, the font has no face.
  SizedFace* probe = file.path.empty() ? nullptr : impl_->LoadFace(file, kDefaultPixelSize);
  if (!probe) {
    file = impl_->Match("sans-serif", bold, italic);
    probe = file.path.empty() ? nullptr : impl_->LoadFace(file, kDefaultPixelSize);
  }
  TEXTMETRICW& tm = font->metrics_;
  tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
  tm.tmItalic = italic ? 1 : 0;
  tm.tmUnderlined = font->underline_ ? 1 : 0;
  tm.tmStruckOut = font->strike_out_ ? 1 : 0;
  tm.tmCharSet = log.lfCharSet;
  if (!probe) {
    // No font at all on this system: text measures by the asked size and draws nothing.
    const std::int64_t h = log.lfHeight;
    // With lfHeight -20: pixel size 20, ascent 20, descent 4, height 24, average width 10.
    font->pixel_size_ = static_cast<int>(std::clamp<std::int64_t>(h == 0 ? kDefaultPixelSize : (h < 0 ? -h : h), 1, kMaxPixelSize));
    tm.tmAscent = font->pixel_size_;
    tm.tmDescent = std::max(1, font->pixel_size_ / 5);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmAveCharWidth = std::max(1, font->pixel_size_ / 2);
    tm.tmMaxCharWidth = font->pixel_size_;
    impl_->fonts.emplace(key, font);
    return font;
  }
  FT_Face ft = probe->Face();
  // A zero units-per-em is taken as 2048.
  const double upem = ft->units_per_EM ? ft->units_per_EM : 2048;
  double ascender = ft->ascender, descender = -ft->descender;
  double avg_width = 0, strike = 0;
  double line_gap = 0;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2))) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      // Line heights follow the Windows ascent and descent, as the layouts were made for them.
      ascender = os2->usWinAscent;
      descender = os2->usWinDescent;
    }
    avg_width = os2->xAvgCharWidth;
    strike = os2->yStrikeoutPosition;
  }
  if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA))) {
    // The extra gap is the hhea line gap minus however much the Windows height exceeds the hhea
    // height, never below zero.
    line_gap = std::max(0.0, hhea->Line_Gap - ((ascender + descender) - (hhea->Ascender - hhea->Descender)));
  }
  if (ascender + descender <= 0) {
    ascender = upem * 0.8;
    descender = upem * 0.2;
  }
  double wanted = kDefaultPixelSize;
  if (log.lfHeight < 0) wanted = -static_cast<double>(log.lfHeight);
  else if (log.lfHeight > 0) wanted = log.lfHeight * upem / (ascender + descender);
  const int em = static_cast<int>(std::lround(std::clamp(wanted, 1.0, double{kMaxPixelSize})));
  font->pixel_size_ = em;
  font->primary_ = impl_->LoadFace(file, em);
  const double scale = em / upem;
  tm.tmAscent = Round(ascender * scale);
  tm.tmDescent = Round(descender * scale);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // Internal leading is whatever the cell height exceeds the em by, never negative.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
  tm.tmExternalLeading = Round(line_gap * scale);
  tm.tmMaxCharWidth = std::max(1, Round(ft->max_advance_width * scale));
  tm.tmAveCharWidth = avg_width > 0 ? std::max(1, Round(avg_width * scale)) : std::max(1, em / 2);
  tm.tmPitchAndFamily = FT_IS_FIXED_WIDTH(ft) ? 0 : 1;  // as on the reference: 1 = variable
  // FreeType measures the underline position upward from the baseline, so negating it gives the
  // distance below the baseline, at least 1 pixel.
  font->underline_position_ = std::max(1, Round(-ft->underline_position * scale));
  font->underline_thickness_ = std::max(1, Round(ft->underline_thickness * scale));
  // Without an OS/2 strikeout position, the strikeout sits at a third of the ascent.
  font->strikeout_position_ = strike > 0 ? Round(strike * scale) : std::max(1, tm.tmAscent / 3);
  impl_->fonts.emplace(key, font);
  return font;
}

// Picks the first font in the sorted sans-serif set whose character set has c; the choice,
// including -1 for none, is cached per character across all sizes and styles.
SizedFace* FontEngine::FallbackFace(char32_t c, int pixel_size, bool bold, bool italic) {
  if (!impl_->fallback_loaded) impl_->LoadFallbacks();
  FcFontSet* set = impl_->fallback_set;
  if (!set) return nullptr;
  int choice;
  auto it = impl_->fallback_choice.find(c);
  if (it != impl_->fallback_choice.end()) {
    choice = it->second;
  } else {
    choice = -1;
    for (int i = 0; i < set->nfont; ++i) {
      FcCharSet* chars = nullptr;
      if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
          FcCharSetHasChar(chars, c)) {
        choice = i;
        break;
      }
    }
    impl_->fallback_choice.emplace(c, choice);
  }
  if (choice < 0) return nullptr;
  FcPattern* p = set->fonts[choice];
  FcChar8* path = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &path) != FcResultMatch) return nullptr;
  FontFile file;
  file.path = reinterpret_cast<char*>(path);
  FcPatternGetInteger(p, FC_INDEX, 0, &file.index);
  int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(p, FC_SLANT, 0, &slant);
  // The same synthesis rules as Match apply to the fallback font's own weight and slant.
  file.synth_bold = bold && weight < FC_WEIGHT_DEMIBOLD;
  file.synth_italic = italic && slant == FC_SLANT_ROMAN;
  return impl_->LoadFace(file, pixel_size);
}

}  // namespace wt::gdi

// fontconfig loses a few bytes while it parses its configuration; that is not ours to fix, and
// without this every sanitizer run that draws text would report it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
