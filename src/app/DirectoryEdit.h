#pragma once
// TDirectoryEdit: the plain folder field of the main window until the skinned TsDirectoryEdit
// exists. A read-only edit with a browse button at its right end that opens the folder picker
// (PickFolder); nothing is typed. Its Text is the folder; a folder wider than the field shows with "..." in
// the middle, keeping its start and its last name.

#include <functional>
#include <string>

#include "framework/ExtCtrls.h"
#include "framework/StdCtrls.h"

namespace wt {

// `path` shortened to fit `maxWidth` (as `width` measures): the last name stays whole when it can,
// then as much of the start as fits, joined by "...". A path that fits is returned as it is.
std::u16string EllipsizePath(std::u16string_view path, int maxWidth,
                             const std::function<int(std::u16string_view)>& width);

class TDirectoryEdit : public TCustomPanel {
 public:
  explicit TDirectoryEdit(TComponent* owner);

  const std::u16string& Text() const override;
  void SetText(std::u16string_view text) override;
  void SetMaxLength(int characters) { edit_->SetMaxLength(characters); }
  TEdit* Edit() const { return edit_; }
  // What the field shows of the folder.
  const std::u16string& ShownText() const { return edit_->Text(); }
  TButton* BrowseButton() const { return button_; }
  // Shows the folder picker and takes its answer (what the browse button does).
  void Browse();

 protected:
  void Resize() override;

 private:
  void Layout();
  void ShowPath();
  std::u16string path_;
  TEdit* edit_;
  TButton* button_;
};

}  // namespace wt
