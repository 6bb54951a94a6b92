/*
 * EllipsizePath shortens a path with "..." so it fits a given pixel width, keeping its last name
 * and as much of its start as fits. TDirectoryEdit is a panel holding a read-only edit and a
 * browse button. It keeps the full folder in path_ and shows only a shortened copy, refreshed by
 * SetText and Resize. Measuring needs the edit's window handle; before that exists, the full path
 * is shown.
 */
#include "app/DirectoryEdit.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/Paths.h"
#include "platform/shell/FileSystemNamespace.h"
#include "skin/controls/FolderPicker.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"

namespace wt {

namespace {
constexpr int kBrowseButtonWidth = 21;
// Room the edit keeps free around its text (margins and frame).
constexpr int kEditTextInset = 6;

// A low surrogate is the second half of a UTF-16 pair; a cut just before one would split a
// character.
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
  // With no slash, or only a leading one, the tail is the whole path.
  if (slash == std::u16string_view::npos || slash == 0) slash = 0;
  const std::u16string_view tail = path.substr(slash);  // "/last name"
  auto joined = [&](std::u16string_view head, std::u16string_view end) {
    std::u16string s(head);
    s += dots;
    s += end;
    return s;
  };
  // When "..." plus the tail fits, the longest fitting head is kept. If the first dropped
  // character is a low surrogate, the cut moves back so a high surrogate is not left alone.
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

TDirectoryEdit::TDirectoryEdit(TComponent* owner) : TCustomPanel(owner) {
  SetBevelOuter(bvNone);
  SetShowCaption(false);
  SetParentColor(true);
  edit_ = new TEdit(this);
  edit_->SetParent(this);
  edit_->SetReadOnly(true);
  edit_->SetParentColor(true);
  button_ = new TButton(this);
  button_->SetParent(this);
  button_->SetCaption(u"...");
  button_->SetTabStop(false);
  button_->OnClick = [this](TObject*) { Browse(); };
  SetBounds(0, 0, 208, 21);
  Layout();
}

const std::u16string& TDirectoryEdit::Text() const { return path_; }

void TDirectoryEdit::SetText(std::u16string_view text) {
  path_ = text;
  ShowPath();
}

void TDirectoryEdit::ShowPath() {
  if (!edit_->HandleAllocated()) {
    edit_->SetText(path_);
    return;
  }
  // Text is measured with the edit's own font selected into its DC; the old font is restored and
  // the DC released afterwards.
  HWND h = edit_->Handle();
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
  RECT client{};
  GetClientRect(h, &client);
  auto width = [dc](std::u16string_view s) {
    SIZE size{};
    GetTextExtentPoint32W(dc, s, &size);
    return static_cast<int>(size.cx);
  };
  // The room for text is the client width less the 6-pixel inset.
  edit_->SetText(EllipsizePath(path_, RectWidth(client) - kEditTextInset, width));
  SelectObject(dc, old);
  ReleaseDC(h, dc);
}

void TDirectoryEdit::Browse() {
  FolderPickRequest request;
  // The picker starts at the current folder only when it exists, and that folder also becomes the
  // process's current directory.
  if (IsDirectory(Text())) {
    request.folder = Text();
    SetCurrentDirectoryPath(request.folder);
  }
  // The answer is taken only if the picker returns true and the result is a directory.
  if (PickFolder(request) && IsDirectory(request.folder)) SetText(request.folder);
}

void TDirectoryEdit::Resize() {
  TCustomPanel::Resize();
  Layout();
  ShowPath();
}

void TDirectoryEdit::Layout() {
  // The button width is capped by the panel's width, so a narrow panel gives the edit 0 width
  // rather than a negative one.
  const int button = std::min(kBrowseButtonWidth, Width());
  edit_->SetBounds(0, 0, Width() - button, Height());
  button_->SetBounds(Width() - button, 0, button, Height());
}

}  // namespace wt
