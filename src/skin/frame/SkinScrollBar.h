#pragma once
// The skinned scroll bars of the scroll-capable adapters (list boxes, the lists of combo boxes,
// tree views, multi-line edits): the platform's controls draw their own bars, and for a window
// dressed by such an adapter this painter draws them from the skin instead.
//
//   vertical bar (horizontal alike with LEFT / RIGHT, H sections):
//   +-----+  SCROLLBTNTOP with its GLYPHMASK arrow, centred (normal, hot, pressed frames)
//   |     |  SCROLLBAR1V: the track, hot while the pointer is over it;
//   |#####|  SCROLLSLIDERV: the thumb (normal, hot, pressed)
//   |     |  SCROLLBAR2V over the page part being pressed
//   +-----+  SCROLLBTNBOTTOM
//
// A skin without these sections leaves the platform's look.

#include "platform/user/ScrollBarGeometry.h"

namespace wt {

// Makes the painter the platform's bar painter (once per process).
void InstallSkinScrollBars();

// Draws the bar of `owner` when a scroll-capable adapter dresses it under an active skin that
// has the scroll-bar sections; false (nothing drawn) otherwise.
bool PaintSkinScrollBar(HWND owner, HDC dc, const ScrollLayout& layout, bool enabled, ScrollPart hot,
                        ScrollPart pressed);

}  // namespace wt
