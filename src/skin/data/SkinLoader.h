#pragma once
// Runs the loaders of a skin in their fixed order on one open options text:
// images, JPEG textures, options (globals, version check, sections, common sections, item
// indices, colour adjustment), then the common indices.

#include <functional>

#include "skin/data/SkinImageFiles.h"
#include "skin/data/SkinModel.h"

namespace wt {

class SkinOptions;

struct SkinLoadRequest {
  const SkinOptions* options = nullptr;          // none: the tables stay empty
  const SkinOptions* common_sections = nullptr;  // the application's extra sections, or none
  SkinImageSource images;
  TsSkinManager* owner = nullptr;
  int hue_offset = 0;
  int saturation = 0;
  // Runs right after [GLOBALINFO] was read (the manager's version check).
  std::function<void(const TsSkinData&)> after_globals;
  // Runs after the common indices were resolved (the frame builds its shadow templates).
  std::function<void(SkinModel&)> after_common_indices;
};

// Fills `model` from the request. Errors of the options (conversion, division) propagate; the
// tables keep what was loaded before the error.
void LoadSkinModel(SkinModel& model, const SkinLoadRequest& request);

}  // namespace wt
