#pragma once
// The pictures of the internal skin. PaintMaster draws every item of "Master.bmp" at its place
// (Layout.h); the groups below are separate so that the glow images can reuse the caption
// buttons and the contact sheet can show them.

#include "Paint.h"

namespace wt::skinart {

enum class ButtonState { Normal = 0, Hot = 1, Pressed = 2 };

PixelBitmap PaintMaster();  // 634 x 117, opaque, key colour where transparent
PixelBitmap PaintHuge();    // 192 x 64: [BUTTON_HUGE]

void PaintFrames(Canvas& master);          // form, caption bar, panel, edit, menus
void PaintButtons(Canvas& master);         // push buttons, speed buttons, grip, title buttons
void PaintCaptionButtons(Canvas& master);  // "BICON*", "SICON*", "BICLOSEALONE"
void PaintChecks(Canvas& master);          // check boxes, radio buttons, "CHECK"
void PaintControls(Canvas& master);        // arrows, tabs, tracks, progress, group and status

// One caption button look at `box`, as the glow images need it too.
enum class CaptionGlyph { Close, Max, Restore, Min, Help, None };
enum class CaptionSize { Big, Small };
// With `over_existing` the button is composited over what the canvas holds (its soft corners
// blend into a glow) instead of being keyed against the caption colour.
void PaintCaptionButton(Canvas& canvas, Box box, CaptionGlyph glyph, CaptionSize size,
                        ButtonState state, bool over_existing = false);

}  // namespace wt::skinart
