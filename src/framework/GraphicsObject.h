#pragma once
// The drawing tools a canvas uses: TFont, TBrush and TPen. Each keeps its settings, makes its
// platform handle on demand and drops it when a setting changes, and reports changes through
// OnChange (a canvas re-selects the tool when it is used next).

#include <string>

#include "framework/Color.h"
#include "framework/Component.h"
#include "framework/Event.h"
#include "framework/Set.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"

namespace wt {

class TGraphicsObject : public TPersistent {
 public:
  TNotifyEvent OnChange;

 protected:
  void Changed() { OnChange(this); }
};

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
enum TFontQuality : std::uint8_t { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };

// A font by face, size and style. Height is in pixels (negative: the character height, the
// usual form; positive: the cell height); Size is in points at PixelsPerInch (96).
class TFont : public TGraphicsObject {
 public:
  static constexpr int PixelsPerInch = 96;

  TFont();
  ~TFont() override;

  const std::u16string& Name() const { return name_; }
  void SetName(std::u16string_view name);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  std::uint8_t Charset() const { return charset_; }
  void SetCharset(std::uint8_t charset);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  TFontQuality Quality() const { return quality_; }
  void SetQuality(TFontQuality quality);

  // The platform font (owned by this object; valid until the next change).
  HFONT Handle() const;
  // Takes the settings of a platform font description (the system caption font).
  void SetLogFont(const LOGFONTW& font);
  LOGFONTW LogFont() const;

  void Assign(const TPersistent* source) override;
  bool Equals(const TFont& other) const;

 private:
  void Change();

  std::u16string name_ = u"Tahoma";
  int height_ = -11;  // 8 points
  TColor color_ = clWindowText;
  TFontStyles style_;
  std::uint8_t charset_ = DEFAULT_CHARSET;
  TFontPitch pitch_ = fpDefault;
  TFontQuality quality_ = fqDefault;
  mutable HFONT handle_ = nullptr;
};

enum TBrushStyle : std::uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
 public:
  TBrush() = default;
  ~TBrush() override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  HBRUSH Handle() const;  // a null brush for bsClear
  void Assign(const TPersistent* source) override;

 private:
  void Change();
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  mutable HBRUSH handle_ = nullptr;
};

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : std::uint8_t { pmCopy, pmNot, pmXor, pmNotXor };

class TPen : public TGraphicsObject {
 public:
  TPen() = default;
  ~TPen() override;

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);  // at least 1
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);
  HPEN Handle() const;
  void Assign(const TPersistent* source) override;

 private:
  void Change();
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
  mutable HPEN handle_ = nullptr;
};

}  // namespace wt
