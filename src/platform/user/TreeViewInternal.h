#pragma once
// What the parts of the tree-view class share: its state record, the geometry of rows and
// bars, and the operations that tell the parent (selection, expansion, deletion, label edits).
// Only the files of the tree view include this.

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/user/ListNavigation.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/TreeViewItems.h"
#include "platform/user/UserTypes.h"

namespace wt::treeview {

constexpr UINT_PTR kEditTimer = 0x7E01;
constexpr UINT_PTR kScrollTimer = 0x7E02;
constexpr int kDefaultIndent = 19;
constexpr int kButtonBox = 9;
constexpr int kLabelPad = 2;  // on each side of the text inside the label
constexpr int kIconGap = 3;
constexpr UINT kVkF2 = 0x71;
constexpr UINT kVkAdd = 0x6B;
constexpr UINT kVkSubtract = 0x6D;
constexpr COLORREF kNoColor = CLR_INVALID;
constexpr COLORREF kLineColor = RGB(160, 160, 160);

struct BarState {
  ScrollPart hot = ScrollPart::None;
  ScrollPart pressed = ScrollPart::None;
  bool drag = false;
  int grab = 0;
};

struct TreeState {
  TreeItems items;
  TreeItem* selected = nullptr;
  TreeItem* dropHilite = nullptr;
  int top = 0;      // first shown row
  int xOffset = 0;  // horizontal scroll in pixels
  int indent = kDefaultIndent;
  int itemHeight = 0;  // 0: from the font and the images
  COLORREF back = kNoColor;
  COLORREF text = kNoColor;
  HIMAGELIST images = nullptr;
  HIMAGELIST stateImages = nullptr;
  HFONT font = nullptr;
  bool focused = false;
  // Label editing.
  HWND edit = nullptr;
  TreeItem* editItem = nullptr;
  WNDPROC editProc = nullptr;
  TreeItem* editArmed = nullptr;  // a click on the selected label starts an edit unless a double click follows
  // Type-ahead.
  TypeAheadBuffer typeAhead;
  // Scroll bars.
  BarState vbar, hbar;
  POINT lastMouse{};
  bool deleting = false;
  // The widest row, kept until the rows change or widthDirty is set (texts, font, indent).
  int contentWidth = 0;
  unsigned contentWidthVersion = 0;
  bool widthDirty = true;
};


DWORD Style(HWND h);
TreeState* State(HWND h);
void Redraw(HWND h);

// ---- Notifications to the parent (TreeViewLayout.cpp)
LRESULT SendNotify(HWND h, NMHDR* hdr, UINT code);
// Fills the fields a notification reports about an item (nullptr: none).
void Describe(TreeItem* item, TVITEMW* out);
LRESULT NotifyTree(HWND h, UINT code, UINT action, TreeItem* oldItem, TreeItem* newItem);
void NotifySimple(HWND h, UINT code);
// Whether an item shows a button: real children, or the parent's word for it.
bool HasChildren(HWND h, TreeItem* item);

// ---- Geometry (TreeViewLayout.cpp)
struct Layout {
  RECT items{};  // client area less the bars
  bool vbar = false;
  bool hbar = false;
  int rowsShown = 1;
  int contentWidth = 0;
};
HFONT FontOf(const TreeState& s);
int ItemHeight(const TreeState& s);
int IconWidth(const TreeState& s);
int ContentLeft(HWND h, const TreeState& s, const TreeItem* item);
int LabelLeft(HWND h, const TreeState& s, const TreeItem* item);
int LabelWidth(const TreeState& s, TreeItem* item);
Layout ComputeLayout(HWND h, TreeState& s);
RECT VBarRect(const Layout& l);
RECT HBarRect(const Layout& l);
ScrollRange VRange(TreeState& s, const Layout& l);
ScrollRange HRange(const TreeState& s, const Layout& l);
void SetTop(HWND h, TreeState& s, int top);
void SetXOffset(HWND h, TreeState& s, int x);
// The row rectangle (whole width) or the label rectangle of a shown item, client coordinates.
bool ItemRect(HWND h, TreeState& s, TreeItem* item, bool labelOnly, RECT* out);
TreeItem* HitTest(HWND h, TreeState& s, POINT p, UINT* flags);

// ---- Operations that tell the parent (TreeViewActions.cpp)
// Makes `item` (nullptr: none) the selected item; false when the parent vetoed it.
bool Select(HWND h, TreeState& s, TreeItem* item, UINT action);
bool Expand(HWND h, TreeState& s, TreeItem* item, UINT code);
void EnsureVisible(HWND h, TreeState& s, TreeItem* item);
// Deletes an item and its subtree, telling the parent about each item before it is freed.
void DeleteItem(HWND h, TreeState& s, TreeItem* item);
HWND BeginEdit(HWND h, TreeState& s, TreeItem* item);
// Ends a label edit; the parent accepts the new text by answering TVN_ENDLABELEDIT with TRUE.
bool EndEdit(HWND h, TreeState& s, bool cancel);
void ApplyItem(TreeState& s, TreeItem* item, const TVITEMW& in);
LRESULT GetItem(HWND h, TreeState& s, TVITEMW* out);
HTREEITEM NextItem(TreeState& s, UINT relation, TreeItem* item);
void SortChildren(TreeState& s, TreeItem* parent, PFNTVCOMPARE compare, LPARAM param, bool byItem, bool recurse);
int CompareText(LPARAM a, LPARAM b, LPARAM);

// ---- Painting (TreeViewPaint.cpp)
void Paint(HWND h, HDC target, TreeState& s);

}  // namespace wt::treeview
