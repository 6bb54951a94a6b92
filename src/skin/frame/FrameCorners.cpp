/*
 * Turns the key-coloured pixels of border-mask corner cells into row runs for the frame image.
 * CellsOf resolves a section's border mask, its state frame through ItemFrame, and margins shrunk
 * to the target rectangle. AddCell then scans one corner cell into runs. FrameCornerRuns takes the
 * top corners from the caption bar's mask when it resolves, else from the frame's mask with cells
 * capped at kLargestPlainCorner, and always takes the bottom corners from the frame's mask.
 */
#include "skin/frame/FrameCorners.h"

#include <algorithm>

#include "skin/data/SkinModel.h"
#include "skin/frame/FrameArt.h"
#include "skin/paint/BorderMask.h"

namespace wt {

namespace {

constexpr int kLargestPlainCorner = 8;  // top corners taken from the frame's own mask

const TsMaskData* BorderMaskOf(const SkinModel& model, int section) {
  // Returns nullptr for an out-of-range section or for a mask index outside the mask table, such
  // as a negative one.
  if (section < 0 || static_cast<size_t>(section) >= model.SkinSectionTable.size()) return nullptr;
  const int index = model.SkinSectionTable[static_cast<size_t>(section)].BorderMaskIndex;
  if (index < 0 || static_cast<size_t>(index) >= model.SkinMaskTable.size()) return nullptr;
  return &model.SkinMaskTable[static_cast<size_t>(index)];
}

int StateOf(const SkinModel& model, int section, int state) {
  // Called only after BorderMaskOf has accepted the section, so the index is valid; with 0 or 1
  // states every state maps to 0.
  const int states = model.SkinSectionTable[static_cast<size_t>(section)].States;
  return std::clamp(state, 0, std::max(0, states - 1));
}

// The mask's picture for the state with its margins for a target of the rectangle's size.
struct MaskCells {
  const PixelBitmap* From = nullptr;
  RECT Picture{};
  BorderMargins Margins;
};

bool CellsOf(const SkinModel& model, int section, int state, RECT target, MaskCells* cells) {
  const TsMaskData* mask = BorderMaskOf(model, section);
  // Short-circuiting keeps StateOf from running on a section without a mask.
  if (!mask || !ItemFrame(model, *mask, StateOf(model, section, state), &cells->From, &cells->Picture)) return false;
  cells->Margins = ShrunkMargins(*mask, target.right - target.left, target.bottom - target.top);
  return true;
}

// Adds the runs of key pixels of a w x h cell of the picture at `source` placed at `target`.
void AddCell(const MaskCells& cells, POINT source, POINT target, int w, int h, std::vector<CornerRun>& runs) {
  for (int y = 0; y < h; ++y) {
    int start = -1;
    // x runs up to w so a run reaching the cell's right edge is still closed; e.g. w 4 with key
    // pixels at x 2 and 3 gives [target.x + 2, target.x + 4).
    for (int x = 0; x <= w; ++x) {
      const int sx = source.x + x, sy = source.y + y;
      // Pixels outside the state frame or the bitmap count as not key.
      const bool key = x < w && sx >= cells.Picture.left && sx < cells.Picture.right && sy >= cells.Picture.top &&
                       sy < cells.Picture.bottom && cells.From->Contains(sx, sy) &&
                       (ReadPixel(*cells.From, sx, sy) & 0x00FFFFFF) == 0x00FF00FF;
      if (key && start < 0) start = x;
      if (!key && start >= 0) {
        runs.push_back(CornerRun{target.y + y, target.x + start, target.x + x});
        start = -1;
      }
    }
  }
}

}  // namespace

std::vector<CornerRun> FrameCornerRuns(const SkinModel& model, const CornerSections& s) {
  std::vector<CornerRun> runs;
  MaskCells frame, title;
  const bool hasFrame = CellsOf(model, s.Frame, s.State, s.FrameRect, &frame);
  const bool hasTitle = s.Title >= 0 && CellsOf(model, s.Title, s.State, s.TitleRect, &title);
  // The caption bar's mask wins for the top corners; with neither mask, no top runs are added.
  const MaskCells* top = hasTitle ? &title : hasFrame ? &frame : nullptr;
  if (top) {
    const RECT& r = hasTitle ? s.TitleRect : s.FrameRect;
    int l = top->Margins.left, t = top->Margins.top, rt = top->Margins.right;
    if (!hasTitle) {
      // The caps apply only to the frame's mask; margins from the caption bar's mask are used as
      // they are.
      l = std::min(l, kLargestPlainCorner);
      rt = std::min(rt, kLargestPlainCorner);
      t = std::min(t, kLargestPlainCorner);
    }
    const RECT& p = top->Picture;
    AddCell(*top, POINT{p.left, p.top}, POINT{r.left, r.top}, l, t, runs);
    AddCell(*top, POINT{p.right - rt, p.top}, POINT{r.right - rt, r.top}, rt, t, runs);
  }
  // Bottom corners always come from the frame's mask, whether or not a caption bar is painted.
  if (hasFrame) {
    const RECT& r = s.FrameRect;
    const RECT& p = frame.Picture;
    const BorderMargins& m = frame.Margins;
    // Bottom cells are placed so they end at the frame rectangle's bottom edge.
    AddCell(frame, POINT{p.left, p.bottom - m.bottom}, POINT{r.left, r.bottom - m.bottom}, m.left, m.bottom, runs);
    AddCell(frame, POINT{p.right - m.right, p.bottom - m.bottom}, POINT{r.right - m.right, r.bottom - m.bottom},
            m.right, m.bottom, runs);
  }
  return runs;
}

}  // namespace wt
