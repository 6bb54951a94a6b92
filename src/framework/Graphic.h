#pragma once
// TGraphic: a picture that can be drawn on a canvas and loaded from a stream (bitmaps, icons).

#include "framework/Component.h"
#include "framework/Event.h"
#include "platform/gdi/GdiTypes.h"

namespace wt {

class TCanvas;
class TStream;

class TGraphic : public TPersistent {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool on);

  // Replaces the picture; EInvalidGraphic (the picture unchanged) when the data is not usable.
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) const = 0;
  void LoadFromResourceName(std::u16string_view name);

  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  virtual void Draw(TCanvas& canvas, const RECT& r) = 0;
  void Changed() { OnChange(this); }

 private:
  bool transparent_ = false;
};

}  // namespace wt
