#pragma once
// The frame's rounded corners: the key pixels of the corner cells of the border masks, where
// the frame image shows what lies behind the window (the shadow in extended-border mode) and
// which the window region leaves out in in-frame mode.
//
//   +--+------------------------+--+  top corners: the caption bar's mask (its left x top and
//   |TL|                        |TR|  right x top cells) when the caption bar is painted, else
//   +--+                        +--+  the frame's mask, each cell at most 8 x 8
//   |                              |
//   +--+                        +--+
//   |BL|                        |BR|  bottom corners: the frame's mask, cells ending at the
//   +--+------------------------+--+  frame rectangle's bottom
//
// A pixel is a corner pixel when the mask's picture for the state holds KeyColor there.

#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace wt {

class SkinModel;

// One run of corner pixels in a row of the frame image: [Left, Right) on row Y.
struct CornerRun {
  int Y = 0;
  int Left = 0;
  int Right = 0;
};

struct CornerSections {
  int Frame = -1;    // the frame section (SkinSection)
  int Title = -1;    // the caption-bar section, -1 when the caption bar is not painted
  int State = 0;     // ActiveLook
  RECT FrameRect{};  // in the frame image
  RECT TitleRect{};
};

// The runs of corner pixels, row by row, corner by corner (empty without masks).
std::vector<CornerRun> FrameCornerRuns(const SkinModel& model, const CornerSections& sections);

}  // namespace wt
