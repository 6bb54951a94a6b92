/*
 * Runs the modal open-file dialog: a path field, Up and Home buttons, an owner-drawn list of a
 * folder's entries, a file-name field and a file-type combo. DialogData holds one run's state.
 * Populate is the only place the shown folder changes; it keeps every folder and filters files
 * through the current patterns. Enter acts on the focused control: the path field navigates, the
 * list opens or accepts its selection, and otherwise OpenTyped treats the name field as a filter,
 * a folder or the answer. A subclassed list procedure adds Backspace for going up and finds its
 * state through the file-wide current pointer.
 */
#include "platform/shell/OpenFileDialog.h"

#include <unistd.h>

#include <algorithm>

#include "platform/kernel/DirectoryListing.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "platform/shell/FileSystemNamespace.h"
#include "platform/shell/FolderList.h"
#include "platform/shell/ShellIcons.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Window.h"

namespace wt {

namespace {

// patterns is what currently filters files: the selected type's patterns, or wildcards typed into
// the name field. listProc is the list box's procedure from before subclassing.
struct DialogData {
  OpenFileRequest* request = nullptr;
  std::vector<FileTypeFilter> types;
  std::vector<std::u16string> patterns;
  std::u16string folder;
  FolderList list;
  std::u16string chosen;
  WNDPROC listProc = nullptr;
};

// Splits on ";", trims spaces at both ends and drops empty parts: " *.txt ; ;*.md" gives {"*.txt",
// "*.md"}. The loop runs while i <= size so the last part is taken, and an empty text gives
// nothing.
std::vector<std::u16string> SplitPatterns(std::u16string_view text) {
  std::vector<std::u16string> out;
  size_t i = 0;
  while (i <= text.size()) {
    size_t j = text.find(u';', i);
    if (j == std::u16string_view::npos) j = text.size();
    std::u16string p(text.substr(i, j - i));
    while (!p.empty() && p.front() == u' ') p.erase(p.begin());
    while (!p.empty() && p.back() == u' ') p.pop_back();
    if (!p.empty()) out.push_back(p);
    i = j + 1;
  }
  return out;
}

bool HasWildcard(std::u16string_view s) { return s.find_first_of(u"*?") != std::u16string_view::npos; }

// Falls back to home when the working directory cannot be read.
std::u16string CurrentFolder() {
  std::u16string cwd = CurrentDirectory();
  return cwd.empty() ? HomeFolder() : cwd;
}

// On a listing error it warns and leaves the dialog unchanged. Folders always appear; files appear
// only when they match d.patterns, and an empty pattern list shows every file.
bool Populate(HWND dlg, DialogData& d, std::u16string folder) {  // a copy: the items it may come from are replaced
  ListOptions options;
  options.hidden = d.request->showHidden;
  std::vector<ShellItem> items;
  std::u16string error;
  if (!ListFolder(folder, options, &items, &error)) {
    std::u16string text = DisplayName(folder) + u"\n\n" + error + u".";
    MessageBoxW(dlg, text.c_str(), d.request->title.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  std::vector<ShellItem> shown;
  for (ShellItem& i : items)
    if (i.folder || MatchesFileTypes(i.name, d.patterns)) shown.push_back(std::move(i));
  d.folder = folder;
  d.list.Fill(std::move(shown));
  SetDlgItemTextW(dlg, kOpenDialogPathId, DisplayName(folder).c_str());
  EnableWindow(GetDlgItem(dlg, kOpenDialogUpId), ParentPath(folder).empty() ? FALSE : TRUE);
  return true;
}

void Accept(HWND dlg, DialogData& d, const std::u16string& path) {
  d.chosen = path;
  EndDialog(dlg, IDOK);
}

// The path a typed text names: the list's own item when the text is its display name (so names
// that are not valid UTF-8 still reach their file), else the text resolved against the folder.
std::u16string PathForTyped(const DialogData& d, const std::u16string& typed) {
  // The selected row is tried first, then every row in order, so with nothing selected the first
  // of several alike-looking names is chosen.
  if (const ShellItem* sel = d.list.Selected(); sel && sel->displayName == typed) return sel->path;
  for (const ShellItem& item : d.list.Items())
    if (item.displayName == typed) return item.path;
  return ResolveUserPath(typed, d.folder);
}

void OpenTyped(HWND dlg, DialogData& d, const std::u16string& typed) {
  // An empty name opens a selected folder and otherwise does nothing.
  if (typed.empty()) {
    if (const ShellItem* sel = d.list.Selected(); sel && sel->folder) Populate(dlg, d, sel->path);
    return;
  }
  // Wildcards without a slash replace the filter for this folder: "*.c;*.h" lists both kinds. The
  // filter stays until the type combo changes it.
  if (HasWildcard(typed) && typed.find(u'/') == std::u16string::npos) {
    d.patterns = SplitPatterns(typed);
    Populate(dlg, d, d.folder);
    return;
  }
  std::u16string path = PathForTyped(d, typed);
  // The name field is cleared only when the folder could be listed.
  if (IsDirectory(path)) {
    if (Populate(dlg, d, path)) SetDlgItemTextW(dlg, kOpenDialogNameId, u"");
    return;
  }
  // An existing non-folder path is accepted; a missing one is accepted only when the request
  // allows it.
  if (PathExists(path) || !d.request->fileMustExist) {
    Accept(dlg, d, path);
    return;
  }
  std::u16string text = DisplayName(typed) + u"\nFile not found.\nCheck the file name and try again.";
  MessageBoxW(dlg, text.c_str(), d.request->title.c_str(), MB_OK | MB_ICONWARNING);
  HWND name = GetDlgItem(dlg, kOpenDialogNameId);
  // Focus returns to the name field so the text can be corrected.
  FocusDialogControl(dlg, name);
}

void OnOpen(HWND dlg, DialogData& d) {
  HWND focus = GetFocus();
  // Enter in the path field: a folder is opened, an existing file is accepted directly, anything
  // else brings a warning. The typed text is resolved against the shown folder.
  if (focus == GetDlgItem(dlg, kOpenDialogPathId)) {
    std::u16string typed = GetDlgItemTextString(dlg, kOpenDialogPathId);
    std::u16string path = ResolveUserPath(typed, d.folder);
    if (IsDirectory(path)) Populate(dlg, d, path);
    else if (PathExists(path)) Accept(dlg, d, path);
    else {
      std::u16string text = DisplayName(typed) + u"\nThe folder does not exist.";
      MessageBoxW(dlg, text.c_str(), d.request->title.c_str(), MB_OK | MB_ICONWARNING);
    }
    return;
  }
  // With the list focused, Enter acts on the selection; with no selection it falls through to the
  // name field.
  if (focus == d.list.Handle()) {
    if (const ShellItem* sel = d.list.Selected()) {
      if (sel->folder) Populate(dlg, d, sel->path);
      else Accept(dlg, d, sel->path);
      return;
    }
  }
  OpenTyped(dlg, d, GetDlgItemTextString(dlg, kOpenDialogNameId));
}

// ListKeys receives only the list window, so it finds the run's state here. RunOpenFileDialog sets
// this pointer for the call and afterwards restores whatever value it had before.
DialogData* current = nullptr;

// The list goes up a folder on Backspace.
LRESULT ListKeys(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DialogData* d = current;
  // Backspace goes up and is swallowed even at the root, where nothing changes; all other messages
  // go to the original procedure.
  if (msg == WM_KEYDOWN && wp == VK_BACK && d) {
    std::u16string up = ParentPath(d->folder);
    if (!up.empty()) Populate(GetParent(h), *d, up);
    return 0;
  }
  WNDPROC next = d ? d->listProc : nullptr;
  return next ? CallWindowProcW(next, h, msg, wp, lp) : 0;
}

INT_PTR Handle(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, DialogData& d) {
  switch (msg) {
    case WM_INITDIALOG: {
      d.list.Attach(GetDlgItem(dlg, kOpenDialogListId));
      // Subclasses the list so ListKeys sees its messages first, and keeps the old procedure for
      // chaining.
      d.listProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(d.list.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListKeys)));
      SendDlgItemMessageW(dlg, kOpenDialogUpId, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(ShellIcon(ShellIconKind::Up, 16)));
      SendDlgItemMessageW(dlg, kOpenDialogHomeId, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(ShellIcon(ShellIconKind::Home, 16)));
      HWND combo = GetDlgItem(dlg, kOpenDialogTypeId);
      for (const FileTypeFilter& f : d.types) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
      // filterIndex is 1-based and is clamped: 0 becomes the first type, and 9 with three types
      // becomes the third. types is never empty, because RunOpenFileDialog adds "All Files" when
      // the filter yields none.
      int index = std::clamp(d.request->filterIndex, 1, static_cast<int>(d.types.size())) - 1;
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      d.patterns = d.types[static_cast<size_t>(index)].patterns;
      std::u16string folder = d.request->initialDir;
      std::u16string name = d.request->fileName;
      // With no initial folder, a file name containing a slash is split: "docs/a.txt" with working
      // directory "/home/u" shows "/home/u/docs" and puts "a.txt" in the name field.
      if (folder.empty() && !name.empty() && name.find(u'/') != std::u16string::npos) {
        std::u16string full = ResolveUserPath(name, CurrentFolder());
        folder = ParentPath(full);
        name = DisplayNameOfPath(full);
      }
      // A missing folder falls back to the working directory, and an unreadable one falls back to
      // home.
      if (folder.empty() || !IsDirectory(folder)) folder = CurrentFolder();
      if (!Populate(dlg, d, folder)) Populate(dlg, d, HomeFolder());
      SetDlgItemTextW(dlg, kOpenDialogNameId, name.c_str());
      // Focus goes to the name field, and returning FALSE keeps it there.
      FocusDialogControl(dlg, GetDlgItem(dlg, kOpenDialogNameId));
      return FALSE;
    }
    case WM_MEASUREITEM:
      if (d.list.Measure(reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) {
        SetWindowLongPtrW(dlg, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM:
      if (d.list.Draw(reinterpret_cast<const DRAWITEMSTRUCT*>(lp))) {
        SetWindowLongPtrW(dlg, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND: {
      int id = LOWORD(wp), code = HIWORD(wp);
      switch (id) {
        // Enter anywhere in the dialog and the Open button both arrive here.
        case IDOK: OnOpen(dlg, d); return TRUE;
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        case kOpenDialogUpId: {
          std::u16string up = ParentPath(d.folder);
          std::u16string from = d.folder;
          // After going up, the folder just left is selected. It is looked up first by its display
          // name, which IndexOfName compares with real names. When its name has escaped bytes,
          // that fails, and the lookup matches the item's path instead.
          if (!up.empty() && Populate(dlg, d, up)) {
            int i = d.list.IndexOfName(DisplayNameOfPath(from));
            if (i < 0) {
              for (const ShellItem& item : d.list.Items())
                if (item.path == from) i = d.list.IndexOfName(item.name);
            }
            if (i >= 0) SendMessageW(d.list.Handle(), LB_SETCURSEL, static_cast<WPARAM>(i), 0);
          }
          return TRUE;
        }
        case kOpenDialogHomeId: Populate(dlg, d, HomeFolder()); return TRUE;
        case kOpenDialogListId:
          if (code == LBN_SELCHANGE) {
            // Selecting a file copies its display name into the name field; selecting a folder
            // leaves the field alone.
            if (const ShellItem* sel = d.list.Selected(); sel && !sel->folder)
              SetDlgItemTextW(dlg, kOpenDialogNameId, sel->displayName.c_str());
          } else if (code == LBN_DBLCLK) {
            if (const ShellItem* sel = d.list.Selected()) {
              if (sel->folder) Populate(dlg, d, sel->path);
              else Accept(dlg, d, sel->path);
            }
          }
          return TRUE;
        case kOpenDialogTypeId:
          if (code == CBN_SELCHANGE) {
            int index = static_cast<int>(SendDlgItemMessageW(dlg, kOpenDialogTypeId, CB_GETCURSEL, 0, 0));
            // The combo index is 0-based; it is written back to the request as 1-based
            // filterIndex, so the caller sees the type last chosen.
            if (index >= 0 && static_cast<size_t>(index) < d.types.size()) {
              d.patterns = d.types[static_cast<size_t>(index)].patterns;
              d.request->filterIndex = index + 1;
              Populate(dlg, d, d.folder);
            }
          }
          return TRUE;
        default: return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

// The path field and buttons are on top, the list in the middle, and the name field and type combo
// at the bottom beside Open and Cancel.
DialogTemplate Layout(const std::u16string& title) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.title = title;
  t.cx = 520;
  t.cy = 346;
  const DWORD v = WS_VISIBLE;
  t.items = {
      {u"static", u"Look &in:", SS_LEFT | v, 0, 10, 15, 60, 13, -1},
      {u"edit", u"", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP | v, WS_EX_CLIENTEDGE, 74, 11, 366, 21, kOpenDialogPathId},
      {u"button", u"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP | v, 0, 446, 10, 30, 23, kOpenDialogUpId},
      {u"button", u"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP | v, 0, 480, 10, 30, 23, kOpenDialogHomeId},
      {u"listbox", u"", LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | v,
       WS_EX_CLIENTEDGE, 10, 42, 500, 226, kOpenDialogListId},
      {u"static", u"File &name:", SS_LEFT | v, 0, 10, 284, 80, 13, -1},
      {u"edit", u"", ES_AUTOHSCROLL | WS_TABSTOP | v, WS_EX_CLIENTEDGE, 100, 280, 324, 21, kOpenDialogNameId},
      {u"static", u"Files of &type:", SS_LEFT | v, 0, 10, 314, 86, 13, -1},
      {u"combobox", u"", CBS_DROPDOWNLIST | WS_TABSTOP | v, 0, 100, 310, 324, 21, kOpenDialogTypeId},
      {u"button", u"&Open", BS_DEFPUSHBUTTON | WS_TABSTOP | v, 0, 435, 279, 75, 23, IDOK},
      {u"button", u"Cancel", BS_PUSHBUTTON | WS_TABSTOP | v, 0, 435, 309, 75, 23, IDCANCEL},
  };
  return t;
}

}  // namespace

// Reads alternating description and pattern parts split at "|": "Text|*.txt;*.text|All|*" gives
// two types. A trailing unpaired part and a pair whose pattern part is empty are dropped.
std::vector<FileTypeFilter> ParseFileTypeFilter(std::u16string_view filter) {
  std::vector<FileTypeFilter> out;
  std::vector<std::u16string> parts;
  size_t i = 0;
  while (i < filter.size()) {
    size_t j = filter.find(u'|', i);
    if (j == std::u16string_view::npos) j = filter.size();
    parts.emplace_back(filter.substr(i, j - i));
    i = j + 1;
  }
  for (size_t k = 0; k + 1 < parts.size(); k += 2) {
    std::vector<std::u16string> patterns = SplitPatterns(parts[k + 1]);
    if (patterns.empty()) continue;
    out.push_back({parts[k], patterns});
  }
  return out;
}

bool MatchesFileTypes(std::u16string_view name, const std::vector<std::u16string>& patterns) {
  // An empty pattern list matches every name. Otherwise a name matches when any pattern does, with
  // ListingPatternMatches applying the wildcard rules.
  if (patterns.empty()) return true;
  for (const std::u16string& p : patterns)
    if (ListingPatternMatches(name, p)) return true;
  return false;
}

bool RunOpenFileDialog(HWND owner, OpenFileRequest* request) {
  if (!request) return false;
  DialogData d;
  d.request = request;
  d.types = ParseFileTypeFilter(request->filter);
  // With no usable filter, the dialog shows a single type that lists every file.
  if (d.types.empty()) d.types.push_back({u"All Files", {u"*"}});
  // Saves any outer run's pointer so it is back in place once this run ends.
  DialogData* outer = current;
  current = &d;
  INT_PTR result = DialogBoxWithHandler(Layout(request->title), owner,
                                        [&d](HWND dlg, UINT msg, WPARAM wp, LPARAM lp) { return Handle(dlg, msg, wp, lp, d); });
  current = outer;
  if (result != IDOK || d.chosen.empty()) return false;
  // fileName receives the full chosen path, not only the name.
  request->fileName = d.chosen;
  return true;
}

}  // namespace wt
