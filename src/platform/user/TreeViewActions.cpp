// What the tree view does on request of the user or the program and tells its parent about:
// selection, expansion, deletion, label editing in an "edit" child, and item fields.

#include <algorithm>
#include <string>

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

// ---- Selection and expansion ----------------------------------------------------------------


void ExpandAncestors(HWND h, TreeState& s, TreeItem* item) {
  // Collects the ancestors nearest-first and stops below the hidden root, so the root is never
  // passed to Expand.
  std::vector<TreeItem*> chain;
  for (TreeItem* p = item->parent; p && !s.items.IsRoot(p); p = p->parent) chain.push_back(p);
  // Walks from the outermost ancestor inward, so each Expand sees its parent already open.
  // Already-open ancestors get no notification.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (!((*it)->state & TVIS_EXPANDED)) Expand(h, s, *it, TVE_EXPAND);
}


// Returns false when the parent vetoes in TVN_SELCHANGING, or when the window or either item
// disappears during that notification. Reselecting the current item only scrolls it into view and
// sends nothing. A null item clears the selection. On success the item's ancestors are opened, it
// is scrolled into view, and TVN_SELCHANGED carries the same action code.
bool Select(HWND h, TreeState& s, TreeItem* item, UINT action) {
  if (item == s.selected) {
    if (item) EnsureVisible(h, s, item);
    return true;
  }
  TreeItem* old = s.selected;
  // Any nonzero answer is a veto, and nothing has changed yet at this point.
  if (NotifyTree(h, TVN_SELCHANGINGW, action, old, item) != 0) return false;
  if (!IsWindow(h)) return false;
  if (s.items.Find(item) != item || (old && s.items.Find(old) != old)) return false;  // changed meanwhile
  // A running label edit is committed (cancel false) before the selection leaves it.
  if (s.edit) EndEdit(h, s, false);
  if (old) old->state &= ~TVIS_SELECTED;
  s.selected = item;
  if (item) {
    item->state |= TVIS_SELECTED;
    ExpandAncestors(h, s, item);
    EnsureVisible(h, s, item);
  }
  Redraw(h);
  NotifyTree(h, TVN_SELCHANGEDW, action, old, item);
  return true;
}


// Returns true without notifying when the item is already in the asked state, and false for the
// root, an unknown action, a childless expand, a veto or a vanished item. Example: code 0x8001 on
// a collapsed item passes the early return because of the reset bit, so its children are still
// deleted.
bool Expand(HWND h, TreeState& s, TreeItem* item, UINT code) {
  if (!item || s.items.IsRoot(item)) return false;
  UINT action = code & TVE_ACTIONMASK;
  bool expanded = (item->state & TVIS_EXPANDED) != 0;
  if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (action == TVE_EXPAND && expanded) return true;
  if (action == TVE_COLLAPSE && !expanded && !(code & TVE_COLLAPSERESET)) return true;
  if (action != TVE_EXPAND && action != TVE_COLLAPSE) return false;
  if (action == TVE_EXPAND && !HasChildren(h, item)) return false;
  // Checked on both sides of TVN_ITEMEXPANDING, because the parent's handler may destroy the
  // window or delete the item.
  if (!IsWindow(h) || s.items.Find(item) != item) return false;
  if (NotifyTree(h, TVN_ITEMEXPANDINGW, action, nullptr, item) != 0) return false;
  if (!IsWindow(h) || s.items.Find(item) != item) return false;
  if (action == TVE_EXPAND) {
    // TVIS_EXPANDEDONCE survives later collapses; only the TVE_COLLAPSERESET branch below clears
    // it.
    item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    item->state &= ~TVIS_EXPANDED;
    if (s.selected && s.items.IsAncestor(item, s.selected)) {
      // The selection must stay visible: it moves up to the collapsed item.
      TreeItem* old = s.selected;
      old->state &= ~TVIS_SELECTED;
      s.selected = item;
      item->state |= TVIS_SELECTED;
      // The selection moved without TVN_SELCHANGING, so the parent cannot refuse it. Its
      // TVN_SELCHANGED handler may delete `item`, hence the check after it.
      NotifyTree(h, TVN_SELCHANGEDW, TVC_UNKNOWN, old, item);
      if (!IsWindow(h) || s.items.Find(item) != item) return false;
    }
    // An edit inside the hidden branch is cancelled, and its text is dropped.
    if (s.edit && s.editItem && s.items.IsAncestor(item, s.editItem)) EndEdit(h, s, true);
    if (code & TVE_COLLAPSERESET) {
      while (!item->children.empty()) DeleteItem(h, s, item->children.back());
      item->state &= ~TVIS_EXPANDEDONCE;
    }
  }
  // The visible row list changed. Passing the current top and offset through SetTop and SetXOffset
  // again lets them be fitted to the new content.
  s.items.Invalidate();
  SetTop(h, s, s.top);
  SetXOffset(h, s, s.xOffset);
  Redraw(h);
  NotifyTree(h, TVN_ITEMEXPANDEDW, action, nullptr, item);
  return true;
}

// Scrolls the least distance. An item above the top row becomes the top row, and one below the
// shown rows becomes the last shown row. Example: top 10, 8 rows shown, row 20 gives SetTop(13),
// showing rows 13 to 20.
void EnsureVisible(HWND h, TreeState& s, TreeItem* item) {
  ExpandAncestors(h, s, item);
  int row = s.items.RowOf(item);
  // A negative row means the item has no row among those shown, and nothing scrolls then.
  if (row < 0) return;
  Layout l = ComputeLayout(h, s);
  if (row < s.top) SetTop(h, s, row);
  else if (row >= s.top + l.rowsShown) SetTop(h, s, row - l.rowsShown + 1);
  // Horizontally: the start of the item's content comes into view.
  int left = ContentLeft(h, s, item);
  // Example: offset 0, width 100, content at 40, label ending at 180 gives min(40, 80) = 40. The
  // start of the content wins over the end of the label.
  int right = LabelLeft(h, s, item) + LabelWidth(s, item);
  int width = static_cast<int>(RectWidth(l.items));
  if (left < s.xOffset) SetXOffset(h, s, left);
  else if (right > s.xOffset + width) SetXOffset(h, s, std::min(left, right - width));
}

// Removes `item` with its subtree, or every item when `item` is the root. Each doomed item gets
// TVN_DELETEITEM before anything is removed, so the parent can still read them. A lost selection
// moves to a neighbour with TVN_SELCHANGED only, with no chance to veto.
void DeleteItem(HWND h, TreeState& s, TreeItem* item) {
  if (s.deleting) return;  // a TVN_DELETEITEM handler may not delete more
  s.deleting = true;
  // Deleting the root removes everything, so any edit ends. Edits inside the removed part are
  // cancelled.
  if (s.edit && (s.editItem == item || s.items.IsAncestor(item, s.editItem) || s.items.IsRoot(item))) EndEdit(h, s, true);
  // The list is taken once, before any notification, so handlers cannot change which items are
  // announced.
  std::vector<TreeItem*> doomed = s.items.Subtree(item);
  for (TreeItem* d : doomed) NotifyTree(h, TVN_DELETEITEMW, 0, d, nullptr);
  if (!IsWindow(h)) return;
  bool lostSelection = s.selected && (s.selected == item || s.items.IsAncestor(item, s.selected) || s.items.IsRoot(item));
  TreeItem* next = nullptr;
  if (lostSelection && !s.items.IsRoot(item)) {
    // The selection moves to a neighbour: the next sibling, else the previous one, else the parent.
    auto& siblings = item->parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), item);
    // Example: with siblings A, B, C, deleting B selects C, and deleting C selects B. Deleting an
    // only child selects its parent, or nothing when the parent is the root.
    if (at + 1 != siblings.end()) next = *(at + 1);
    else if (at != siblings.begin()) next = *(at - 1);
    else if (!s.items.IsRoot(item->parent)) next = item->parent;
  }
  if (s.dropHilite && (s.dropHilite == item || s.items.IsAncestor(item, s.dropHilite) || s.items.IsRoot(item)))
    s.dropHilite = nullptr;
  if (s.editArmed && (s.editArmed == item || s.items.IsAncestor(item, s.editArmed) || s.items.IsRoot(item)))
    s.editArmed = nullptr;
  TreeItem* parent = item->parent;
  s.items.Remove(item);
  // The old pointer refers to a removed item, so it is cleared before the neighbour is set.
  if (lostSelection) s.selected = nullptr;
  // A parent left with no children is marked collapsed; its EXPANDEDONCE bit stays.
  if (parent && !s.items.IsRoot(parent) && parent->children.empty()) parent->state &= ~TVIS_EXPANDED;
  // Cleared before TVN_SELCHANGED, so that handler may delete items again.
  s.deleting = false;
  if (next) {
    next->state |= TVIS_SELECTED;
    s.selected = next;
    NotifyTree(h, TVN_SELCHANGEDW, TVC_UNKNOWN, nullptr, next);
    if (!IsWindow(h)) return;
  }
  // After the whole tree is emptied, both scroll positions return to zero.
  if (s.items.IsRoot(item)) {
    s.top = 0;
    s.xOffset = 0;
  }
  SetTop(h, s, s.top);
  SetXOffset(h, s, s.xOffset);
  Redraw(h);
}

// ---- Label editing --------------------------------------------------------------------------

LRESULT EditSubclassProc(HWND e, UINT msg, WPARAM wp, LPARAM lp) {
  // Reaches the tree's state through the edit's parent. Whatever it does not consume goes to the
  // procedure saved in BeginEdit, or to EditWindowProc when no state or saved procedure is found.
  HWND tree = GetParent(e);
  TreeState* s = tree ? State(tree) : nullptr;
  WNDPROC previous = s && s->editProc ? s->editProc : EditWindowProc;
  switch (msg) {
    case WM_GETDLGCODE:
      // Enter and Escape end the edit: they must not reach a dialog's default or cancel button.
      return CallWindowProcW(previous, e, msg, wp, lp) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      // Acted on only while this window is still the tree's current edit.
      if ((wp == VK_RETURN || wp == VK_ESCAPE) && s && s->edit == e) {
        EndEdit(tree, *s, wp == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      // The WM_CHAR for Enter and for Escape (0x1B) that follows the key-down is swallowed, so the
      // edit never receives it.
      if (wp == u'\r' || wp == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      // The edit handles its own focus loss first; then the tree commits the text (cancel false).
      LRESULT r = CallWindowProcW(previous, e, msg, wp, lp);
      if (s && s->edit == e) EndEdit(tree, *s, false);
      return r;
    }
    default:
      break;
  }
  return CallWindowProcW(previous, e, msg, wp, lp);
}

// The edit is made (hidden) before the parent hears TVN_BEGINLABELEDIT, so that the parent can
// reach it through TVM_GETEDITCONTROL there (to dress it, limit its text, ...); a veto destroys it.
HWND BeginEdit(HWND h, TreeState& s, TreeItem* item) {
  // Returns the new edit, or null on failure. A running edit is committed first, and the item must
  // become the selection, which the parent may refuse.
  if (!item) return nullptr;
  if (s.edit) EndEdit(h, s, false);
  if (!IsWindow(h) || s.items.Find(item) != item) return nullptr;
  if (item != s.selected && !Select(h, s, item, TVC_UNKNOWN)) return nullptr;
  EnsureVisible(h, s, item);
  RECT label;
  if (!ItemRect(h, s, item, true, &label)) return nullptr;
  RECT client;
  GetClientRect(h, &client);
  // Example: a label 100 wide at x 300 in a client 350 wide gives max(124, 60) = 124, then
  // min(124, max(20, 50)) = 50.
  int width = std::max(static_cast<int>(RectWidth(label)) + 24, 60);
  width = std::min(width, std::max(20, static_cast<int>(client.right - label.left)));
  // Created without WS_VISIBLE and with child id 1, one pixel left of the label. It is shown only
  // after the parent accepts.
  HWND e = CreateWindowExW(0, u"edit", item->text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, label.left - 1,
                           label.top, width, RectHeight(label), h, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  if (!e) return nullptr;
  SendMessageW(e, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(s)), FALSE);
  // The saved procedure is what EditSubclassProc forwards to and what EndEdit restores.
  s.editProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(e, GWLP_WNDPROC));
  SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSubclassProc));
  s.edit = e;
  s.editItem = item;
  NMTVDISPINFOW di;
  Describe(item, &di.item);
  di.item.mask |= TVIF_TEXT;
  // The parent gets a copy, so writing through pszText leaves item->text unchanged. cchTextMax
  // counts the terminator.
  std::u16string text = item->text;
  di.item.pszText = text.data();
  di.item.cchTextMax = static_cast<int>(text.size()) + 1;
  const bool vetoed = SendNotify(h, &di.hdr, TVN_BEGINLABELEDITW) != 0;
  if (!IsWindow(h)) return nullptr;
  // The state is read from the window again rather than trusted through the reference, since the
  // handler ran parent code.
  TreeState* now = State(h);
  if (vetoed || !now || now->edit != e || now->items.Find(item) != item) {
    // Refused, or the parent ended it or removed the item meanwhile: no edit.
    if (now && now->edit == e) {
      now->edit = nullptr;
      now->editItem = nullptr;
    }
    if (IsWindow(e)) DestroyWindow(e);
    return nullptr;
  }
  // All text is selected, then the edit is shown and given the focus.
  SendMessageW(e, EM_SETSEL, 0, -1);
  ShowWindow(e, SW_SHOW);
  SetFocus(e);
  return e;
}

// Cancel sends pszText null. The text is stored only when not cancelled, the parent returns
// nonzero and the item still exists. Returns false when there was no edit or the item is gone;
// otherwise returns !cancel, whatever the parent answered.
bool EndEdit(HWND h, TreeState& s, bool cancel) {
  HWND e = s.edit;
  if (!e) return false;
  TreeItem* item = s.editItem;
  std::u16string text;
  // The buffer is sized length + 1 for the terminator, then trimmed to the count actually copied.
  int length = GetWindowTextLengthW(e);
  text.resize(static_cast<size_t>(length) + 1);
  text.resize(static_cast<size_t>(GetWindowTextW(e, text.data(), length + 1)));
  // Forget the edit first: destroying it moves the focus, which must not end the edit again.
  s.edit = nullptr;
  s.editItem = nullptr;
  // The focus goes back to the tree before the edit is destroyed.
  if (GetFocus() == e) SetFocus(h);
  // Put the edit's procedure back only when no one subclassed it after us (their chain stays).
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(e, GWLP_WNDPROC)) == &EditSubclassProc)
    SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s.editProc));
  DestroyWindow(e);
  Redraw(h);
  // An item deleted meanwhile gets no TVN_ENDLABELEDIT.
  if (!item || s.items.Find(item) != item) return false;
  NMTVDISPINFOW di;
  Describe(item, &di.item);
  di.item.mask |= TVIF_TEXT;
  di.item.pszText = cancel ? nullptr : text.data();
  di.item.cchTextMax = static_cast<int>(text.size()) + 1;
  LRESULT accepted = SendNotify(h, &di.hdr, TVN_ENDLABELEDITW);
  if (!IsWindow(h)) return false;
  TreeState* now = State(h);
  if (!cancel && accepted && now && now->items.Find(item) == item) {
    item->text = text;
    // -1 marks the width for measuring again, and widthDirty asks for the total width to be
    // recomputed.
    item->textWidth = -1;
    now->widthDirty = true;
    Redraw(h);
  }
  return !cancel;
}

// ---- Items through messages -----------------------------------------------------------------

void ApplyItem(TreeState& s, TreeItem* item, const TVITEMW& in) {
  // Only fields flagged in in.mask change. A null text or the callback marker leaves the text
  // unchanged.
  if ((in.mask & TVIF_TEXT) && in.pszText && in.pszText != LPSTR_TEXTCALLBACKW) {
    item->text = in.pszText;
    item->textWidth = -1;
    s.widthDirty = true;
  }
  if (in.mask & TVIF_IMAGE) item->image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) item->selectedImage = in.iSelectedImage;
  // Example: cChildren 5 is stored as 1, 0 as 0, and any negative value as I_CHILDRENCALLBACK.
  if (in.mask & TVIF_CHILDREN) item->childrenMark = in.cChildren < 0 ? I_CHILDRENCALLBACK : (in.cChildren > 0 ? 1 : 0);
  if (in.mask & TVIF_PARAM) item->param = in.lParam;
  if (in.mask & TVIF_STATE) {
    // Selection and expansion go through their own messages, which tell the parent.
    UINT mask = in.stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
    // Example: stateMask TVIS_BOLD | TVIS_SELECTED with state TVIS_SELECTED narrows the mask to
    // TVIS_BOLD, so bold is cleared and the selection is untouched.
    item->state = (item->state & ~mask) | (in.state & mask);
  }
  // The rows stay: no field set here moves an item or opens a branch.

}

// Returns FALSE for a null record or an unknown handle. cChildren reports HasChildren as 1 or 0,
// not the stored mark.
LRESULT GetItem(HWND h, TreeState& s, TVITEMW* out) {
  if (!out) return FALSE;
  TreeItem* item = s.items.Find(out->hItem);
  if (!item) return FALSE;
  if (out->mask & TVIF_TEXT) {
    if (out->pszText && out->cchTextMax > 0) {
      // Truncates to cchTextMax - 1 units and always terminates. Example: "Documents" with
      // cchTextMax 5 gives "Docu".
      size_t n = std::min(item->text.size(), static_cast<size_t>(out->cchTextMax - 1));
      std::copy(item->text.begin(), item->text.begin() + static_cast<std::ptrdiff_t>(n), out->pszText);
      out->pszText[n] = 0;
    }
  }
  if (out->mask & TVIF_IMAGE) out->iImage = item->image;
  if (out->mask & TVIF_SELECTEDIMAGE) out->iSelectedImage = item->selectedImage;
  if (out->mask & TVIF_CHILDREN) out->cChildren = HasChildren(h, item) ? 1 : 0;
  if (out->mask & TVIF_PARAM) out->lParam = item->param;
  // Only the bits asked for in stateMask are returned; the others read as zero.
  if (out->mask & TVIF_STATE) out->state = item->state & out->stateMask;
  return TRUE;
}

// Root, caret, drop highlight, first and last visible ignore `item`. LASTVISIBLE is the last row
// of the whole list, not the last one on screen.
HTREEITEM NextItem(TreeState& s, UINT relation, TreeItem* item) {
  const auto& rows = s.items.Rows();
  switch (relation) {
    case TVGN_ROOT: return s.items.Root()->children.empty() ? nullptr : s.items.Root()->children.front();
    case TVGN_CARET: return s.selected;
    case TVGN_DROPHILITE: return s.dropHilite;
    case TVGN_FIRSTVISIBLE: return s.top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(s.top)] : nullptr;
    case TVGN_LASTVISIBLE: return rows.empty() ? nullptr : rows.back();
    default: break;
  }
  if (!item) return nullptr;
  if (relation == TVGN_CHILD) return item->children.empty() ? nullptr : item->children.front();
  // The root has no parent, no siblings and no row.
  if (s.items.IsRoot(item)) return nullptr;
  if (relation == TVGN_PARENT) return s.items.IsRoot(item->parent) ? nullptr : item->parent;
  if (relation == TVGN_NEXT || relation == TVGN_PREVIOUS) {
    auto& siblings = item->parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), item);
    if (relation == TVGN_NEXT) return at + 1 == siblings.end() ? nullptr : *(at + 1);
    return at == siblings.begin() ? nullptr : *(at - 1);
  }
  // The visible relations go through the flattened row list, so an item inside a collapsed branch
  // gives null.
  int row = s.items.RowOf(item);
  if (row < 0) return nullptr;
  if (relation == TVGN_NEXTVISIBLE) return row + 1 < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row + 1)] : nullptr;
  if (relation == TVGN_PREVIOUSVISIBLE) return row > 0 ? rows[static_cast<size_t>(row - 1)] : nullptr;
  return nullptr;
}


// The default comparer receives TreeItem pointers, not lParams. It compares upper-cased text unit
// by unit, so "abc" and "ABC" tie.
int CompareText(LPARAM a, LPARAM b, LPARAM) {
  auto* x = reinterpret_cast<TreeItem*>(a);
  auto* y = reinterpret_cast<TreeItem*>(b);
  return UpperCaseUnits(x->text).compare(UpperCaseUnits(y->text));
}

// The comparer gets either the items themselves (byItem) or their lParam, and only a result below
// zero orders a before b. With recurse, every descendant's children are sorted too, using an
// explicit stack instead of recursion.
void SortChildren(TreeState& s, TreeItem* parent, PFNTVCOMPARE compare, LPARAM param, bool byItem, bool recurse) {
  std::vector<TreeItem*> todo{parent};
  while (!todo.empty()) {
    TreeItem* p = todo.back();
    todo.pop_back();
    s.items.SortChildren(p, [&](TreeItem* a, TreeItem* b) {
      LPARAM x = byItem ? reinterpret_cast<LPARAM>(a) : a->param;
      LPARAM y = byItem ? reinterpret_cast<LPARAM>(b) : b->param;
      return compare(x, y, param) < 0;
    });
    if (recurse)
      for (TreeItem* c : p->children) todo.push_back(c);
  }
}


}  // namespace wt::treeview
