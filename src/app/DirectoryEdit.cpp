#include "app/DirectoryEdit.h"

#include <algorithm>

#include "platform/shell/FolderChooser.h"
#include "platform/user/Window.h"

namespace wt {

namespace {
constexpr int kBrowseButtonWidth = 21;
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

const std::u16string& TDirectoryEdit::Text() const { return edit_->Text(); }

void TDirectoryEdit::SetText(std::u16string_view text) { edit_->SetText(text); }

void TDirectoryEdit::Browse() {
  HWND owner = HandleAllocated() ? GetAncestor(Handle(), GA_ROOT) : nullptr;
  FolderRequest request;
  request.folder = Text();
  if (RunFolderChooser(owner, &request)) SetText(request.folder);
}

void TDirectoryEdit::Resize() {
  TCustomPanel::Resize();
  Layout();
}

void TDirectoryEdit::Layout() {
  const int button = std::min(kBrowseButtonWidth, Width());
  edit_->SetBounds(0, 0, Width() - button, Height());
  button_->SetBounds(Width() - button, 0, button, Height());
}

}  // namespace wt
