#pragma once
// The disabled look of a control image: greyed, and/or blended with what lies behind it.

#include <cstdint>
#include <functional>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"

namespace wt {

// A set of the two flags.
enum TsDisabledKindFlag : std::uint8_t { dkBlended = 1u << 0, dkGrayed = 1u << 1 };
using TsDisabledKind = std::uint8_t;

// The one fact ApplyDisabledLook needs of the control: its colour, asked only when the parent
// gave neither an image nor a colour. The framework answers with GetColor for a skinned control
// and with the control's own colour, resolved, for any other.
using ControlColorQuery = std::function<COLORREF()>;

// Greyed first (GrayBitmap); then blended: over the parent's image when the background is
// Ready (LayerOver of the image part under the control at position + background offset,
// key KeyColor, factor 0.4: 40 % of the control, 60 % of the background), else 50 % of the
// background colour (BlendColorRect over the whole bitmap): the fill colour, or the control's
// colour when the fill colour is KeyColor (no blending when no query is given then).
void ApplyDisabledLook(PixelBitmap& bitmap, TsDisabledKind kind, const ControlColorQuery& controlColor,
                       POINT position, const ParentBackground& background);

}  // namespace wt
