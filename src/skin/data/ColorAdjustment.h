#pragma once
// Recolouring a freshly loaded skin: the manager's hue offset turns every colour of the model
// around the colour wheel, its saturation makes colours more vivid or greyer. Hue runs before
// saturation, and both run once on the freshly loaded model (a new setting reloads the skin).

#include "skin/data/SkinModel.h"

namespace wt {

// Hue offset in degrees (0: nothing). Title-button images listed by "BIKEEPHUE" keep their
// colours: 2 protects the close buttons, 1 also minimise, maximise, restore and help; each with
// its "GLOW0" image.
void ApplyHueOffset(SkinModel& model, int offset);

// The manager's saturation setting; it acts modulo 101 with its sign (0: nothing).
void ApplySaturation(SkinModel& model, int setting);

// Hue, then saturation.
void ApplyColorAdjustment(SkinModel& model, int hue_offset, int saturation);

}  // namespace wt
