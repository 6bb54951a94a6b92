/*
 * Implements the font, brush and pen settings objects. Each caches a platform handle that Handle()
 * builds lazily from the current settings and that Change() deletes when a setting feeding it
 * changes, before raising OnChange through Changed(). Setters return early on an unchanged value,
 * so they neither drop the handle nor notify. TFont also converts between pixel height and points,
 * and to and from LOGFONTW. Assign copies from an object of the same type and passes any other
 * source to the base class.
 */
#include "framework/GraphicsObject.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Exceptions.h"

namespace wt {

namespace {

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c) {
  // Computes in 64 bits so the product cannot overflow int; callers pass c as 72 or 96. Example: a
  // = -11, b = 72, c = 96 gives p = -792, q = (792 + 48) / 96 = 8, result -8.
  long long p = static_cast<long long>(a) * b;
  long long q = (std::llabs(p) + c / 2) / c;
  return static_cast<int>(p < 0 ? -q : q);
}

BYTE QualityValue(TFontQuality q) {
  switch (q) {
    case fqNonAntialiased:
    case fqDraft:
      return 3;  // NONANTIALIASED_QUALITY
    case fqAntialiased:
      return ANTIALIASED_QUALITY;
    case fqClearType:
      return CLEARTYPE_QUALITY;
    // fqProof and fqDefault both end up here.
    default:
      return DEFAULT_QUALITY;
  }
}

}  // namespace

// ---- TFont

TFont::TFont() = default;

TFont::~TFont() {
  if (handle_) DeleteObject(handle_);
}

void TFont::Change() {
  // Dropping the cached handle makes the next Handle() call rebuild it from the new settings.
  if (handle_) {
    DeleteObject(handle_);
    handle_ = nullptr;
  }
  Changed();
}

void TFont::SetName(std::u16string_view name) {
  if (name.empty() || name == name_) return;  // an empty face name keeps the current one
  // A longer name is cut to LF_FACESIZE - 1 code units.
  name_ = std::u16string(name.substr(0, LF_FACESIZE - 1));
  Change();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Change();
}

// The default height -11 gives -MulDiv(-11, 72, 96) = 8 points; SetSize(8) gives -MulDiv(8, 96,
// 72) = -11, the character-height form.
int TFont::Size() const { return -MulDiv(height_, 72, PixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, PixelsPerInch, 72)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();  // the colour is not part of the platform font
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Change();
}

void TFont::SetCharset(std::uint8_t charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Change();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Change();
}

void TFont::SetQuality(TFontQuality quality) {
  if (quality == quality_) return;
  quality_ = quality;
  Change();
}

LOGFONTW TFont::LogFont() const {
  LOGFONTW lf;
  lf.lfHeight = height_;
  lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = style_.Contains(fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = style_.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = charset_;
  lf.lfQuality = QualityValue(quality_);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_);
  std::copy(name_.begin(), name_.end(), lf.lfFaceName);
  return lf;
}

void TFont::SetLogFont(const LOGFONTW& lf) {
  std::u16string face;
  // Reads up to LF_FACESIZE units and stops at the first zero; an empty face keeps the current
  // name.
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) face += lf.lfFaceName[i];
  if (!face.empty()) name_ = face;
  height_ = lf.lfHeight;
  TFontStyles style;
  // Weights from FW_SEMIBOLD up count as bold, so 600 or 700 set fsBold and 400 does not.
  style.Assign(fsBold, lf.lfWeight >= FW_SEMIBOLD);
  style.Assign(fsItalic, lf.lfItalic != 0);
  style.Assign(fsUnderline, lf.lfUnderline != 0);
  style.Assign(fsStrikeOut, lf.lfStrikeOut != 0);
  style_ = style;
  charset_ = lf.lfCharSet;
  // Pitch, quality and colour are not taken from the description, and Change() runs even when
  // nothing differs.
  Change();
}

HFONT TFont::Handle() const {
  // The handle field is mutable so this const getter can create and cache it.
  if (!handle_) {
    LOGFONTW lf = LogFont();
    handle_ = CreateFontIndirectW(&lf);
  }
  return handle_;
}

bool TFont::Equals(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
         charset_ == o.charset_ && pitch_ == o.pitch_ && quality_ == o.quality_;
}

void TFont::Assign(const TPersistent* source) {
  if (const auto* f = dynamic_cast<const TFont*>(source)) {
    // Equal settings return without Change(), so no OnChange is raised.
    if (f == this || Equals(*f)) return;
    name_ = f->name_;
    height_ = f->height_;
    color_ = f->color_;
    style_ = f->style_;
    charset_ = f->charset_;
    pitch_ = f->pitch_;
    quality_ = f->quality_;
    Change();
    return;
  }
  TGraphicsObject::Assign(source);
}

// ---- TBrush

TBrush::~TBrush() {
  if (handle_) DeleteObject(handle_);
}

void TBrush::Change() {
  if (handle_) {
    DeleteObject(handle_);
    handle_ = nullptr;
  }
  Changed();
}

void TBrush::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  if (style_ == bsClear && color != clNone) style_ = bsSolid;  // choosing a colour means painting
  Change();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Change();
}

HBRUSH TBrush::Handle() const {
  if (!handle_) {
    LOGBRUSH lb;
    // Only solid or null brushes are made: the hatch styles also produce BS_SOLID, and clNone
    // gives a null brush whatever the style.
    lb.lbStyle = style_ == bsClear || color_ == clNone ? BS_NULL : BS_SOLID;
    lb.lbColor = ColorToRGB(color_);
    handle_ = CreateBrushIndirect(&lb);
  }
  return handle_;
}

void TBrush::Assign(const TPersistent* source) {
  if (const auto* b = dynamic_cast<const TBrush*>(source)) {
    // Unlike TFont::Assign, equal settings still raise OnChange here.
    if (b == this) return;
    color_ = b->color_;
    style_ = b->style_;
    Change();
    return;
  }
  TGraphicsObject::Assign(source);
}

// ---- TPen

TPen::~TPen() {
  if (handle_) DeleteObject(handle_);
}

void TPen::Change() {
  if (handle_) {
    DeleteObject(handle_);
    handle_ = nullptr;
  }
  Changed();
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Change();
}

void TPen::SetWidth(int width) {
  // Zero or negative widths become 1 before the comparison.
  width = std::max(1, width);
  if (width == width_) return;
  width_ = width;
  Change();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  Change();
}

void TPen::SetMode(TPenMode mode) {
  if (mode == mode_) return;
  // The mode is not passed to CreatePen, yet changing it still drops the handle and notifies.
  mode_ = mode;
  Change();
}

HPEN TPen::Handle() const {
  if (!handle_) {
    int style = PS_SOLID;
    switch (style_) {
      case psDash:
      case psDashDot:
      case psDashDotDot:
        // All three dashed variants map to the same platform dash style.
        style = PS_DASH;
        break;
      case psDot:
        style = PS_DOT;
        break;
      case psClear:
        style = PS_NULL;
        break;
      case psInsideFrame:
        style = PS_INSIDEFRAME;
        break;
      default:
        break;
    }
    handle_ = CreatePen(style, width_, ColorToRGB(color_));
  }
  return handle_;
}

void TPen::Assign(const TPersistent* source) {
  if (const auto* p = dynamic_cast<const TPen*>(source)) {
    if (p == this) return;
    color_ = p->color_;
    width_ = p->width_;
    style_ = p->style_;
    mode_ = p->mode_;
    Change();
    return;
  }
  TGraphicsObject::Assign(source);
}

}  // namespace wt
