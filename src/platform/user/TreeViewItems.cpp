/*
 * Keeps the tree's items as heap nodes, linked by parent pointers and child vectors under an
 * embedded invisible root, with the live set owning them and vouching for handles. Insert and
 * Remove change the structure and mark the rows stale through Invalidate. Rows then rebuilds the
 * depth-first list of shown items only when asked, and writes each item's row index, which RowOf
 * reads.
 */
#include "platform/user/TreeViewItems.h"

#include <algorithm>

#include "platform/kernel/Unicode.h"

namespace wt {

// The root starts expanded because Rows only walks the children of expanded nodes, the root
// included; without this no row would ever show.
TreeItems::TreeItems() { root_.state = TVIS_EXPANDED; }

TreeItems::~TreeItems() {
  for (TreeItem* item : live_) delete item;
}

TreeItem* TreeItems::Find(HTREEITEM handle) const {
  if (!handle || handle == TVI_ROOT) return nullptr;
  auto it = live_.find(handle);
  return it == live_.end() ? nullptr : *it;
}

TreeItem* TreeItems::FindParent(HTREEITEM handle) {
  if (!handle || handle == TVI_ROOT) return &root_;
  return Find(handle);
}

TreeItem* TreeItems::Insert(TreeItem* parent, HTREEITEM after, std::u16string text) {
  auto& list = parent->children;
  size_t at = list.size();
  // TVI_SORT places the new item after the last sibling whose upper-cased text is not greater, so
  // equal texts keep insertion order: with siblings "a", "B", "b", a new "b" lands at 3.
  if (after == TVI_FIRST) {
    at = 0;
  } else if (after == TVI_SORT) {
    std::u16string key = UpperCaseUnits(text);
    at = 0;
    while (at < list.size() && UpperCaseUnits(list[at]->text) <= key) ++at;
  } else if (after != TVI_LAST && after != nullptr) {
    TreeItem* sibling = Find(after);
    // A sibling that belongs to another parent is refused, not reparented.
    if (!sibling || sibling->parent != parent) return nullptr;
    // The +1 places the new item right after its sibling.
    at = static_cast<size_t>(std::find(list.begin(), list.end(), sibling) - list.begin()) + 1;
  }
  auto* item = new TreeItem;
  item->parent = parent;
  item->text = std::move(text);
  item->depth = IsRoot(parent) ? 0 : parent->depth + 1;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
  live_.insert(item);
  // Inserting under a collapsed branch adds no row, so the rows and their version stay as they
  // were.
  if (IsShown(item)) Invalidate();
  return item;
}

std::vector<TreeItem*> TreeItems::Subtree(TreeItem* item) {
  std::vector<TreeItem*> out;
  // Iterative post-order: deep trees must not exhaust the stack.
  std::vector<std::pair<TreeItem*, size_t>> stack{{item, 0}};
  while (!stack.empty()) {
    // `next` is advanced before push_back because the push may reallocate the stack, leaving
    // `node` and `next` dangling.
    auto& [node, next] = stack.back();
    if (next < node->children.size()) {
      TreeItem* child = node->children[next++];
      stack.push_back({child, 0});
    } else {
      // The root is a member, not a heap node, so it is never listed for freeing.
      if (!IsRoot(node)) out.push_back(node);
      stack.pop_back();
    }
  }
  return out;
}

void TreeItems::Remove(TreeItem* item) {
  // Row indexes are cleared before any item is freed; Rows would otherwise walk the old list of
  // freed items on its next rebuild.
  for (TreeItem* r : rows_) r->row = -1;  // rows may point at items about to be freed
  rows_.clear();
  Invalidate();
  std::vector<TreeItem*> doomed = Subtree(item);
  // Removing the root empties the tree but keeps the root itself.
  if (IsRoot(item)) {
    item->children.clear();
  } else if (TreeItem* parent = item->parent) {
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
  for (TreeItem* d : doomed) {
    live_.erase(d);
    delete d;
  }
}

bool TreeItems::IsAncestor(const TreeItem* ancestor, const TreeItem* item) const {
  for (const TreeItem* p = item ? item->parent : nullptr; p; p = p->parent)
    if (p == ancestor) return true;
  return false;
}

bool TreeItems::IsShown(const TreeItem* item) const {
  // The root's own flag is skipped here.
  for (const TreeItem* p = item->parent; p && !IsRoot(p); p = p->parent)
    if (!(p->state & TVIS_EXPANDED)) return false;
  return true;
}

const std::vector<TreeItem*>& TreeItems::Rows() {
  if (rows_valid_) return rows_;
  // Old indexes are reset first, so items that left the rows report -1.
  for (TreeItem* r : rows_) r->row = -1;
  rows_.clear();
  std::vector<std::pair<TreeItem*, size_t>> stack{{&root_, 0}};
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    // A collapsed node is popped without visiting its children, which then keep row -1.
    if (next < node->children.size() && (node->state & TVIS_EXPANDED)) {
      TreeItem* child = node->children[next++];
      // Pre-order: a parent gets its row before its children, e.g. A, A's first child, then B.
      child->row = static_cast<int>(rows_.size());
      rows_.push_back(child);
      stack.push_back({child, 0});
    } else {
      stack.pop_back();
    }
  }
  rows_valid_ = true;
  return rows_;
}

}  // namespace wt
