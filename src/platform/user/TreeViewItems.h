#pragma once
// The items of a tree-view window and the list of rows it shows: every item of an expanded
// branch, depth first. The rows are rebuilt lazily after a change, so inserting thousands of
// children costs one pass, not one pass per child. Item handles are checked against the set
// of live items, so a stale handle is refused instead of followed.

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/user/TreeViewConstants.h"

namespace wt {

struct TreeItemTag {
  TreeItemTag* parent = nullptr;
  std::vector<TreeItemTag*> children;  // owned through TreeItems
  std::u16string text;
  int image = 0;
  int selectedImage = 0;
  int childrenMark = 0;  // cChildren: 0, 1, or I_CHILDRENCALLBACK
  LPARAM param = 0;
  UINT state = 0;      // TVIS_* bits
  int depth = 0;       // 0 for items at the top
  int row = -1;        // row index while shown, else -1
  int textWidth = -1;  // measured width of the text, -1 until measured
};

using TreeItem = TreeItemTag;

class TreeItems {
 public:
  TreeItems();
  ~TreeItems();
  TreeItems(const TreeItems&) = delete;
  TreeItems& operator=(const TreeItems&) = delete;

  TreeItem* Root() { return &root_; }
  // The item of a handle, nullptr for stale or made-up handles and the root's stand-ins.
  TreeItem* Find(HTREEITEM handle) const;
  // TVI_ROOT and nullptr stand for the invisible root.
  TreeItem* FindParent(HTREEITEM handle);
  bool IsRoot(const TreeItem* item) const { return item == &root_; }
  int Count() const { return static_cast<int>(live_.size()); }

  // Inserts after `after` (an item of the parent, or TVI_FIRST / TVI_LAST / TVI_SORT);
  // nullptr when `after` is neither.
  TreeItem* Insert(TreeItem* parent, HTREEITEM after, std::u16string text);
  // Every item of the subtree, children before their parent (the order items are freed in).
  std::vector<TreeItem*> Subtree(TreeItem* item);
  // Detaches and frees the item and everything below it (the root: every item).
  void Remove(TreeItem* item);

  // Stable sort of one item's children; `less` compares two children.
  template <class Less>
  void SortChildren(TreeItem* parent, Less less);

  bool IsAncestor(const TreeItem* ancestor, const TreeItem* item) const;
  // Shown: every ancestor is expanded.
  bool IsShown(const TreeItem* item) const;

  // ---- Rows
  void Invalidate() {
    rows_valid_ = false;
    ++version_;
  }
  // Changes whenever the rows may have changed (for caches of what depends on them).
  unsigned Version() const { return version_; }
  const std::vector<TreeItem*>& Rows();
  int RowOf(TreeItem* item) {
    Rows();
    return item ? item->row : -1;
  }

 private:
  TreeItem root_;
  std::unordered_set<TreeItem*> live_;
  std::vector<TreeItem*> rows_;
  bool rows_valid_ = true;
  unsigned version_ = 0;
};

template <class Less>
void TreeItems::SortChildren(TreeItem* parent, Less less) {
  std::stable_sort(parent->children.begin(), parent->children.end(), less);
  Invalidate();
}

}  // namespace wt
