#include "skin/controls/DirectoryEdit.h"

#include "platform/user/ControlConstants.h"

#include <functional>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/Paths.h"
#include "platform/shell/FileSystemNamespace.h"
#include "platform/user/DragDrop.h"
#include "platform/user/User.h"
#include "skin/common/ControlKinds.h"
#include "skin/controls/FolderPicker.h"

namespace wt {

namespace {

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The largest n in [0, limit] for which fits(n) holds, fits being true up to some n and false
// after it; 0 when none fits.
size_t LargestFitting(size_t limit, const std::function<bool(size_t)>& fits) {
  size_t lo = 0, hi = limit;
  while (lo < hi) {
    size_t mid = lo + (hi - lo + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

}  // namespace

std::u16string EllipsizePath(std::u16string_view path, int maxWidth,
                             const std::function<int(std::u16string_view)>& width) {
  if (width(path) <= maxWidth) return std::u16string(path);
  const std::u16string_view dots = u"...";
  size_t slash = path.rfind(u'/');
  if (slash == std::u16string_view::npos || slash == 0) slash = 0;
  const std::u16string_view tail = path.substr(slash);  // "/last name"
  auto joined = [&](std::u16string_view head, std::u16string_view end) {
    std::u16string s(head);
    s += dots;
    s += end;
    return s;
  };
  if (width(joined({}, tail)) <= maxWidth) {
    size_t head = LargestFitting(slash, [&](size_t n) { return width(joined(path.substr(0, n), tail)) <= maxWidth; });
    while (head > 0 && IsLowSurrogate(path[head])) --head;  // never half a character
    return joined(path.substr(0, head), tail);
  }
  // Even the last name is too wide: its end stays.
  size_t keep = LargestFitting(tail.size(), [&](size_t n) { return width(joined({}, tail.substr(tail.size() - n))) <= maxWidth; });
  size_t from = tail.size() - keep;
  while (from < tail.size() && IsLowSurrogate(tail[from])) ++from;
  return joined({}, tail.substr(from));
}


TsFileDirEdit::TsFileDirEdit(TComponent* owner, int kind) : TsCustomComboEdit(owner, kind) {
  // No length limit: a folder path may be longer than 255 characters, and a cut path would name
  // another folder.
  SetMaxLength(0);
}

TsDirectoryEdit::TsDirectoryEdit(TComponent* owner) : TsFileDirEdit(owner, kKindDirectoryEdit) {
  glyph_index_ = kEditGlyphFolder;
  SetShowHint(true);
}

void TsDirectoryEdit::SetAcceptFiles(bool on) {
  accept_files_ = on;
  if (HandleAllocated()) DragAcceptFiles(Handle(), on ? TRUE : FALSE);
}

void TsDirectoryEdit::CreateHandleDone() {
  TsFileDirEdit::CreateHandleDone();
  if (HandleAllocated() && accept_files_) DragAcceptFiles(Handle(), TRUE);
}

UINT TsDirectoryEdit::TextFlags() const { return DT_SINGLELINE | DT_NOPREFIX; }

std::u16string TsDirectoryEdit::ShownText() const {
  const RECT area = TextArea();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, const_cast<TsDirectoryEdit*>(this)->Font().Handle());
  auto width = [dc](std::u16string_view s) {
    SIZE size{};
    GetTextExtentPoint32W(dc, s, &size);
    return static_cast<int>(size.cx);
  };
  std::u16string shown = EllipsizePath(Text(), area.right - area.left, width);
  SelectObject(dc, old);
  DeleteDC(dc);
  return shown;
}

void TsDirectoryEdit::ButtonAction() {
  std::u16string folder = Text();
  bool action = true;
  OnBeforeDialog(this, folder, action);
  if (!action) return;
  if (folder.empty()) folder = InitialDir;
  if (!IsDirectory(folder)) folder.clear();
  else if (!NoChangeDir) SetCurrentDirectoryPath(folder);
  FolderPickRequest request;
  request.folder = folder;
  request.allowCreate = DialogOptions.Contains(sdAllowCreate);
  request.showRootButtons = ShowRootBtns;
  request.dialogText = DialogText;
  request.root = Root;
  WeakRef<TControl> alive(this);
  if (PickFolder(request) && alive && !request.folder.empty() && IsDirectory(request.folder)) {
    folder = request.folder;
    InitialDir = folder;
    SetText(folder);
  }
  if (alive) OnAfterDialog(this, folder, action);
}

void TsDirectoryEdit::DropFiles(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::u16string text = MultipleDirs ? Text() : std::u16string();
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::u16string name(length + 1, u'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
    // A file stands for its folder.
    std::u16string folder = PathExists(name) && !IsDirectory(name) ? ParentPath(name) : name;
    if (MultipleDirs && !text.empty()) text += u";" + folder;
    else text = folder;
    if (!MultipleDirs) break;
  }
  DragFinish(drop);
  SetText(text);
  OnDropFiles(this);
}

void TsDirectoryEdit::WndProc(TMessage& msg) {
  if (msg.Msg == WM_DROPFILES && accept_files_) {
    DropFiles(reinterpret_cast<HDROP>(msg.WParam));
    msg.Result = 0;
    return;
  }
  if (msg.Msg == CM_TEXTCHANGED) SetHint(Text());  // the whole path, however it is shown
  TsFileDirEdit::WndProc(msg);
  // While the field is worked in the platform shows the text: the caret goes to the end, so that
  // the end of a long path stays in view there too.
  if (msg.Msg == CM_TEXTCHANGED && HandleAllocated()) {
    const auto end = static_cast<WPARAM>(Text().size());
    SendMessageW(Handle(), EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
  }
}

}  // namespace wt
