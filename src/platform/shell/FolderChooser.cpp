/*
 * Runs a modal folder-picking dialog built from a template in code, with one ChooserData shared by
 * the handler for the whole run. Show is the only place the shown folder changes: it lists
 * sub-folders and updates the list, the path field and the Up button together. The path field
 * holds the answer. Selecting a row copies its display path there, and OK turns the field back
 * into a real path through FieldPath before checking that it exists. RunFolderChooser writes the
 * answer into the request only after OK with a folder chosen.
 */
#include "platform/shell/FolderChooser.h"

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

// One run's state: request is the caller's request, folder the shown folder, list owns the shown
// items, and chosen is set only when OK accepts a folder.
struct ChooserData {
  FolderRequest* request = nullptr;
  std::u16string folder;
  FolderList list;
  std::u16string chosen;
};

// When folder cannot be read, it warns and returns false, leaving the previous folder, list and
// field as they were. The Up button is disabled when folder has no parent.
bool Show(HWND dlg, ChooserData& d, std::u16string folder) {  // a copy: the items it may come from are replaced
  ListOptions options;
  // Files are never listed; hidden entries follow the request.
  options.files = false;
  options.hidden = d.request->showHidden;
  std::vector<ShellItem> items;
  std::u16string error;
  if (!ListFolder(folder, options, &items, &error)) {
    std::u16string text = DisplayName(folder) + u"\n\n" + error + u".";
    MessageBoxW(dlg, text.c_str(), d.request->title.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  d.folder = folder;
  d.list.Fill(std::move(items));
  SetDlgItemTextW(dlg, kFolderChooserPathId, DisplayName(folder).c_str());
  EnableWindow(GetDlgItem(dlg, kFolderChooserUpId), ParentPath(folder).empty() ? FALSE : TRUE);
  return true;
}

// The folder the path field names: the shown folder or a selected sub-folder keep their exact
// path (names that are not valid UTF-8 included); typed text is resolved.
std::u16string FieldPath(HWND dlg, const ChooserData& d) {
  std::u16string typed = GetDlgItemTextString(dlg, kFolderChooserPathId);
  // Compares against display forms because that is what was written into the field. Once the user
  // edits the text, it goes through ResolveUserPath.
  if (const ShellItem* sel = d.list.Selected(); sel && DisplayName(sel->path) == typed) return sel->path;
  if (DisplayName(d.folder) == typed) return d.folder;
  return ResolveUserPath(typed, d.folder);
}

INT_PTR Handle(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, ChooserData& d) {
  switch (msg) {
    case WM_INITDIALOG: {
      d.list.Attach(GetDlgItem(dlg, kFolderChooserListId));
      SendDlgItemMessageW(dlg, kFolderChooserUpId, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(ShellIcon(ShellIconKind::Up, 16)));
      SendDlgItemMessageW(dlg, kFolderChooserHomeId, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(ShellIcon(ShellIconKind::Home, 16)));
      std::u16string start = d.request->folder;
      // An empty or missing start folder falls back to home, and an unreadable one falls back to
      // the root.
      if (start.empty() || !IsDirectory(start)) start = HomeFolder();
      if (!Show(dlg, d, start)) Show(dlg, d, u"/");
      FocusDialogControl(dlg, d.list.Handle());
      // Returns FALSE so the dialog manager keeps the focus just given to the list.
      return FALSE;
    }
    case WM_MEASUREITEM:
      if (d.list.Measure(reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) {
        // A dialog procedure returns owner-draw results through DWLP_MSGRESULT; messages for other
        // controls return FALSE for default handling.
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
        case IDOK: {
          HWND focus = GetFocus();
          std::u16string path = FieldPath(dlg, d);
          // Enter in the path field naming another existing folder opens it instead of answering.
          // Pressing Enter again, now that the field equals the shown folder, makes it the answer.
          if (focus == GetDlgItem(dlg, kFolderChooserPathId) && IsDirectory(path) && path != d.folder) {
            Show(dlg, d, path);  // Enter in the path field goes there first
            return TRUE;
          }
          // Reached for OK and for Enter in the path field alike; a path that is not an existing
          // directory keeps the dialog open.
          if (!IsDirectory(path)) {
            std::u16string text = DisplayName(path) + u"\nThe folder does not exist.";
            MessageBoxW(dlg, text.c_str(), d.request->title.c_str(), MB_OK | MB_ICONWARNING);
            return TRUE;
          }
          d.chosen = path;
          EndDialog(dlg, IDOK);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
        case kFolderChooserUpId: {
          std::u16string up = ParentPath(d.folder);
          // Up does nothing at the root.
          if (!up.empty()) Show(dlg, d, up);
          return TRUE;
        }
        case kFolderChooserHomeId: Show(dlg, d, HomeFolder()); return TRUE;
        case kFolderChooserListId:
          // Selecting a row only writes its path into the field; it becomes the answer when OK is
          // pressed.
          if (code == LBN_SELCHANGE) {
            if (const ShellItem* sel = d.list.Selected())
              SetDlgItemTextW(dlg, kFolderChooserPathId, DisplayName(sel->path).c_str());
          } else if (code == LBN_DBLCLK) {
            if (const ShellItem* sel = d.list.Selected()) {
              // Copied before Show because Fill replaces the items that sel points into.
              std::u16string path = sel->path;
              Show(dlg, d, path);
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

// The path field sits with Up and Home to its right, the fixed-height owner-drawn list below, and
// OK and Cancel at the bottom; the control ids tie the layout to Handle.
DialogTemplate Layout(const std::u16string& title) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.title = title;
  t.cx = 360;
  t.cy = 360;
  const DWORD v = WS_VISIBLE;
  t.items = {
      {u"static", u"&Folder:", SS_LEFT | v, 0, 10, 15, 50, 13, -1},
      {u"edit", u"", ES_AUTOHSCROLL | WS_TABSTOP | v, WS_EX_CLIENTEDGE, 62, 11, 218, 21, kFolderChooserPathId},
      {u"button", u"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP | v, 0, 286, 10, 30, 23, kFolderChooserUpId},
      {u"button", u"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP | v, 0, 320, 10, 30, 23, kFolderChooserHomeId},
      {u"listbox", u"", LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP | v,
       WS_EX_CLIENTEDGE, 10, 42, 340, 270, kFolderChooserListId},
      {u"button", u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | v, 0, 194, 325, 75, 23, IDOK},
      {u"button", u"Cancel", BS_PUSHBUTTON | WS_TABSTOP | v, 0, 275, 325, 75, 23, IDCANCEL},
  };
  return t;
}

}  // namespace

// A null request returns false without showing a dialog.
bool RunFolderChooser(HWND owner, FolderRequest* request) {
  if (!request) return false;
  ChooserData d;
  d.request = request;
  // The lambda captures d by reference, and d lives until the modal call returns.
  INT_PTR result = DialogBoxWithHandler(Layout(request->title), owner,
                                        [&d](HWND dlg, UINT msg, WPARAM wp, LPARAM lp) { return Handle(dlg, msg, wp, lp, d); });
  // Cancel, closing the window or an empty answer leave request->folder untouched.
  if (result != IDOK || d.chosen.empty()) return false;
  request->folder = d.chosen;
  return true;
}

}  // namespace wt
