#include "MasterArt.h"

#include "Layout.h"

namespace wt::skinart {

PixelBitmap PaintMaster() {
  PixelBitmap master(layout::kMasterWidth, layout::kMasterHeight);
  Canvas c(master);
  // Unused space is key colour: transparent wherever a rectangle strays.
  c.Fill({0, 0, master.Width(), master.Height()}, kKey);
  PaintFrames(c);
  PaintButtons(c);
  PaintCaptionButtons(c);
  PaintChecks(c);
  PaintControls(c);
  return master;
}

}  // namespace wt::skinart
