#pragma once
// TDirectoryEdit: the plain folder field of the main window until the skinned TsDirectoryEdit
// exists. A read-only edit with a browse button at its right end that opens the folder chooser;
// nothing is typed. Its Text is the folder.

#include <string>

#include "framework/ExtCtrls.h"
#include "framework/StdCtrls.h"

namespace wt {

class TDirectoryEdit : public TCustomPanel {
 public:
  explicit TDirectoryEdit(TComponent* owner);

  const std::u16string& Text() const override;
  void SetText(std::u16string_view text) override;
  void SetMaxLength(int characters) { edit_->SetMaxLength(characters); }
  TEdit* Edit() const { return edit_; }
  TButton* BrowseButton() const { return button_; }
  // Shows the folder chooser and takes its answer (what the browse button does).
  void Browse();

 protected:
  void Resize() override;

 private:
  void Layout();
  TEdit* edit_;
  TButton* button_;
};

}  // namespace wt
