/*
 * Keeps one process-wide set of shadow templates and rebuilds it for the current skin.
 * BuildShadowTemplates resets the set first, so an inactive manager or extended borders turned off
 * leave empty images and zero margins. Otherwise it cuts the active and inactive frames from the
 * skin's extended-border mask item, or falls back to the default images. CurrentShadowTemplates
 * returns that same object, so readers always see the latest build.
 */
#include "skin/frame/ShadowTemplates.h"

#include "skin/data/SkinEngineStart.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/BorderGeometry.h"
#include "skin/frame/FrameArt.h"

namespace wt {

namespace {

// A function-local static, made on first use and shared by both public functions.
ShadowTemplates& Templates() {
  static ShadowTemplates t;
  return t;
}

PixelBitmap CutFrame(const SkinModel& model, const TsMaskData& item, int state) {
  const PixelBitmap* from = nullptr;
  RECT r{};
  if (!ItemFrame(model, item, state, &from, &r)) return {};
  PixelBitmap out(r.right - r.left, r.bottom - r.top);
  DrawImagePart(out, 0, 0, *from, r, SliceCopy::Alpha);
  return out;
}

}  // namespace

void BuildShadowTemplates(TsSkinManager& manager, bool composition) {
  ShadowTemplates& t = Templates();
  t = ShadowTemplates{};
  if (!manager.Active() || !manager.ExtendedBorders()) return;
  const SkinModel& model = manager.Model();
  const int exBorder = model.Indices.ExBorder;
  if (exBorder >= 0 && static_cast<size_t>(exBorder) < model.SkinMaskTable.size()) {
    const TsMaskData& item = model.SkinMaskTable[static_cast<size_t>(exBorder)];
    t.Inactive = CutFrame(model, item, 0);
    // An item with one state uses frame 0 for both looks.
    t.Active = CutFrame(model, item, item.StateCount > 1 ? 1 : 0);
    const int off = model.SkinGlobals.FormOffset;
    if (t.Active.Empty() || t.Inactive.Empty()) {
      // An image without pixels gives no band, as a missing one does: only the frame is drawn.
      t.Active = PixelBitmap{};
      t.Inactive = PixelBitmap{};
    } else if (model.SkinGlobals.BorderMode == 1) {
      // Border mode 1 gives a uniform band of FormOffset on every side. Any other mode gives each
      // margin minus FormOffset; for example, margin 20 and offset 6 give 14.
      t.Margins = RECT{off, off, off, off};
    } else {
      t.Margins = RECT{item.MarginLeft - off, item.MarginTop - off, item.MarginRight - off, item.MarginBottom - off};
    }
    t.FromSkin = true;
  } else {
    t.Active = DefaultShadowImage(true);
    t.Inactive = DefaultShadowImage(false);
    // Without the images there is no band: only the frame is drawn.
    if (!t.Active.Empty() && !t.Inactive.Empty()) t.Margins = DefaultShadowMargins(composition);
    // The default images are brought to 32-bit BGRA before premultiplying.
    if (t.Active.Format() != PixelFormat::Bgra32) t.Active = t.Active.ConvertedTo(PixelFormat::Bgra32);
    if (t.Inactive.Format() != PixelFormat::Bgra32) t.Inactive = t.Inactive.ConvertedTo(PixelFormat::Bgra32);
  }
  // Every path that reaches here premultiplies both images, including empty ones.
  Premultiply(t.Active);
  Premultiply(t.Inactive);
}

const ShadowTemplates& CurrentShadowTemplates() { return Templates(); }

}  // namespace wt
