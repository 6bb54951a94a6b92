#pragma once
// The shadow band of extended-border mode: its widths around the frame and the two images it
// is cut from (active and inactive look), premultiplied. Built after every skin load: from the
// skin's "EXBORDER" image when it has one, else from the program's own "acSHDA" / "acSHDI".

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

class TsSkinManager;

struct ShadowTemplates {
  RECT Margins{};  // (0, 0, 0, 0) when the manager is inactive or extended borders are off
  PixelBitmap Active;
  PixelBitmap Inactive;
  bool FromSkin = false;  // cut from "EXBORDER"
};

// Rebuilds the templates for the manager (composition decides the band of the default images).
void BuildShadowTemplates(TsSkinManager& manager, bool composition);
const ShadowTemplates& CurrentShadowTemplates();

}  // namespace wt
