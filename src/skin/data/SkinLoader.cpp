/*
 * Fills a SkinModel from a SkinLoadRequest in a fixed order: image items and JPEG textures, then
 * globals, sections and common sections, item index resolution, colour adjustment and the common
 * indices, with the request's two callbacks run between these steps.
 */
#include "skin/data/SkinLoader.h"

#include "skin/data/ColorAdjustment.h"
#include "skin/data/CommonSections.h"
#include "skin/data/SkinImageItems.h"
#include "skin/data/SkinOptions.h"
#include "skin/data/SkinSections.h"

namespace wt {

void LoadSkinModel(SkinModel& model, const SkinLoadRequest& request) {
  LoadImages(model, request.options, request.common_sections, request.images, request.owner);
  LoadJpegTextures(model, request.options, request.common_sections, request.images, request.owner);

  // Options: the globals start from their defaults so that nothing of a previous skin stays.
  TsSkinData fresh;
  // Only the skin folder and the active flag carry over from the previous globals.
  fresh.SkinFolder = model.SkinGlobals.SkinFolder;
  fresh.Active = model.SkinGlobals.Active;
  model.SkinGlobals = fresh;
  model.SkinSectionTable.clear();
  if (request.options != nullptr) {
    LoadGlobals(*request.options, model.SkinGlobals);
    if (request.after_globals) request.after_globals(model.SkinGlobals);
    LoadSections(*request.options, model);
  }
  if (request.common_sections != nullptr) MergeCommonSections(*request.common_sections, model);
  model.ResolveSectionItemIndices();
  ApplyColorAdjustment(model, request.hue_offset, request.saturation);

  model.ResolveCommonIndices();
  if (request.after_common_indices) request.after_common_indices(model);
}

}  // namespace wt
