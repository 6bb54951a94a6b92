#pragma once
// TIcon: a window icon (32-bit with alpha), loaded from PNG or BMP data or taken over from a
// platform icon handle, drawn at its own size or scaled.

#include <span>

#include "framework/Graphic.h"
#include "platform/gdi/Icon.h"

namespace wt {

class TIcon : public TGraphic {
 public:
  TIcon() = default;
  ~TIcon() override;

  int Width() const override;
  int Height() const override;

  HICON Handle() const { return handle_; }
  // Takes over the icon (freed with this object or on the next change).
  void SetHandle(HICON icon);
  // Gives the icon away: the caller frees it; this object is empty afterwards.
  HICON ReleaseHandle();

  void Assign(const TPersistent* source) override;
  void LoadFromStream(TStream& stream) override;
  void LoadFromBytes(std::span<const std::uint8_t> bytes);
  void SaveToStream(TStream& stream) const override;  // as PNG

 protected:
  void Draw(TCanvas& canvas, const RECT& r) override;

 private:
  HICON handle_ = nullptr;
};

}  // namespace wt
