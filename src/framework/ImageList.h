#pragma once
// TImageList: a list of small images of one size (glyphs, icons), kept as 32-bit pixels with
// premultiplied alpha and drawn blended. A bitmap wider than the list's width adds one image per
// width-sized column.

#include <vector>

#include "framework/Component.h"
#include "framework/Event.h"
#include "platform/gdi/PixelBitmap.h"
#include "framework/Color.h"

namespace wt {

class TBitmap;
class TCanvas;
class TIcon;

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner, int width = 16, int height = 16);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changing the size clears the list.
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(images_.size()); }

  // Each returns the index of the first image added, -1 when nothing could be added. A mask
  // pixel that is not black marks a transparent pixel of the image.
  int Add(TBitmap& image, TBitmap* mask = nullptr);
  // Pixels of the mask colour (clDefault: the bottom-left pixel) are transparent.
  int AddMasked(TBitmap& image, TColor mask_color);
  int AddIcon(TIcon& icon);
  void Replace(int index, TBitmap& image, TBitmap* mask = nullptr);
  void Delete(int index);  // EListError when out of range
  void Clear();

  // Draws image `index` at (x, y); out-of-range indexes draw nothing. A disabled image is drawn
  // grey at half strength.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
  // Copies image `index` into a 32-bit bitmap with straight alpha.
  bool GetBitmap(int index, TBitmap& out) const;

  TNotifyEvent OnChange;

 private:
  int AddPixels(const PixelBitmap& image, const PixelBitmap* mask, bool use_key, COLORREF key);

  int width_;
  int height_;
  std::vector<PixelBitmap> images_;  // premultiplied
};

}  // namespace wt
