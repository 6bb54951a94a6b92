/*
 * Keeps images as premultiplied 32-bit cells of the list's size. Every add path goes through
 * AddPixels, which cuts the source into width-sized columns, takes alpha from the source, a colour
 * key or a mask, and premultiplies. Draw blends a copy of a cell; GetBitmap turns a copy back to
 * straight alpha. Each change raises OnChange.
 */
#include "framework/ImageList.h"

#include <algorithm>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/Icon.h"

namespace wt {

namespace {

// Reads pixel (x, y) of a 24- or 32-bit bitmap as B, G, R, A (24-bit: opaque).
void ReadPixel(const PixelBitmap& p, int x, int y, std::uint8_t out[4]) {
  // Assumes x and y lie inside the bitmap.
  const std::uint8_t* px = p.Row(y) + x * p.BytesPerPixel();
  out[0] = px[0];
  out[1] = px[1];
  out[2] = px[2];
  out[3] = p.BytesPerPixel() == 4 ? px[3] : 255;
}

}  // namespace

TImageList::TImageList(TComponent* owner, int width, int height)
    : TComponent(owner), width_(std::max(1, width)), height_(std::max(1, height)) {}

void TImageList::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // Stored cells keep the old size, so they are discarded.
  Clear();
}

int TImageList::AddPixels(const PixelBitmap& image, const PixelBitmap* mask, bool use_key, COLORREF key) {
  if (image.Empty()) return -1;
  // A 32-bit image whose alpha is all 0 carries no alpha: treat it as opaque.
  bool has_alpha = false;
  if (image.BytesPerPixel() == 4)
    for (int y = 0; y < image.Height() && !has_alpha; ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.Row(y)[4 * x + 3] != 0) {
          has_alpha = true;
          break;
        }
  // A 40-pixel-wide image in a 16-wide list yields 2 images and columns 32 to 39 are dropped; a
  // 10-pixel-wide one yields 1, with only its first 10 columns copied.
  int columns = std::max(1, image.Width() / width_);
  int first = Count();
  for (int c = 0; c < columns; ++c) {
    PixelBitmap cell(width_, height_, PixelFormat::Bgra32);
    for (int y = 0; y < std::min(height_, image.Height()); ++y) {
      std::uint8_t* out = cell.Row(y);
      for (int x = 0; x < width_ && c * width_ + x < image.Width(); ++x) {
        int sx = c * width_ + x;
        std::uint8_t px[4];
        ReadPixel(image, sx, y, px);
        std::uint8_t alpha = has_alpha ? px[3] : 255;
        // Pixels are stored B, G, R, so they are reordered to compare against the COLORREF key.
        if (use_key && RGB(px[2], px[1], px[0]) == key) alpha = 0;
        if (mask && sx < mask->Width() && y < mask->Height()) {
          std::uint8_t m[4];
          ReadPixel(*mask, sx, y, m);
          if (m[0] | m[1] | m[2]) alpha = 0;
        }
        // Premultiplies with rounding: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        for (int k = 0; k < 3; ++k) out[4 * x + k] = static_cast<std::uint8_t>((px[k] * alpha + 127) / 255);
        out[4 * x + 3] = alpha;
      }
    }
    images_.push_back(std::move(cell));
  }
  OnChange(this);
  return first;
}

int TImageList::Add(TBitmap& image, TBitmap* mask) {
  return AddPixels(image.Pixels(), mask ? &mask->Pixels() : nullptr, false, 0);
}

int TImageList::AddMasked(TBitmap& image, TColor mask_color) {
  TColor key = mask_color == clDefault ? image.TransparentColor() : mask_color;
  return AddPixels(image.Pixels(), nullptr, true, ColorToRGB(key));
}

int TImageList::AddIcon(TIcon& icon) {
  const PixelBitmap* pixels = icon.Handle() ? GetIconPixels(icon.Handle()) : nullptr;
  if (!pixels) return -1;
  if (pixels->Width() == width_ && pixels->Height() == height_) return AddPixels(*pixels, nullptr, false, 0);
  // Scale the icon to the list's size by drawing it.
  TBitmap scaled(width_, height_, pf32bit);
  DrawIconEx(scaled.Canvas().Handle(), 0, 0, icon.Handle(), width_, height_, 0, nullptr, DI_NORMAL);
  return AddPixels(scaled.Pixels(), nullptr, false, 0);
}

void TImageList::Replace(int index, TBitmap& image, TBitmap* mask) {
  if (index < 0 || index >= Count()) throw EListError(ListIndexError(index));
  std::vector<PixelBitmap> keep;
  // Empties the list so AddPixels writes only the new cells, then takes the first of them; an
  // empty image gives a blank cell. AddPixels may raise OnChange before the final one.
  keep.swap(images_);
  AddPixels(image.Pixels(), mask ? &mask->Pixels() : nullptr, false, 0);
  PixelBitmap cell = images_.empty() ? PixelBitmap(width_, height_) : std::move(images_.front());
  images_.swap(keep);
  images_[static_cast<size_t>(index)] = std::move(cell);
  OnChange(this);
}

void TImageList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(ListIndexError(index));
  images_.erase(images_.begin() + index);
  OnChange(this);
}

// Only a non-empty list raises OnChange when cleared.
void TImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  OnChange(this);
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  HDC dst = canvas.Handle();
  if (!dst) return;
  // Works on a copy so greying leaves the stored image intact.
  PixelBitmap cell = images_[static_cast<size_t>(index)];
  if (!enabled) {
    for (int row = 0; row < cell.Height(); ++row) {
      std::uint8_t* p = cell.Row(row);
      for (int col = 0; col < cell.Width(); ++col, p += 4) {
        // Luma weighting: B 100, G 200, R 50 gives 144, stored as 72. Halving colour and alpha
        // together keeps the pixel premultiplied.
        int grey = (p[0] * 11 + p[1] * 59 + p[2] * 30) / 100;
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(grey / 2);
        p[3] = static_cast<std::uint8_t>(p[3] / 2);
      }
    }
  }
  HDC src = CreateDCForBitmap(&cell);
  BLENDFUNCTION blend;
  blend.AlphaFormat = AC_SRC_ALPHA;
  AlphaBlend(dst, x, y, width_, height_, src, 0, 0, width_, height_, blend);
  DeleteDC(src);
}

bool TImageList::GetBitmap(int index, TBitmap& out) const {
  if (index < 0 || index >= Count()) return false;
  PixelBitmap cell = images_[static_cast<size_t>(index)];
  for (int row = 0; row < cell.Height(); ++row) {
    std::uint8_t* p = cell.Row(row);
    // Alpha 0 and 255 are skipped: 255 needs no change and 0 would divide by zero. Example: 100 at
    // alpha 128 gives (25500 + 64) / 128 = 199, capped at 255.
    for (int col = 0; col < cell.Width(); ++col, p += 4)
      if (p[3] != 0 && p[3] != 255)
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::min(255, (p[k] * 255 + p[3] / 2) / p[3]));
  }
  out.SetPixels(std::move(cell));
  out.SetAlphaFormat(afDefined);
  return true;
}

}  // namespace wt
