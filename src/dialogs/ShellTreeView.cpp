/*
 * Shows a folder tree in a platform tree-view control and keeps, beside each item, a heap Node
 * whose ShellFolder the item's lParam points at, found through nodes_ by item handle. Build
 * inserts one top node for the resolved root. The control then asks through TVN_GETDISPINFOW
 * whether a node has sub-folders, and TVN_ITEMEXPANDINGW runs List on the first expansion, which
 * merges the folders found into the existing children. SetPath walks down from the top, listing
 * and expanding as it goes. Renames run through the label-edit notifications, and while a skin is
 * active the frame and the label edit get window adapters.
 */
#include "dialogs/ShellTreeView.h"

#include <algorithm>
#include <vector>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the form class
#include "framework/Exceptions.h"
#include "framework/Format.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "platform/shell/FileSystemNamespace.h"
#include "platform/user/ControlConstants.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/User.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/AdapterFactory.h"

namespace wt {

namespace {

struct RootName {
  const char16_t* name;
  int csidl;
};

// Root names matched without regard to case by FindRootName; any other root text is taken as a
// path by Resolve.
constexpr RootName kRootNames[] = {
    {u"rfDesktop", CSIDL_DESKTOP},
    {u"rfMyComputer", CSIDL_DRIVES},
    {u"rfNetwork", CSIDL_NETWORK},
    {u"rfRecycleBin", CSIDL_BITBUCKET},
    {u"rfAppData", CSIDL_APPDATA},
    {u"rfCommonDesktopDirectory", CSIDL_COMMON_DESKTOPDIRECTORY},
    {u"rfCommonPrograms", CSIDL_COMMON_PROGRAMS},
    {u"rfCommonStartMenu", CSIDL_COMMON_STARTMENU},
    {u"rfCommonStartup", CSIDL_COMMON_STARTUP},
    {u"rfControlPanel", CSIDL_CONTROLS},
    {u"rfDesktopDirectory", CSIDL_DESKTOPDIRECTORY},
    {u"rfFavorites", CSIDL_FAVORITES},
    {u"rfFonts", CSIDL_FONTS},
    {u"rfInternet", CSIDL_INTERNET},
    {u"rfPersonal", CSIDL_PERSONAL},
    {u"rfPrinters", CSIDL_PRINTERS},
    {u"rfPrintHood", CSIDL_PRINTHOOD},
    {u"rfPrograms", CSIDL_PROGRAMS},
    {u"rfRecent", CSIDL_RECENT},
    {u"rfSendTo", CSIDL_SENDTO},
    {u"rfStartMenu", CSIDL_STARTMENU},
    {u"rfStartup", CSIDL_STARTUP},
    {u"rfTemplates", CSIDL_TEMPLATES},
};

// Upper-cases both sides unit by unit, so "RFDESKTOP" and "rfDesktop" are the same root and
// SetRoot treats them as no change.
bool SameRootText(std::u16string_view a, std::u16string_view b) { return UpperCaseUnits(a) == UpperCaseUnits(b); }

const RootName* FindRootName(std::u16string_view text) {
  for (const RootName& r : kRootNames)
    if (SameRootText(text, r.name)) return &r;
  return nullptr;
}

// Whether `path` is `folder` or lies below it.
bool IsWithin(std::u16string_view path, std::u16string_view folder) {
  // A node without a path, as a virtual folder may have, never contains anything, so SetPath
  // cannot walk into it.
  if (folder.empty()) return false;
  if (path == folder) return true;
  // "/" needs its own case: the general test below would demand a '/' right after the folder, that
  // is "//".
  if (folder == u"/") return !path.empty() && path[0] == u'/';
  // The unit after the prefix must be '/', so "/home/a/b" lies within "/home/a" but "/home/ab"
  // does not.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == u'/';
}

std::u16string CurrentFolder() { return GetCurrentDirectoryPath(); }

// Sort callback: the lParams are the item data that AddNode set, pointers to each Node's folder.
int CompareNodes(LPARAM a, LPARAM b, LPARAM) {
  auto* x = reinterpret_cast<const ShellFolder*>(a);
  auto* y = reinterpret_cast<const ShellFolder*>(b);
  return CompareDisplayNames(x->displayName, y->displayName);
}

}  // namespace

TsShellTreeView::TsShellTreeView(TComponent* owner) : TWinControl(owner) {
  // The default size of a new tree, 121 by 97, until the owner places it.
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
}

TsShellTreeView::~TsShellTreeView() = default;

void TsShellTreeView::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // The window is the platform tree-view class, subclassed by the framework.
  CreateSubClass(p, WC_TREEVIEWW);
  p.Style |= TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_EDITLABELS;
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

LRESULT TsShellTreeView::Send(UINT msg, WPARAM wp, LPARAM lp) const {
  return handle_ ? SendMessageW(handle_, msg, wp, lp) : 0;
}

void TsShellTreeView::CreateHandleDone() {
  TWinControl::CreateHandleDone();
  if (!handle_) return;
  // Items take their icons from the system image list by index, as AddNode picks them with
  // SystemIconIndex.
  Send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(SystemImageList()));
  Send(TVM_SETINDENT, 19);
  ApplySkinColors();
  DressOwnFrame();
  // Building comes last, since it needs the window and the colours are already in place.
  Build();
}

void TsShellTreeView::DestroyWnd() {
  frame_adapter_.reset();  // gives the control its own procedure back before the window goes
  label_edit_adapter_.reset();
  retired_adapters_.clear();
  TWinControl::DestroyWnd();
  nodes_.clear();  // the items went with the window
}

// While a skin is active the tree's frame is the skin's edit frame (hot while focused or under
// the mouse), as the skinned edits have it.
void TsShellTreeView::DressOwnFrame() {
  frame_adapter_.reset();
  TsSkinManager* manager = DefaultManager();
  // No skin, a skin without an "EDIT" section or no window leaves the frame plain, after the reset
  // above has dropped any earlier adapter.
  if (!handle_ || !manager || !manager->Active() || manager->GetSkinIndex(u"EDIT") < 0) return;
  frame_adapter_ = MakeWindowAdapter(TacAdapterKind::EditWnd, handle_, u"EDIT", manager);
}

// The tree wears the colours of the skin's "EDIT" section while a skin is active.
void TsShellTreeView::ApplySkinColors() {
  TsSkinManager* manager = DefaultManager();
  const int section = manager && manager->Active() ? manager->GetSkinIndex(u"EDIT") : -1;
  if (section >= 0) {
    const TsGeneralData& edit = manager->Model().SkinSectionTable[static_cast<size_t>(section)];
    // A value whose top byte is hex FF names a system colour by its low byte.
    auto resolve = [](std::int32_t c) {
      const auto v = static_cast<std::uint32_t>(c);
      // For example 0xFF000005 gives GetSysColor(5), while 0x00123456 is taken as the colour
      // 0x123456 itself.
      return (v >> 24) == 0xFF ? GetSysColor(static_cast<int>(v & 0xFF)) : static_cast<COLORREF>(v & 0xFFFFFF);
    };
    back_ = resolve(edit.Color);
    // A font colour of -1 keeps whatever text colour was set before.
    if (edit.FontColor[0] != -1) text_color_ = resolve(edit.FontColor[0]);
  }
  // Sent even without a skin section, so colours from SetColors, or CLR_INVALID for the system's,
  // reach the new window.
  Send(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(back_));
  Send(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text_color_));
}

void TsShellTreeView::SetColors(COLORREF back, COLORREF text) {
  back_ = back;
  text_color_ = text;
  // With no window yet, Send does nothing and the colours are sent again by ApplySkinColors once
  // the window is made.
  Send(TVM_SETBKCOLOR, 0, static_cast<LPARAM>(back_));
  Send(TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text_color_));
}

TsShellTreeView::Node* TsShellTreeView::NodeOf(HTREEITEM item) const {
  auto it = nodes_.find(item);
  return it == nodes_.end() ? nullptr : it->second.get();
}

HTREEITEM TsShellTreeView::Selected() const {
  // Null when nothing is selected, and NodeOf then finds no node.
  return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// ---- Root

bool TsShellTreeView::Resolve(std::u16string_view root, ShellFolder* out) const {
  // A root name wins over a folder of the same text.
  if (const RootName* name = FindRootName(root)) {
    *out = SpecialFolder(name->csidl);
    return true;
  }
  if (root.empty()) return false;
  // A relative root is taken from the current folder.
  std::u16string path = ResolveUserPath(root, CurrentFolder());
  if (!IsDirectory(path)) return false;
  *out = FileSystemFolder(path);
  // Folders other than "/" and the home folder are shown by their display name rather than the
  // name FileSystemFolder gives.
  if (path != u"/" && path != HomeFolder()) out->displayName = DisplayNameOfPath(path);
  return true;
}

void TsShellTreeView::SetRoot(std::u16string_view root) {
  // Unchanged text keeps the tree and its expanded nodes as they are.
  if (SameRootText(root, root_)) return;
  ShellFolder folder;
  if (!Resolve(root, &folder)) {
    Application->MessageBox(Format(u"Error Setting Path : %s", {root}), u"Error", MB_OK | MB_ICONERROR);
    // The old root is resolved again only to check that the tree still has something to show; if
    // it cannot be resolved, the error is raised after the message.
    if (!Resolve(root_, &folder)) throw Exception(Format(u"Error Setting Path : %s", {root_}));
    return;
  }
  root_ = std::u16string(root);
  // Without a window the new root is kept and CreateHandleDone builds from it later.
  if (handle_) Build();
}

void TsShellTreeView::Build() {
  ShellFolder folder;
  // Build never fails: an unresolvable root shows the desktop.
  if (!Resolve(root_, &folder)) folder = SpecialFolder(CSIDL_DESKTOP);
  // Deleting TVI_ROOT removes every item, so every Node goes with the clear below.
  Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  nodes_.clear();
  HTREEITEM top = AddNode(TVI_ROOT, folder);
  Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(top));
  Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(top));
}

HTREEITEM TsShellTreeView::AddNode(HTREEITEM parent, const ShellFolder& folder) {
  TVINSERTSTRUCTW in;
  in.hParent = parent;
  in.hInsertAfter = TVI_LAST;
  // Each Node lives on the heap so that the lParam pointer to its folder stays valid while nodes_
  // rehashes.
  auto node = std::make_unique<Node>();
  node->folder = folder;
  in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
  in.item.lParam = reinterpret_cast<LPARAM>(&node->folder);
  // pszText is not const, so the control gets a copy of the name to read from while it inserts the
  // item.
  std::u16string text = folder.displayName;
  in.item.pszText = text.data();
  in.item.iImage = SystemIconIndex(folder.icon);
  // A plain folder shows the open-folder icon while selected; other kinds show the same icon
  // either way.
  in.item.iSelectedImage =
      SystemIconIndex(folder.icon == ShellIconKind::Folder ? ShellIconKind::OpenFolder : folder.icon);
  // Whether a node has children is asked later, through TVN_GETDISPINFOW, only when the node is
  // shown.
  in.item.cChildren = I_CHILDRENCALLBACK;
  auto item = reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
  // When the insert fails, the Node is freed here and the caller gets null.
  if (item) nodes_[item] = std::move(node);
  return item;
}

void TsShellTreeView::SetChildrenMark(HTREEITEM item, int mark) {
  TVITEMW it;
  it.mask = TVIF_CHILDREN;
  it.hItem = item;
  it.cChildren = mark;
  Send(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
}

void TsShellTreeView::Forget(HTREEITEM item) {
  // Collects the whole subtree before anything is deleted, since the children can no longer be
  // walked once the item is gone; so it must run before TVM_DELETEITEM.
  std::vector<HTREEITEM> todo{item};
  while (!todo.empty()) {
    HTREEITEM i = todo.back();
    todo.pop_back();
    for (auto c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(i))); c;
         c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
      todo.push_back(c);
    nodes_.erase(i);
  }
}

void TsShellTreeView::SortChildren(HTREEITEM item) {
  TVSORTCB sort;
  sort.hParent = item;
  sort.lpfnCompare = &CompareNodes;
  Send(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

// Lists a folder's sub-folders into its node: new ones are added, vanished ones removed.
void TsShellTreeView::List(HTREEITEM item) {
  // Items without a Node, such as a null selection, are ignored.
  Node* node = NodeOf(item);
  if (!node) return;
  std::vector<ShellFolder> found;
  if (node->folder.IsVirtual()) {
    found = VirtualFolderChildren(node->folder.kind);
  } else {
    std::vector<ShellItem> items;
    std::u16string error;
    ListOptions options;
    options.files = false;
    options.hidden = true;
    // Only folders are listed, hidden ones included.
    if (!ListFolder(node->folder.path, options, &items, &error)) {
      const std::u16string path = node->folder.path;
      // A folder that cannot be read loses its expand button before the error is raised, and stays
      // unlisted.
      SetChildrenMark(item, 0);
      throw Exception(Format(u"Cannot list the folder %s: %s", {path, error}));
    }
    for (const ShellItem& i : items) {
      ShellFolder f;
      f.path = i.path;
      f.displayName = i.displayName;
      found.push_back(f);
    }
  }
  node->listed = true;
  // Keep what is still there, drop what vanished, add what is new.
  std::vector<HTREEITEM> gone;
  std::vector<std::u16string> kept;
  for (auto c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))); c;
       c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c)))) {
    Node* child = NodeOf(c);
    bool still = false;
    // A child is kept when some folder found has the same path and kind.
    for (const ShellFolder& f : found) still = still || (child && f.path == child->folder.path && f.kind == child->folder.kind);
    if (still) kept.push_back(child->folder.path);
    else gone.push_back(c);
  }
  for (HTREEITEM c : gone) {
    Forget(c);
    // Forget first: the walk in Forget needs the item to exist.
    Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(c));
  }
  bool added = false;
  for (const ShellFolder& f : found) {
    // A non-virtual folder that is already a child is skipped, so an expanded child stays as it
    // is.
    if (!f.IsVirtual() && std::find(kept.begin(), kept.end(), f.path) != kept.end()) continue;
    AddNode(item, f);
    added = true;
  }
  // Sorting is only needed when new folders join existing ones; on a first listing the children
  // stay in the order the listing gave, and virtual children always do.
  if (added && !node->folder.IsVirtual() && !kept.empty()) SortChildren(item);
  // The callback mark is replaced by a fixed answer: 1 if any child exists now, else 0.
  SetChildrenMark(item, Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)) ? 1 : 0);
}

// ---- Selection and paths

std::u16string TsShellTreeView::Path() const {
  Node* node = NodeOf(Selected());
  if (!node) return {};
  // Virtual folders have no usable path, so their display name stands for them.
  return node->folder.IsVirtual() ? node->folder.displayName : node->folder.path;
}

const std::u16string& TsShellTreeView::Text() const {
  // Cached in a mutable member so the returned reference stays valid until the next call.
  shown_path_ = Path();
  return shown_path_;
}

bool TsShellTreeView::SelectedIsFolder() const {
  Node* node = NodeOf(Selected());
  // Checked on disk now, so a folder removed since listing gives false.
  return node && !node->folder.IsVirtual() && IsDirectory(node->folder.path);
}

void TsShellTreeView::SetPath(std::u16string_view path) {
  // Makes sure the window, and so the tree, exists before it is walked.
  HandleNeeded();
  std::u16string target = ResolveUserPath(path, CurrentFolder());
  if (path.empty() || !IsDirectory(target)) throw Exception(u"Error Setting Path");
  HTREEITEM item = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_ROOT, 0));
  // Walk down from the root: each step expands the node and takes the child that holds the
  // target most closely (the home folder rather than "/" for a path below home).
  while (item) {
    Node* node = NodeOf(item);
    // Reaching the target ends the walk.
    if (node && !node->folder.IsVirtual() && node->folder.path == target) break;
    // Children must be listed before they can be searched; List can throw on an unreadable folder.
    if (node && !node->listed) List(item);
    HTREEITEM best = nullptr;
    size_t bestLength = 0;
    for (auto c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))); c;
         c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c)))) {
      Node* child = NodeOf(c);
      // The longest containing path wins, and with >= a tie goes to the later child; for example,
      // for "/home/u/docs" the child "/home/u" (7 units) beats "/" (1 unit).
      if (child && IsWithin(target, child->folder.path) && child->folder.path.size() >= bestLength) {
        best = c;
        bestLength = child->folder.path.size();
      }
    }
    // No child holds the target: the deepest node reached is selected.
    if (!best) break;
    Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    item = best;
  }
  if (item) Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

bool TsShellTreeView::SelectChild(std::u16string_view path) {
  HTREEITEM parent = Selected();
  for (auto c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent))); c;
       c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c)))) {
    Node* child = NodeOf(c);
    // Matches the exact path only; virtual children match only an equal path.
    if (child && child->folder.path == path) {
      Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(c));
      return true;
    }
  }
  return false;
}

void TsShellTreeView::ExpandSelected() { Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(Selected())); }

void TsShellTreeView::RefreshSelected() {
  HTREEITEM item = Selected();
  Node* node = NodeOf(item);
  if (!node) return;
  // An unlisted node is not listed now: resetting the mark makes the control ask again whether it
  // has sub-folders.
  if (node->listed) List(item);
  else SetChildrenMark(item, I_CHILDRENCALLBACK);
}

// ---- Label editing

bool TsShellTreeView::IsEditing() const { return Send(TVM_GETEDITCONTROL) != 0; }

void TsShellTreeView::EndEditing(bool cancel) {
  // wParam TRUE throws the typed text away; FALSE takes it, which runs TVN_ENDLABELEDITW.
  Send(TVM_ENDEDITLABELNOW, cancel ? TRUE : FALSE);
  if (handle_ && CanFocus()) SetFocus();
}

void TsShellTreeView::EditSelected() {
  if (HTREEITEM item = Selected()) Send(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
}

// An edit ends from inside its own messages (Enter, the focus leaving), where its dressing is
// still at work: the dressing is freed later, from the queue.
void TsShellTreeView::RetireLabelEditAdapter() {
  if (!label_edit_adapter_) return;
  // The adapter is moved aside rather than freed, because the edit's own messages may still be
  // using it.
  retired_adapters_.push_back(std::move(label_edit_adapter_));
  // Without a window nothing is posted and the adapter waits for DestroyWnd.
  if (handle_) PostMessageW(handle_, kFreeRetiredAdapters, 0, 0);
}

void TsShellTreeView::DressLabelEdit() {
  RetireLabelEditAdapter();
  TsSkinManager* manager = DefaultManager();
  // No active skin with an "EDIT" section leaves the label edit plain.
  if (!manager || !manager->Active() || manager->GetSkinIndex(u"EDIT") < 0) return;
  auto edit = reinterpret_cast<HWND>(Send(TVM_GETEDITCONTROL));
  if (!edit) return;
  label_edit_adapter_ = MakeWindowAdapter(TacAdapterKind::EditWnd, edit, u"EDIT", manager);
}

bool TsShellTreeView::AnswerLabelEditColors(TMessage& msg) {
  // The static request is how a dressing asks what lies behind the edit (the corners of its frame).
  if ((msg.Msg != WM_CTLCOLOREDIT && msg.Msg != WM_CTLCOLORSTATIC) || back_ == CLR_INVALID || !label_edit_adapter_ ||
      reinterpret_cast<HWND>(msg.LParam) != label_edit_adapter_->WndHandle())
    return false;
  auto dc = reinterpret_cast<HDC>(msg.WParam);
  SetBkColor(dc, back_);
  SetTextColor(dc, text_color_ != CLR_INVALID ? text_color_ : GetSysColor(COLOR_WINDOWTEXT));
  // The stock DC brush in the background colour needs no freeing after the request.
  SetDCBrushColor(dc, back_);
  msg.Result = reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
  return true;
}

LRESULT TsShellTreeView::EndLabelEdit(NMTVDISPINFOW* info) {
  RetireLabelEditAdapter();  // the edit is gone already
  // A null text means the edit was cancelled; FALSE keeps the old label.
  if (!info->item.pszText) return FALSE;
  Node* node = NodeOf(info->item.hItem);
  if (!node || node->folder.IsVirtual()) return FALSE;
  const std::u16string name = info->item.pszText;
  // FALSE here, and on the failed rename below, keeps the label the control had.
  if (name == DisplayNameOfPath(node->folder.path)) return FALSE;  // unchanged
  std::u16string newPath;
  std::u16string error = RenameItem(node->folder.path, name, &newPath);
  // RenameItem reports failure through a non-empty message.
  if (!error.empty()) throw Exception(Format(u"Rename to %s failed", {name}));
  node->folder.path = newPath;
  node->folder.displayName = DisplayName(name);
  // The children's paths changed with it: they are listed again when next expanded.
  HTREEITEM item = info->item.hItem;
  // Each pass takes the first child again, since the previous one was deleted.
  for (auto c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))); c;
       c = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)))) {
    Forget(c);
    Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(c));
  }
  node->listed = false;
  SetChildrenMark(item, I_CHILDRENCALLBACK);
  // The renamed folder is sorted among its siblings by its new name.
  SortChildren(reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item))));
  // Path() now gives the new path, so listeners are told.
  OnChange(this);
  return TRUE;
}

// ---- Notifications of the tree window

LRESULT TsShellTreeView::Notify(NMHDR* hdr) {
  switch (hdr->code) {
    case TVN_ITEMEXPANDINGW: {
      auto* nm = reinterpret_cast<NMTREEVIEWW*>(hdr);
      Node* node = NodeOf(nm->itemNew.hItem);
      // Lists lazily on the first expansion only; collapsing or a listed node does nothing here.
      if (nm->action == TVE_EXPAND && node && !node->listed) List(nm->itemNew.hItem);
      // FALSE lets the expansion go on.
      return FALSE;
    }
    case TVN_GETDISPINFOW: {
      auto* di = reinterpret_cast<NMTVDISPINFOW*>(hdr);
      Node* node = NodeOf(di->item.hItem);
      if ((di->item.mask & TVIF_CHILDREN) && node) {
        di->item.cChildren = node->folder.IsVirtual() ? !VirtualFolderChildren(node->folder.kind).empty()
                                                      : HasSubFolders(node->folder.path, true);
        // TVIF_DI_SETITEM makes the control keep the answer, so each node is asked once until its
        // mark is reset.
        di->item.mask |= TVIF_DI_SETITEM;
      }
      return 0;
    }
    case TVN_SELCHANGEDW:
      OnChange(this);
      return 0;
    case TVN_BEGINLABELEDITW: {
      auto* di = reinterpret_cast<NMTVDISPINFOW*>(hdr);
      Node* node = NodeOf(di->item.hItem);
      HTREEITEM parent = reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(di->item.hItem)));
      Node* parentNode = NodeOf(parent);
      // Only folders listed from a folder of the file system can be renamed.
      bool renamable = node && !node->folder.IsVirtual() && parentNode && !parentNode->folder.IsVirtual();
      if (renamable) DressLabelEdit();
      // TRUE makes the control refuse the edit.
      return renamable ? FALSE : TRUE;
    }
    case TVN_ENDLABELEDITW:
      return EndLabelEdit(reinterpret_cast<NMTVDISPINFOW*>(hdr));
    default:
      return 0;
  }
}

void TsShellTreeView::WndProc(TMessage& msg) {
  if (msg.Msg == CN_NOTIFY) {
    // The tree's notifications reach it as CN_NOTIFY, and their answer goes back in Result.
    msg.Result = Notify(reinterpret_cast<NMHDR*>(msg.LParam));
    return;
  }
  if (AnswerLabelEditColors(msg)) return;
  if (msg.Msg == kFreeRetiredAdapters) {
    retired_adapters_.clear();
    return;
  }
  TWinControl::WndProc(msg);
}

}  // namespace wt
