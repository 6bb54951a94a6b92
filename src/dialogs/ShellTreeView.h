#pragma once
// TsShellTreeView: the folder tree of the folder picker, over the file-system namespace. Its
// root is a root name ("rfDesktop", "rfMyComputer", ...) or a path; on this system the desktop
// holds the home folder, the file system's root and the mounted volumes. Folders, hidden ones
// included, are listed when their node is first expanded (so trees of any size open at once),
// whether a node has sub-folders is asked only when the node is shown, and labels can be
// edited in place to rename a folder.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/WinControl.h"
#include "platform/shell/ShellFolders.h"
#include "platform/user/TreeViewConstants.h"
#include "platform/user/UserConstants.h"
#include "skin/frame/MainWnd.h"

namespace wt {

class TsShellTreeView : public TWinControl {
 public:
  explicit TsShellTreeView(TComponent* owner);
  ~TsShellTreeView() override;

  // A root name from the table of roots or a folder; a different one (without regard to case)
  // rebuilds the tree. A root that cannot be resolved shows "Error Setting Path : %s" and the
  // previous root stays; when that cannot be resolved either, the error is raised.
  const std::u16string& Root() const { return root_; }
  void SetRoot(std::u16string_view root);

  // The selected folder's path; a virtual folder's display name; empty when nothing is selected.
  std::u16string Path() const;
  // Expands the tree down to a folder and selects it; "Error Setting Path" when there is none.
  void SetPath(std::u16string_view path);
  // Whether the selected item is an existing folder of the file system.
  bool SelectedIsFolder() const;

  bool IsEditing() const;
  // Ends a label edit (accepting the text unless cancel) and gives the tree the focus.
  void EndEditing(bool cancel = false);
  // Starts editing the selected item's label.
  void EditSelected();
  // Lists the selected folder again: new folders appear, vanished ones go, the rest stay as
  // they are (expanded or not).
  void RefreshSelected();
  // Selects the child of the selected node with this path; false when there is none.
  bool SelectChild(std::u16string_view path);
  void ExpandSelected();

  // Colours of the tree (CLR_INVALID: the system's window colours); while a skin is active the
  // tree takes those of its "EDIT" section when its window is made.
  void SetColors(COLORREF back, COLORREF text);
  void ApplySkinColors();

  // The selected path (as Path()): what scripts and tests read as the tree's text.
  const std::u16string& Text() const override;

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void WndProc(TMessage& msg) override;

 private:
  struct Node {
    ShellFolder folder;
    bool listed = false;  // its children were listed
  };
  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
  Node* NodeOf(HTREEITEM item) const;
  HTREEITEM Selected() const;
  HTREEITEM AddNode(HTREEITEM parent, const ShellFolder& folder);
  void Build();
  bool Resolve(std::u16string_view root, ShellFolder* out) const;
  void List(HTREEITEM item);
  void Forget(HTREEITEM item);  // the node data of an item and its subtree
  void SortChildren(HTREEITEM item);
  void SetChildrenMark(HTREEITEM item, int mark);
  LRESULT Notify(NMHDR* hdr);
  LRESULT EndLabelEdit(NMTVDISPINFOW* info);
  // Dresses the label edit in the skin's "EDIT" section while a skin is active.
  void DressLabelEdit();
  void DressOwnFrame();
  void RetireLabelEditAdapter();
  // The label edit's colour requests: the tree's own colours (those of the skin's edits).
  bool AnswerLabelEditColors(TMessage& msg);

  std::u16string root_ = u"rfDesktop";
  std::unordered_map<HTREEITEM, std::unique_ptr<Node>> nodes_;  // item data: lParam points at the folder
  COLORREF back_ = CLR_INVALID;
  COLORREF text_color_ = CLR_INVALID;
  mutable std::u16string shown_path_;
  std::unique_ptr<TacMainWnd> frame_adapter_;       // the tree's own frame in a skin
  std::unique_ptr<TacMainWnd> label_edit_adapter_;  // while a label is edited in a skin
  std::vector<std::unique_ptr<TacMainWnd>> retired_adapters_;  // of ended edits, freed from the queue
  static constexpr UINT kFreeRetiredAdapters = WM_APP + 0x319;
};

}  // namespace wt
