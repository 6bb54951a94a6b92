/*
 * Keeps a bitmap's pixels in a PixelBitmap and builds platform objects over them on demand: a
 * memory device context through the nested canvas, and an HBITMAP through Handle. Every
 * replacement of the pixels goes through ReplacePixels, which drops both objects before the old
 * pixels are freed and then signals Changed. Resizing, format changes, loading and assigning all
 * follow that one path. Drawing reads through the bitmap's own canvas context and chooses
 * transparent, alpha-blended or plain copying from the bitmap's settings.
 */
#include "framework/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "framework/Exceptions.h"
#include "framework/Stream.h"
#include "platform/gdi/ImageCodecs.h"

namespace wt {

// The bitmap's own canvas: a memory context over the pixels, made when first drawn on and
// dropped whenever the pixels are replaced.
class TBitmap::BitmapCanvas : public TCanvas {
 public:
  explicit BitmapCanvas(TBitmap& owner) : owner_(owner) {}
  ~BitmapCanvas() override { SetHandle(nullptr); }

 protected:
  // An empty bitmap gets no context. dc_owned_ remembers the context made here, so FreeHandle
  // deletes only what this canvas created.
  void CreateHandle() override {
    if (owner_.pixels_->Empty()) return;
    if (HDC dc = CreateDCForBitmap(owner_.pixels_.get())) {
      dc_owned_ = dc;
      SetHandle(dc);
    }
  }
  void FreeHandle() override {
    if (dc_owned_) DeleteDC(dc_owned_);
    dc_owned_ = nullptr;
  }

 private:
  TBitmap& owner_;
  HDC dc_owned_ = nullptr;
};

TBitmap::TBitmap() : pixels_(std::make_unique<PixelBitmap>()) {}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap() {
  SetPixelFormat(format);
  SetSize(width, height);
}

TBitmap::~TBitmap() {
  // The canvas goes first, so ReleaseHandles then finds no canvas and deletes only the HBITMAP.
  canvas_.reset();
  ReleaseHandles();
}

void TBitmap::ReleaseHandles() {
  if (canvas_) canvas_->SetHandle(nullptr);
  if (handle_) DeleteObject(handle_);
  handle_ = nullptr;
}

void TBitmap::ReplacePixels(std::unique_ptr<PixelBitmap> pixels) {
  // Contexts and handles point at the old pixels: let them go before those are freed.
  ReleaseHandles();
  pixels_ = std::move(pixels);
  Changed();
}

void TBitmap::SetSize(int width, int height) {
  // Negative sizes clamp to 0, and an unchanged size returns before any copy or Changed.
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == Width() && height == Height()) return;
  auto next = std::make_unique<PixelBitmap>(width, height, pixels_->Format());
  // Only the overlap is copied, row by row: shrinking 100x50 to 60x80 copies 50 rows of 60 pixels,
  // and the 30 rows below stay as the new bitmap made them.
  int w = std::min(width, Width()), h = std::min(height, Height());
  size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(pixels_->BytesPerPixel());
  for (int y = 0; y < h; ++y) std::memcpy(next->Row(y), pixels_->Row(y), bytes);
  ReplacePixels(std::move(next));
}

TPixelFormat TBitmap::PixelFormat() const {
  return pixels_->Format() == wt::PixelFormat::Bgr24 ? pf24bit : pf32bit;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  // Only the two internal layouts are supported, and pfDevice is taken as 32-bit.
  if (format == pfDevice) format = pf32bit;
  if (format != pf24bit && format != pf32bit) throw EInvalidGraphic(u"Unsupported pixel format");
  if (format == PixelFormat()) return;
  wt::PixelFormat target = format == pf24bit ? wt::PixelFormat::Bgr24 : wt::PixelFormat::Bgra32;
  auto next = std::make_unique<PixelBitmap>(Width(), Height(), target);
  for (int y = 0; y < Height(); ++y) {
    const std::uint8_t* s = pixels_->Row(y);
    std::uint8_t* d = next->Row(y);
    for (int x = 0; x < Width(); ++x) {
      const std::uint8_t* sp = s + x * pixels_->BytesPerPixel();
      std::uint8_t* dp = d + x * next->BytesPerPixel();
      // Blue, green and red are copied. Going to 32 bits sets the fourth byte to 0, and going to
      // 24 bits drops it.
      dp[0] = sp[0];
      dp[1] = sp[1];
      dp[2] = sp[2];
      if (target == wt::PixelFormat::Bgra32) dp[3] = 0;
    }
  }
  ReplacePixels(std::move(next));
}

std::uint8_t* TBitmap::ScanLine(int row) {
  if (row < 0 || row >= Height()) throw EInvalidGraphic(u"Scan line index out of range");
  return pixels_->Row(row);
}

void TBitmap::SetPixels(PixelBitmap pixels) { ReplacePixels(std::make_unique<PixelBitmap>(std::move(pixels))); }

HBITMAP TBitmap::Handle() {
  // Made once over the current pixels and kept until ReplacePixels deletes it; an empty bitmap
  // yields null.
  if (!handle_ && !pixels_->Empty()) handle_ = WrapPixelBitmap(pixels_.get());
  return handle_;
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) {
    canvas_ = std::make_unique<BitmapCanvas>(*this);
    // Drawing on the canvas is reported as a change of the bitmap.
    canvas_->OnChange = [this](TObject*) { Changed(); };
  }
  return *canvas_;
}

TColor TBitmap::TransparentColor() const {
  // tmFixed with clDefault still falls back to the automatic colour.
  if (transparent_mode_ == tmFixed && transparent_color_ != clDefault) return transparent_color_;
  if (pixels_->Empty()) return clDefault;
  // The automatic colour is the first pixel of the last row, the bottom-left one. Its bytes are
  // stored blue, green, red, so B=0x10, G=0x20, R=0x30 gives the TColor 0x102030, with red in the
  // low byte.
  const std::uint8_t* p = pixels_->Row(Height() - 1);
  return static_cast<TColor>(p[2] | (p[1] << 8) | (p[0] << 16));
}

void TBitmap::SetTransparentColor(TColor color) {
  transparent_color_ = color;
  // Setting clDefault returns the bitmap to tmAuto.
  transparent_mode_ = color == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::Assign(const TPersistent* source) {
  if (const auto* b = dynamic_cast<const TBitmap*>(source)) {
    if (b == this) return;
    // The settings are copied before the pixels, so the Changed raised by ReplacePixels already
    // sees them.
    transparent_mode_ = b->transparent_mode_;
    transparent_color_ = b->transparent_color_;
    alpha_format_ = b->alpha_format_;
    SetTransparent(b->Transparent());
    ReplacePixels(std::make_unique<PixelBitmap>(*b->pixels_));
    return;
  }
  TGraphic::Assign(source);
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  ImageFormat format = DetectImageFormat(bytes);
  // The signature decides the format, whatever the source's name; formats other than BMP and PNG
  // are refused before decoding.
  if (format != ImageFormat::Bmp && format != ImageFormat::Png) throw EInvalidGraphic(u"Bitmap image is not valid");
  DecodedImage image = DecodeImage(bytes);
  if (!image.ok()) throw EInvalidGraphic(image.error);
  // Decoded alpha marks the fourth byte as straight alpha (afDefined); otherwise drawing ignores
  // it.
  alpha_format_ = image.info.hasAlpha ? afDefined : afIgnored;
  ReplacePixels(std::make_unique<PixelBitmap>(std::move(image.bitmap)));
}

void TBitmap::LoadFromStream(TStream& stream) {
  std::vector<std::uint8_t> bytes = stream.ReadRest();
  LoadFromBytes(bytes);
}

void TBitmap::SaveToStream(TStream& stream) const {
  std::vector<std::uint8_t> bytes;
  // EncodeBmp reports failure as non-empty text.
  std::u16string error = EncodeBmp(*pixels_, &bytes);
  if (!error.empty()) throw EInvalidGraphic(error);
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TBitmap::Draw(TCanvas& canvas, const RECT& r) {
  HDC dst = canvas.Handle();
  HDC src = Canvas().Handle();
  // Either context is null when its canvas has none, for example for an empty bitmap, and nothing
  // is drawn then.
  if (!dst || !src) return;
  int w = r.right - r.left, h = r.bottom - r.top;
  // Transparency takes precedence over alpha: the transparent colour is left out and the alpha
  // byte is not used.
  if (Transparent()) {
    TransparentBlt(dst, r.left, r.top, w, h, src, 0, 0, Width(), Height(), ColorToRGB(TransparentColor()));
  } else if (alpha_format_ != afIgnored && PixelFormat() == pf32bit) {
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    if (alpha_format_ == afPremultiplied) {
      AlphaBlend(dst, r.left, r.top, w, h, src, 0, 0, Width(), Height(), blend);
    } else {
      // Straight alpha: blend a premultiplied copy.
      TBitmap copy;
      copy.Assign(this);
      PixelBitmap& p = copy.Pixels();
      for (int y = 0; y < p.Height(); ++y) {
        std::uint8_t* row = p.Row(y);
        for (int x = 0; x < p.Width(); ++x) {
          std::uint8_t* px = row + 4 * x;
          // Premultiplies with rounding: colour 200 at alpha 128 gives (200*128+127)/255 = 100.
          for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>((px[c] * px[3] + 127) / 255);
        }
      }
      AlphaBlend(dst, r.left, r.top, w, h, copy.Canvas().Handle(), 0, 0, Width(), Height(), blend);
    }
  } else if (w == Width() && h == Height()) {
    BitBlt(dst, r.left, r.top, w, h, src, 0, 0, SRCCOPY);
  } else {
    StretchBlt(dst, r.left, r.top, w, h, src, 0, 0, Width(), Height(), SRCCOPY);
  }
}

}  // namespace wt
