// Popup menus: the modal tracker and the "#32768" windows that show each open level.
//
//   +----------------------------------------+
//   | [gutter] Label            Shortcut  >  |   item rows 22 px; separators 9 px;
//   |------------------------------------     |   a check or radio mark sits in the gutter;
//   | [ ✓ ]    Checked item                  |   MF_MENUBREAK / MF_MENUBARBREAK start a column
//   +----------------------------------------+

#include <algorithm>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuData.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

using detail::FindMenu;
using detail::MenuData;
using detail::MenuItemData;

// Layout sizes in pixels shared by LayoutLevel and PaintLevel.
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 9;
constexpr int kGutter = kMenuGutter;
constexpr int kShortcutGap = 28;
constexpr int kArrowArea = kMenuArrowArea;
constexpr int kPadding = kMenuPadding;  // inside the border, above and below the items
constexpr int kColumnGap = 3;
// Fixed menu colours, which do not follow the system colours.
constexpr COLORREF kMenuBack = RGB(242, 242, 242);
constexpr COLORREF kMenuBorder = RGB(204, 204, 204);
constexpr COLORREF kMenuHot = RGB(204, 232, 255);
constexpr COLORREF kMenuHotDisabled = RGB(230, 230, 230);
constexpr COLORREF kMenuLine = RGB(215, 215, 215);
constexpr COLORREF kMenuText = RGB(0, 0, 0);
constexpr COLORREF kMenuGrayText = RGB(109, 109, 109);

// One open menu and its window. `sel` indexes the menu's items, or is -1 for none. `rects`
// parallels the items and uses the window's own coordinates. `size` is the whole window, including
// the 1 px border.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  int sel = -1;
  int openedFrom = -1;  // the item of the previous level that opened this one
  std::vector<RECT> rects;
  std::vector<int> barLines;  // x of column bars
  SIZE size{};
};

// The state of one TrackPopupMenuEx call. levels[0] is the menu passed in and back() is the
// deepest open submenu. `chosen` means something only when `hasChoice` is set; `done` ends the
// modal loop.
struct Tracker {
  std::vector<Level> levels;
  HWND owner = nullptr;
  UINT flags = 0;
  bool done = false;
  UINT chosen = 0;
  bool hasChoice = false;
};

// Points at the Tracker on the stack of the running TrackPopupMenuEx call and is nullptr
// otherwise. It refuses nested tracking and lets the window procedure and EndMenu reach the
// levels.
Tracker* active = nullptr;

HFONT MenuFont(bool bold) { return PopupMenuFont(bold); }

std::u16string LabelOf(const MenuItemData& i) { return SplitMenuItemText(i.text).label; }
std::u16string ShortcutOf(const MenuItemData& i) { return SplitMenuItemText(i.text).shortcut; }

}  // namespace

// Both fonts are created once, on the first call, and kept for the rest of the run.
HFONT PopupMenuFont(bool bold) {
  static HFONT normal = [] {
    LOGFONTW lf = MenuLogFont();
    return CreateFontIndirectW(&lf);
  }();
  static HFONT heavy = [] {
    LOGFONTW lf = MenuLogFont();
    lf.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&lf);
  }();
  return bold ? heavy : normal;
}

// Splits at the first tab: u"Open\tCtrl+O" gives "Open" and "Ctrl+O". Later tabs stay in the
// shortcut, and text without a tab has an empty shortcut.
MenuItemText SplitMenuItemText(std::u16string_view text) {
  size_t tab = text.find(u'\t');
  if (tab == std::u16string_view::npos) return {std::u16string(text), {}};
  return {std::u16string(text.substr(0, tab)), std::u16string(text.substr(tab + 1))};
}

namespace {

// DT_CALCRECT grows a zero rectangle to fit, so `right` is the width. The font is selected each
// time because bold and normal items share one context.
int TextWidth(HDC dc, const std::u16string& text, bool bold) {
  SelectObject(dc, MenuFont(bold));
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text, &r, DT_CALCRECT | DT_SINGLELINE);
  return r.right;
}

// Two passes. The first groups the items into columns at each break, keeping each column's widest
// label and shortcut and the sum of its row heights. The second gives every item its rectangle.
void LayoutLevel(Level& level) {
  MenuData* m = FindMenu(level.menu);
  level.rects.clear();
  level.barLines.clear();
  if (!m) return;
  HDC dc = CreateCompatibleDC(nullptr);
  struct Column {
    size_t first = 0, last = 0;
    int label = 0, shortcut = 0, height = 0;
    bool arrow = false, bar = false;
  };
  std::vector<Column> columns;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItemData& it = m->items[i];
    // A break flag on the first item starts no extra column, and a bar is drawn only between
    // columns.
    if (columns.empty() || (i > 0 && (it.type & (MF_MENUBREAK | MF_MENUBARBREAK)))) {
      Column c;
      c.first = i;
      c.bar = (it.type & MF_MENUBARBREAK) != 0 && !columns.empty();
      columns.push_back(c);
    }
    Column& c = columns.back();
    // `last` is one past the column's final item.
    c.last = i + 1;
    if (it.Separator()) {
      c.height += kSeparatorHeight;
      continue;
    }
    c.height += kItemHeight;
    bool bold = (it.state & MF_DEFAULT) != 0;
    c.label = std::max(c.label, TextWidth(dc, LabelOf(it), bold));
    c.shortcut = std::max(c.shortcut, TextWidth(dc, ShortcutOf(it), bold));
    if (it.subMenu) c.arrow = true;
  }
  DeleteDC(dc);
  level.rects.assign(m->items.size(), RECT{});
  // Columns start past the 1 px border and the padding.
  int x = 1 + kPadding;
  int tallest = 0;
  for (size_t ci = 0; ci < columns.size(); ++ci) {
    Column& c = columns[ci];
    if (ci > 0) {
      if (c.bar) {
        // The bar sits in the middle of the gap: with a gap of 3 it is at x + 1.
        level.barLines.push_back(x + kColumnGap / 2);
      }
      x += kColumnGap;
    }
    // The arrow area is reserved whether or not an item has a submenu. The shortcut gap counts
    // only when some shortcut is wider than zero. The column is at least 120 px wide.
    int width = kGutter + c.label + (c.shortcut ? kShortcutGap + c.shortcut : 0) + kArrowArea;
    width = std::max(width, 120);
    int y = 1 + kPadding;
    for (size_t i = c.first; i < c.last; ++i) {
      int h = m->items[i].Separator() ? kSeparatorHeight : kItemHeight;
      level.rects[i] = RECT{x, y, x + width, y + h};
      y += h;
    }
    tallest = std::max(tallest, c.height);
    x += width;
  }
  // The height is the tallest column plus padding and border on both sides. Three items and one
  // separator give 3 * 22 + 9 = 75, then 75 + 2 * kPadding + 2.
  level.size = SIZE{x + kPadding + 1, tallest + 2 * kPadding + 2};
}

Level* LevelOf(HWND window) {
  if (!active) return nullptr;
  for (Level& l : active->levels)
    if (l.window == window) return &l;
  return nullptr;
}

// Drawing goes to a buffer the size of the level. If the menu no longer exists, only the
// background and border are drawn.
void PaintLevel(HDC target, Level& level) {
  MenuData* m = FindMenu(level.menu);
  BufferedPaint buffer(target, level.size.cx, level.size.cy);
  HDC dc = buffer.dc();
  RECT all{0, 0, level.size.cx, level.size.cy};
  FillSolid(dc, all, kMenuBack);
  FrameSolid(dc, all, kMenuBorder);
  if (!m) return;
  for (int x : level.barLines) VerticalLine(dc, x, 1 + kPadding, level.size.cy - 1 - kPadding, kMenuLine);
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < m->items.size() && i < level.rects.size(); ++i) {
    const MenuItemData& it = m->items[i];
    RECT r = level.rects[i];
    if (it.Separator()) {
      // Separators run from the gutter to 2 px short of the right edge, on the row's middle line.
      HorizontalLine(dc, r.left + kGutter, r.right - 2, (r.top + r.bottom) / 2, kMenuLine);
      continue;
    }
    bool hot = static_cast<int>(i) == level.sel;
    if (hot) FillSolid(dc, r, it.Disabled() ? kMenuHotDisabled : kMenuHot);
    COLORREF color = it.Disabled() ? kMenuGrayText : kMenuText;
    if (it.state & MF_CHECKED) {
      // A 16x16 mark centred in the gutter and the row. A radio mark shrinks by 5 on each side, to
      // a 6x6 dot.
      RECT mark{r.left + (kGutter - 16) / 2, r.top + (kItemHeight - 16) / 2, 0, 0};
      mark.right = mark.left + 16;
      mark.bottom = mark.top + 16;
      if (it.type & MFT_RADIOCHECK) {
        InflateRect(&mark, -5, -5);
        DrawDot(dc, mark, color);
      } else {
        DrawCheckMark(dc, mark, color);
      }
    }
    SelectObject(dc, MenuFont((it.state & MF_DEFAULT) != 0));
    SetTextColor(dc, color);
    // The '&' underlines are hidden unless keyboard cues are shown.
    UINT prefix = KeyboardCuesShown() ? 0 : DT_HIDEPREFIX;
    RECT label{r.left + kGutter, r.top, r.right - kArrowArea, r.bottom};
    DrawTextW(dc, LabelOf(it), &label, DT_SINGLELINE | DT_VCENTER | prefix);
    std::u16string shortcut = ShortcutOf(it);
    if (!shortcut.empty()) {
      // The shortcut shares the label's box but is right-aligned, so it ends where the arrow area
      // begins.
      RECT sr{r.left + kGutter, r.top, r.right - kArrowArea, r.bottom};
      DrawTextW(dc, shortcut, &sr, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (it.subMenu) {
      RECT arrow{r.right - kArrowArea, r.top, r.right, r.bottom};
      DrawChevron(dc, arrow, ArrowDirection::Right, color, 4);
    }
  }
}

// Paints at once rather than waiting for a WM_PAINT to come through the modal loop.
void Repaint(Level& level) {
  if (level.window) {
    InvalidateRect(level.window, nullptr, FALSE);
    UpdateWindow(level.window);
  }
}

// Sends nothing when no item is selected. For an item with a submenu, wParam's low word carries
// the item's index and MF_POPUP is set; otherwise it carries the command id.
void NotifySelect(Tracker& t, Level& level) {
  if (t.flags & TPM_NONOTIFY) return;
  MenuData* m = FindMenu(level.menu);
  if (!m || level.sel < 0 || !t.owner) return;
  const MenuItemData& it = m->items[static_cast<size_t>(level.sel)];
  UINT flags = it.state | it.type | (it.subMenu ? MF_POPUP : 0);
  WPARAM id = it.subMenu ? static_cast<WPARAM>(level.sel) : it.id;
  SendMessageW(t.owner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(flags)),
               reinterpret_cast<LPARAM>(level.menu));
}

// Closes from the deepest level upwards until `keep` levels remain; 0 closes all. Each level
// leaves the list before its window is destroyed, so LevelOf no longer finds it during
// destruction.
void CloseLevelsAfter(Tracker& t, size_t keep) {
  while (t.levels.size() > keep) {
    HWND w = t.levels.back().window;
    HMENU menu = t.levels.back().menu;
    t.levels.pop_back();
    if (w) DestroyWindow(w);
    if (!(t.flags & TPM_NONOTIFY) && t.owner) SendMessageW(t.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  }
}

// WM_INITMENUPOPUP goes out before the layout, so items the owner changes in response are
// measured. A menu with no items opens no window and returns false.
bool OpenLevel(Tracker& t, HMENU menu, POINT at, const RECT* beside, UINT flags, int openedFrom) {
  if (!(t.flags & TPM_NONOTIFY) && t.owner)
    SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                 MAKELPARAM(static_cast<WORD>(std::max(0, openedFrom)), FALSE));
  Level level;
  level.menu = menu;
  level.openedFrom = openedFrom;
  LayoutLevel(level);
  if (level.rects.empty()) return false;
  RECT work = GetWindowHost().WorkArea();
  int w = level.size.cx, h = level.size.cy;
  int x = at.x, y = at.y;
  if (beside) {
    // Submenus open to the right of their item, or to the left when there is no room.
    x = beside->right - 2;
    // Lines up the submenu's first row with the item that opened it, allowing for the padding and
    // the border.
    y = beside->top - kPadding - 1;
    if (x + w > work.right) x = beside->left - w + 2;
  } else {
    if (flags & TPM_RIGHTALIGN) x -= w;
    else if (flags & TPM_CENTERALIGN) x -= w / 2;
    if (flags & TPM_BOTTOMALIGN) y -= h;
    else if (flags & TPM_VCENTERALIGN) y -= h / 2;
    // On overflow the menu flips to end at the anchor point instead of starting there.
    if (x + w > work.right) x = std::max<int>(work.left, at.x - w);
    if (y + h > work.bottom) y = std::max<int>(work.top, at.y - h);
  }
  // The max keeps the upper bound no lower than the lower one, so a menu larger than the work area
  // is pinned to its left or top edge.
  x = std::clamp<int>(x, work.left, std::max<int>(work.left, work.right - w));
  y = std::clamp<int>(y, work.top, std::max<int>(work.top, work.bottom - h));
  HWND ownerTop = t.owner ? GetAncestor(t.owner, GA_ROOT) : nullptr;
  t.levels.push_back(level);
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"#32768", nullptr,
                                WS_POPUP | WS_CLIPSIBLINGS, x, y, w, h, ownerTop, nullptr, nullptr, nullptr);
  if (!window) {
    t.levels.pop_back();
    return false;
  }
  // The window is recorded before ShowWindow, so painting finds this level through LevelOf.
  t.levels.back().window = window;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  return true;
}

// Disabled items can still be highlighted; Choose is what refuses them.
bool Selectable(const MenuItemData& it) { return !it.Separator(); }

// Does nothing when the selection is unchanged. Otherwise it repaints, then sends WM_MENUSELECT.
void Select(Tracker& t, size_t li, int index) {
  Level& level = t.levels[li];
  if (level.sel == index) return;
  level.sel = index;
  Repaint(level);
  NotifySelect(t, t.levels[li]);
}

// Does nothing when the selected item has no enabled submenu, or when that submenu is already
// open. The item's rectangle is converted to screen coordinates for placement. `selectFirst`
// selects the first non-separator item, as keyboard opening does.
void OpenSubmenu(Tracker& t, size_t li, bool selectFirst) {
  Level& level = t.levels[li];
  MenuData* m = FindMenu(level.menu);
  if (!m || level.sel < 0) return;
  const MenuItemData& it = m->items[static_cast<size_t>(level.sel)];
  if (!it.subMenu || it.Disabled()) return;
  if (t.levels.size() > li + 1 && t.levels[li + 1].openedFrom == level.sel) return;
  CloseLevelsAfter(t, li + 1);
  RECT r = t.levels[li].rects[static_cast<size_t>(t.levels[li].sel)];
  POINT corner{r.left, r.top};
  ClientToScreen(t.levels[li].window, &corner);
  RECT screenItem{corner.x, corner.y, corner.x + RectWidth(r), corner.y + RectHeight(r)};
  if (OpenLevel(t, it.subMenu, POINT{}, &screenItem, 0, t.levels[li].sel) && selectFirst) {
    MenuData* sub = FindMenu(t.levels.back().menu);
    for (size_t i = 0; sub && i < sub->items.size(); ++i)
      if (Selectable(sub->items[i])) {
        Select(t, t.levels.size() - 1, static_cast<int>(i));
        break;
      }
  }
}

// Out-of-range, separator and disabled items are ignored. An item with a submenu opens it with the
// first item selected rather than ending the menu; any other item records its id and ends
// tracking.
void Choose(Tracker& t, size_t li, int index) {
  MenuData* m = FindMenu(t.levels[li].menu);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
  const MenuItemData& it = m->items[static_cast<size_t>(index)];
  if (it.Separator() || it.Disabled()) return;
  if (it.subMenu) {
    Select(t, li, index);
    OpenSubmenu(t, li, true);
    return;
  }
  t.chosen = it.id;
  t.hasChoice = true;
  t.done = true;
}

// The open level and item under a screen point; false when the point is over no level.
bool HitTest(Tracker& t, POINT screen, size_t* li, int* index) {
  // The deepest level is tested first, since later levels sit on top. Over a level's border or
  // padding, the index stays -1.
  for (size_t k = t.levels.size(); k-- > 0;) {
    Level& l = t.levels[k];
    RECT wr;
    GetWindowRect(l.window, &wr);
    if (!PtInRect(&wr, screen)) continue;
    *li = k;
    *index = -1;
    // Relative to the window's top-left, the space the item rects use.
    POINT p{screen.x - wr.left, screen.y - wr.top};
    for (size_t i = 0; i < l.rects.size(); ++i)
      if (PtInRect(&l.rects[i], p)) *index = static_cast<int>(i);
    return true;
  }
  return false;
}

void HandleMouse(Tracker& t, const MSG& msg) {
  // Client mouse messages carry client coordinates and are moved to screen; non-client ones
  // already carry screen coordinates.
  POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  bool client = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
  if (client && msg.hwnd) ClientToScreen(msg.hwnd, &screen);
  size_t li = 0;
  int index = -1;
  bool over = HitTest(t, screen, &li, &index);
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      // Leaving every level clears only the deepest level's selection; parents keep theirs, so the
      // open path stays marked.
      if (!over) {
        Level& last = t.levels.back();
        if (last.sel >= 0) Select(t, t.levels.size() - 1, -1);
        return;
      }
      // Separators count as empty space, so hovering one selects nothing.
      if (index >= 0 && !Selectable(FindMenu(t.levels[li].menu)->items[static_cast<size_t>(index)])) index = -1;
      // Hovering a different item of a parent level closes the deeper levels opened from another
      // item.
      if (t.levels.size() > li + 1 && t.levels[li + 1].openedFrom != index) CloseLevelsAfter(t, li + 1);
      Select(t, li, index);
      if (index >= 0) OpenSubmenu(t, li, false);
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      // Ends the loop with no choice.
      if (!over) t.done = true;  // a press outside closes the menu
      else if (index >= 0) {
        Select(t, li, index);
        OpenSubmenu(t, li, false);
      }
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // A right-button release chooses only with TPM_RIGHTBUTTON; a left-button release always
      // can.
      if (msg.message == WM_RBUTTONUP && !(t.flags & TPM_RIGHTBUTTON)) return;
      if (over && index >= 0) Choose(t, li, index);
      return;
    default:
      return;
  }
}

// Moves through the deepest level and wraps around. With no selection it starts at the first item
// (step > 0) or the last one. At most n steps are tried, so a menu of separators only leaves the
// selection as it was. With n = 5, i = 0 and step -1: ((-1) % 5 + 5) % 5 = 4.
void MoveSelection(Tracker& t, int step) {
  size_t li = t.levels.size() - 1;
  MenuData* m = FindMenu(t.levels[li].menu);
  if (!m || m->items.empty()) return;
  int n = static_cast<int>(m->items.size());
  int i = t.levels[li].sel;
  for (int k = 0; k < n; ++k) {
    i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
    if (Selectable(m->items[static_cast<size_t>(i)])) {
      Select(t, li, i);
      return;
    }
  }
}

// Acts on the deepest level. Left and Escape close it, back to the root; Escape on the root, Alt
// or F10 ends the menu with no choice.
void HandleKey(Tracker& t, WPARAM key) {
  size_t li = t.levels.size() - 1;
  switch (key) {
    case VK_UP: MoveSelection(t, -1); return;
    case VK_DOWN: MoveSelection(t, 1); return;
    case VK_RIGHT: OpenSubmenu(t, li, true); return;
    case VK_LEFT:
      if (li > 0) CloseLevelsAfter(t, li);
      return;
    case VK_RETURN:
      if (t.levels[li].sel >= 0) Choose(t, li, t.levels[li].sel);
      return;
    case VK_ESCAPE:
      if (li > 0) CloseLevelsAfter(t, li);
      else t.done = true;
      return;
    case VK_MENU:
    case VK_F10:
      t.done = true;
      return;
    default:
      return;
  }
}

// Upper-cases ASCII letters only; every other character is compared as it is.
char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// With 'a', "Save &As" is chosen by its mnemonic. Without any mnemonic match, one item whose label
// starts with the letter is chosen. Several such items only move the selection to the first of
// them.
void HandleChar(Tracker& t, char16_t c) {
  size_t li = t.levels.size() - 1;
  MenuData* m = FindMenu(t.levels[li].menu);
  if (!m) return;
  char16_t want = Fold(c);
  // The "&" mnemonic first, then the only item starting with the letter.
  for (size_t i = 0; i < m->items.size(); ++i) {
    const std::u16string& text = m->items[i].text;
    for (size_t k = 0; k + 1 < text.size(); ++k) {
      if (text[k] == u'&' && text[k + 1] != u'&' && Fold(text[k + 1]) == want) {
        Choose(t, li, static_cast<int>(i));
        return;
      }
      // "&&" stands for a literal '&', so the character after it is skipped and never read as a
      // mnemonic.
      if (text[k] == u'&') ++k;
    }
  }
  int match = -1, count = 0;
  for (size_t i = 0; i < m->items.size(); ++i) {
    std::u16string label = LabelOf(m->items[i]);
    if (!label.empty() && Fold(label[0]) == want && Selectable(m->items[i])) {
      if (match < 0) match = static_cast<int>(i);
      ++count;
    }
  }
  if (count == 1) Choose(t, li, match);
  else if (count > 1) Select(t, li, match);
}

}  // namespace

// MA_NOACTIVATE keeps clicks from taking activation from the owner. Erasing is reported done
// because PaintLevel fills the whole window.
LRESULT PopupMenuWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case MN_GETHMENU: {
      Level* level = LevelOf(h);
      return level ? reinterpret_cast<LRESULT>(level->menu) : 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      ControlPaint paint(h, wp);
      if (Level* level = LevelOf(h); level && paint.dc()) PaintLevel(paint.dc(), *level);
      return 0;
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

// Fails if the menu is unknown or another menu is already tracked. The loop holds mouse capture on
// the root level window and routes input itself. A WM_QUIT is posted again so the caller's own
// loop also ends.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS*) {
  if (!FindMenu(menu) || active) return FALSE;
  RegisterStandardControls();
  Tracker t;
  t.owner = owner;
  t.flags = flags;
  active = &t;
  if (!(flags & TPM_NONOTIFY) && owner) SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
  if (!OpenLevel(t, menu, POINT{x, y}, nullptr, flags, -1)) {
    active = nullptr;
    if (!(flags & TPM_NONOTIFY) && owner) SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    return FALSE;
  }
  HWND captureWindow = t.levels.front().window;
  SetCapture(captureWindow);
  while (!t.done) {
    MSG msg;
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got == -1) break;
    UINT m = msg.message;
    if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)) {
      HandleMouse(t, msg);
    } else if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
      // Letters come back later as WM_CHAR or WM_SYSCHAR, and HandleChar takes them there.
      TranslateMessage(&msg);  // letters come back as WM_CHAR for the mnemonics
      HandleKey(t, msg.wParam);
    } else if (m == WM_CHAR || m == WM_SYSCHAR) {
      // Control characters and space select nothing.
      if (msg.wParam > u' ') HandleChar(t, static_cast<char16_t>(msg.wParam));
    } else if (m == WM_KEYUP || m == WM_SYSKEYUP) {
      // keys are taken on the way down
    } else {
      // Everything that is not input, painting included, is dispatched normally.
      DispatchMessageW(&msg);
    }
    if (!t.done && GetCapture() != captureWindow) t.done = true;  // another window took the mouse
  }
  if (GetCapture() == captureWindow) ReleaseCapture();
  CloseLevelsAfter(t, 0);
  active = nullptr;
  if (!(flags & TPM_NONOTIFY) && owner && IsWindow(owner)) SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  // With TPM_RETURNCMD the chosen id is returned, 0 when none, and no WM_COMMAND is posted.
  // Otherwise a choice is posted to the owner.
  if (flags & TPM_RETURNCMD) return t.hasChoice ? static_cast<BOOL>(t.chosen) : 0;
  if (t.hasChoice && owner) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(t.chosen), 0), 0);
  return t.hasChoice ? TRUE : FALSE;
}

// The reserved int and the rectangle are ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Copies the layout and selection of an open level window; fails for any window that is not an
// open level.
BOOL GetPopupMenuView(HWND menuWindow, PopupMenuView* view) {
  Level* level = menuWindow ? LevelOf(menuWindow) : nullptr;
  if (!level || !view) return FALSE;
  view->menu = level->menu;
  view->selected = level->sel;
  view->items = level->rects;
  view->column_bars = level->barLines;
  view->size = level->size;
  return TRUE;
}

// Only raises the flag; the loop stops when control next returns to its `while` test.
BOOL EndMenu() {
  if (!active) return FALSE;
  active->done = true;
  return TRUE;
}

}  // namespace wt
