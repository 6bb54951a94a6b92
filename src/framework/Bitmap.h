#pragma once
// TBitmap: a device-independent picture in memory (24 or 32 bits per pixel, rows top-down) with
// a canvas for drawing on it and direct row access (ScanLine) for pixel loops. It loads BMP and
// PNG data through the platform's codecs. Transparent drawing leaves out the transparent colour:
// with tmAuto the colour of the bottom-left pixel, with tmFixed the one set.

#include <cstdint>
#include <memory>
#include <span>

#include "framework/Canvas.h"
#include "framework/Graphic.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

enum TPixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode : std::uint8_t { tmAuto, tmFixed };
// How drawing treats the fourth byte of a 32-bit bitmap.
enum TAlphaFormat : std::uint8_t { afIgnored, afDefined, afPremultiplied };

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int width, int height, TPixelFormat format = pf32bit);
  ~TBitmap() override;

  int Width() const override { return pixels_->Width(); }
  int Height() const override { return pixels_->Height(); }
  // Changing the size keeps the overlapping part of the picture; new pixels are 0.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }

  TPixelFormat PixelFormat() const;
  // pf24bit or pf32bit (pfDevice means 32); others raise EInvalidGraphic. Pixels are converted.
  void SetPixelFormat(TPixelFormat format);
  TAlphaFormat AlphaFormat() const { return alpha_format_; }
  void SetAlphaFormat(TAlphaFormat format) { alpha_format_ = format; }

  // The bytes of row `row` (top = 0); EInvalidGraphic "Scan line index out of range".
  std::uint8_t* ScanLine(int row);
  PixelBitmap& Pixels() { return *pixels_; }
  const PixelBitmap& Pixels() const { return *pixels_; }
  // Takes over a pixel bitmap (its size and format).
  void SetPixels(PixelBitmap pixels);

  // The platform bitmap over the same memory, for platform calls; valid until the next change
  // of size or format.
  HBITMAP Handle();
  TCanvas& Canvas();

  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);  // switches to tmFixed
  TTransparentMode TransparentMode() const { return transparent_mode_; }
  void SetTransparentMode(TTransparentMode mode) { transparent_mode_ = mode; }

  void Assign(const TPersistent* source) override;
  // BMP or PNG by signature; EInvalidGraphic with the decoder's reason for anything else.
  void LoadFromStream(TStream& stream) override;
  void LoadFromBytes(std::span<const std::uint8_t> bytes);
  void SaveToStream(TStream& stream) const override;  // as BMP

 protected:
  void Draw(TCanvas& canvas, const RECT& r) override;

 private:
  class BitmapCanvas;
  void ReplacePixels(std::unique_ptr<PixelBitmap> pixels);
  void ReleaseHandles();

  std::unique_ptr<PixelBitmap> pixels_;
  std::unique_ptr<BitmapCanvas> canvas_;
  HBITMAP handle_ = nullptr;
  TTransparentMode transparent_mode_ = tmAuto;
  TColor transparent_color_ = clDefault;
  TAlphaFormat alpha_format_ = afIgnored;
};

}  // namespace wt
