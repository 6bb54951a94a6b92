// Painting of the tree view: background, lines, expand buttons, images, labels, the selection
// and the bars, drawn off-screen and copied at once.

#include <algorithm>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/StandardControls.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timer.h"
#include "platform/user/TreeViewInternal.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt::treeview {

namespace {

// An unset colour (kNoColor) is not stored as the system colour; it is looked up again from the
// system window colour on every paint.
COLORREF BackColor(const TreeState& s) { return s.back == kNoColor ? GetSysColor(COLOR_WINDOW) : s.back; }
COLORREF TextColor(const TreeState& s) { return s.text == kNoColor ? GetSysColor(COLOR_WINDOWTEXT) : s.text; }

// Sets every other pixel, always on an even coordinate, so dots from separate segments and rows
// stay in step; e.g. y0 = 5 starts at 6, then 8, 10 and so on, stopping before y1.
void DottedVertical(HDC dc, int x, int y0, int y1) {
  for (int y = y0 + ((y0 & 1) ? 1 : 0); y < y1; y += 2) SetPixel(dc, x, y, kLineColor);
}
void DottedHorizontal(HDC dc, int x0, int x1, int y) {
  for (int x = x0 + ((x0 & 1) ? 1 : 0); x < x1; x += 2) SetPixel(dc, x, y, kLineColor);
}

// Draws the connector lines for one row. col is the middle of the indent slot left of the item's
// content; e.g. ContentLeft 40, indent 20, xOffset 0 gives col = 40 - 20 + 10 = 30.
void PaintLines(HWND h, HDC dc, TreeState& s, TreeItem* item, const RECT& row) {
  const bool atRoot = (Style(h) & TVS_LINESATROOT) != 0;
  const int mid = (row.top + row.bottom) / 2;
  // Assumes every painted item has a parent whose children list holds it, so front() and back()
  // are never called on an empty list.
  auto isLast = [](TreeItem* t) { return t->parent->children.back() == t; };
  auto isFirstAtTop = [&](TreeItem* t) { return s.items.IsRoot(t->parent) && t->parent->children.front() == t; };
  int col = ContentLeft(h, s, item) - s.indent - s.xOffset + s.indent / 2;
  if (item->depth > 0 || atRoot) {
    // The end is exclusive, so the +1 makes the stub reach col + indent/2, the content's left edge
    // (40 in the example).
    DottedHorizontal(dc, col, col + s.indent / 2 + 1, mid);
    // The first top-level item's line starts at the middle because nothing is above it. A last
    // child's line stops at mid + 1 so the pixel at mid is still drawn, and it does not run on
    // towards a sibling that does not exist.
    DottedVertical(dc, col, isFirstAtTop(item) ? mid : row.top, isLast(item) ? mid + 1 : row.bottom);
  }
  // The lines of the ancestors that have siblings below.
  int x = col;
  // Walks up through the ancestors, one indent further left each time, and stops before the root,
  // which has no line.
  for (TreeItem* a = item->parent; a && !s.items.IsRoot(a); a = a->parent) {
    x -= s.indent;
    // An ancestor with siblings still below it keeps its vertical line running through this row.
    // Top-level ancestors draw that line only with TVS_LINESATROOT, the same rule used for the
    // item itself.
    if ((a->depth > 0 || atRoot) && !isLast(a)) DottedVertical(dc, x, row.top, row.bottom);
  }
}

void PaintButton(HDC dc, const RECT& row, int centreX, bool expanded, COLORREF color) {
  int mid = (row.top + row.bottom) / 2;
  // Builds a kButtonBox-square box centred on (centreX, mid). The right and bottom edges are taken
  // as left or top plus kButtonBox, so an odd size keeps its full width.
  RECT box{centreX - kButtonBox / 2, mid - kButtonBox / 2, centreX - kButtonBox / 2 + kButtonBox, mid - kButtonBox / 2 + kButtonBox};
  DrawChevron(dc, box, expanded ? ArrowDirection::Down : ArrowDirection::Right, color, 3);
}

void PaintRow(HWND h, HDC dc, TreeState& s, TreeItem* item, const RECT& row) {
  const DWORD style = Style(h);
  if (style & TVS_HASLINES) PaintLines(h, dc, s, item, row);
  int content = ContentLeft(h, s, item) - s.xOffset;
  // A top-level item gets a button only with TVS_LINESATROOT. HasChildren takes the window, so the
  // answer can come from outside this state.
  if ((style & TVS_HASBUTTONS) && (item->depth > 0 || (style & TVS_LINESATROOT)) && HasChildren(h, item)) {
    COLORREF c = TextColor(s);
    PaintButton(dc, row, content - s.indent / 2, (item->state & TVIS_EXPANDED) != 0, c);
  }
  // The calls above can run other code. If the window was destroyed meanwhile, painting stops
  // before touching its state again.
  if (!IsWindow(h)) return;
  bool selected = item == s.selected || item == s.dropHilite;
  int iconCx = 0, iconCy = 0;
  // The image is drawn only when the size query succeeds, centred vertically; e.g. a row 20 high
  // and an icon 16 high puts the icon 2 pixels below the row top.
  if (ImageList_GetIconSize(s.images, &iconCx, &iconCy)) {
    // A drop highlight alone keeps the normal image; only the real selection uses selectedImage.
    int index = selected && item == s.selected ? item->selectedImage : item->image;
    ImageList_Draw(s.images, index, dc, content, row.top + (RectHeight(row) - iconCy) / 2, ILD_TRANSPARENT);
  }
  int left = LabelLeft(h, s, item) - s.xOffset;
  RECT label{left, row.top, left + LabelWidth(s, item), row.bottom};
  // Full-row select widens the label rectangle, and so both the highlight fill and the focus
  // rectangle, to the row's right edge.
  if (style & TVS_FULLROWSELECT) label.right = row.right;
  bool enabled = IsWindowEnabled(h) != FALSE;
  // The highlight shows while focused, on the drop target, or always with TVS_SHOWSELALWAYS.
  // Active colours need focus or the drop target; otherwise the inactive colours are used.
  bool showSelection = selected && (s.focused || item == s.dropHilite || (style & TVS_SHOWSELALWAYS));
  bool active = s.focused || item == s.dropHilite;
  const SELECTIONCOLORS selection = showSelection ? SelectionColors(h) : SELECTIONCOLORS{};
  // SelectionColors can run code that dresses the control, so the window is checked again before
  // painting continues.
  if (!IsWindow(h)) return;
  // The item being edited gets no highlight fill.
  if (showSelection && !(s.edit && s.editItem == item))
    FillSolid(dc, label, active ? selection.back : selection.inactiveBack);
  COLORREF ink = TextColor(s);
  // Inactive text falls back to the normal ink when inactiveText is CLR_INVALID.
  if (showSelection) ink = active ? selection.text : selection.inactiveText != CLR_INVALID ? selection.inactiveText : ink;
  // A disabled window overrides every selection text colour.
  SetTextColor(dc, !enabled ? flat::kDisabledText : ink);
  RECT text{label.left + kLabelPad, label.top, label.right - kLabelPad, label.bottom};
  DrawTextW(dc, item->text, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The focus rectangle marks only the real selection, while focused and not editing. Fixed black
  // and white colours are set first so the rectangle does not take on the selection colours.
  if (selected && s.focused && item == s.selected && !s.edit) {
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &label);
  }
}

}  // namespace

// Paints the whole client area into the buffer's device context: background, then the visible rows
// clipped to the item area, then the bars and the corner between them.
void Paint(HWND h, HDC target, TreeState& s) {
  RECT client;
  GetClientRect(h, &client);
  BufferedPaint buffer(target, client.right, client.bottom);
  HDC dc = buffer.dc();
  SelectObject(dc, FontOf(s));
  // Fills the whole client area, including the bar areas, before anything else is drawn.
  // Transparent mode then keeps labels from painting their own text background.
  FillSolid(dc, client, BackColor(s));
  SetBkMode(dc, TRANSPARENT);
  Layout l = ComputeLayout(h, s);
  int ih = ItemHeight(s);
  // A copy: painting asks the parent about children, and the answer may change the rows.
  std::vector<TreeItem*> rows = s.items.Rows();
  int saved = SaveDC(dc);
  // Clips the rows to the item area so a wide or partly visible row cannot draw over the bars; the
  // clip is restored before the bars are painted.
  IntersectClipRect(dc, l.items.left, l.items.top, l.items.right, l.items.bottom);
  for (int i = s.top; i < static_cast<int>(rows.size()); ++i) {
    // Row i lies (i - s.top) item heights below the top; e.g. ih 18, s.top 5 and i 7 give an
    // offset of 36.
    RECT row{l.items.left, l.items.top + (i - s.top) * ih, l.items.right, l.items.top + (i - s.top + 1) * ih};
    // Stops at the first row that starts at or below the bottom of the item area.
    if (row.top >= l.items.bottom) break;
    // An item removed from the tree while earlier rows were painted is no longer found, so its row
    // is skipped instead of being painted from a stale pointer.
    if (s.items.Find(rows[static_cast<size_t>(i)]) != rows[static_cast<size_t>(i)]) continue;
    PaintRow(h, dc, s, rows[static_cast<size_t>(i)], row);
    // After the window is destroyed, this returns without restoring the DC or painting the bars.
    if (!IsWindow(h)) return;
  }
  RestoreDC(dc, saved);
  bool enabled = IsWindowEnabled(h) != FALSE;
  if (l.vbar) PaintScrollBar(dc, ComputeScrollLayout(VBarRect(l), true, VRange(s, l)), enabled, s.vbar.hot, s.vbar.pressed, h);
  if (l.hbar) PaintScrollBar(dc, ComputeScrollLayout(HBarRect(l), false, HRange(s, l)), enabled, s.hbar.hot, s.hbar.pressed, h);
  // When both bars show, the square between them belongs to neither bar and is filled with the
  // button face colour.
  if (l.vbar && l.hbar) {
    RECT corner{l.items.right, l.items.bottom, client.right, client.bottom};
    FillSolid(dc, corner, GetSysColor(COLOR_BTNFACE));
  }
}


}  // namespace wt::treeview
