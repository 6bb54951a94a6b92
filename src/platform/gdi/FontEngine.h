#pragma once
// Internal: font files, sizes and glyphs. FreeType rasterises (grey anti-aliasing, hinting on),
// HarfBuzz shapes, fontconfig finds faces and per-character fallbacks. Everything loaded is
// cached for the life of the process: faces by (file, size, synthetic style), fonts by their
// LOGFONTW, glyph images by glyph index.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/Font.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace wt::gdi {

// A rendered glyph: 8-bit coverage, placed relative to the pen position on the baseline.
struct GlyphImage {
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the baseline up to the first row
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// One font file at one pixel size with its shaping font and its glyph cache.
class SizedFace {
 public:
  SizedFace(FT_FaceRec_* face, int pixel_size, bool embolden, bool oblique);
  ~SizedFace();
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  bool HasChar(char32_t c) const;
  hb_font_t* Shaper() const { return hb_font_; }
  const GlyphImage& Glyph(std::uint32_t index);
  FT_FaceRec_* Face() const { return face_; }

 private:
  FT_FaceRec_* face_;  // owned
  hb_font_t* hb_font_ = nullptr;
  bool embolden_;
  bool oblique_;
  std::unordered_map<std::uint32_t, GlyphImage> glyphs_;
  size_t glyph_bytes_ = 0;
};

// A font as a LOGFONTW asks for it: its primary face, its metrics and the faces that supply
// characters the primary one lacks.
class FontInstance {
 public:
  const TEXTMETRICW& Metrics() const { return metrics_; }
  int UnderlinePosition() const { return underline_position_; }  // rows below the baseline
  int UnderlineThickness() const { return underline_thickness_; }
  int StrikeoutPosition() const { return strikeout_position_; }  // rows above the baseline
  bool Underline() const { return underline_; }
  bool StrikeOut() const { return strike_out_; }
  // The face that draws c: the primary one when it has the character, else the first fallback
  // that has it, else the primary one (which then draws its missing-glyph box).
  SizedFace* FaceFor(char32_t c);
  SizedFace* Primary() const { return primary_; }
  std::uint64_t Id() const { return id_; }

 private:
  friend class FontEngine;
  SizedFace* primary_ = nullptr;
  int pixel_size_ = 11;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  bool strike_out_ = false;
  int underline_position_ = 1;
  int underline_thickness_ = 1;
  int strikeout_position_ = 3;
  std::uint64_t id_ = 0;
  TEXTMETRICW metrics_;
  std::unordered_map<char32_t, SizedFace*> fallback_;
};

// The shared font machinery of the process.
class FontEngine {
 public:
  static FontEngine& Get();
  // Never fails: a face that cannot be found falls back to the program's font, then to any font.
  std::shared_ptr<FontInstance> Resolve(const LOGFONTW& font);
  SizedFace* FallbackFace(char32_t c, int pixel_size, bool bold, bool italic);

 private:
  FontEngine();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wt::gdi
