#pragma once
// TsEdit: the platform's one-line edit (typing, caret, selection, clipboard) with its frame
// drawn from the skin section, by default "EDIT", in the hot look while focused or under the
// mouse; a disabled edit shows its cached image whole, text included, with the disabled look.
// Colours come from the section unless SkinData's CustomColor or CustomFont is set.

#include <memory>

#include "framework/StdCtrls.h"
#include "skin/common/CommonData.h"
#include "skin/controls/BoundLabel.h"
#include "skin/controls/EditImage.h"
#include "skin/paint/primitives/DisabledLook.h"

namespace wt {

class TsEdit : public TEdit {
 public:
  explicit TsEdit(TComponent* owner);
  ~TsEdit() override;

  TsCtrlSkinData& SkinData() { return *skin_data_; }
  // A caption label beside the edit that follows it (moved, shown, enabled with it).
  TsBoundLabel& BoundLabel() { return *bound_label_; }
  TsDisabledKind DisabledKind() const { return disabled_kind_; }
  void SetDisabledKind(TsDisabledKind kind);

  // Builds the cached image (also what painting does when it is out of date).
  void PrepareEditCache();
  // The width of the frame strips copied from the image: 2 with the sunken border.
  int FrameWidth() const { return 2; }

 protected:
  void WndProc(TMessage& msg) override;
  void CreateHandleDone() override;
  void BoundsChanged() override;

 private:
  void EditWndProc(TMessage& msg);
  // Prints the control into a context: the whole image, then the platform's text area inside
  // the frame (a disabled edit: the image alone, as it shows).
  void PrintSkinned(HDC dc);
  bool Skinned() const;
  bool Active() const;
  void Repaint();

  std::unique_ptr<TsCtrlSkinData> skin_data_;
  std::unique_ptr<TsBoundLabel> bound_label_;
  TsDisabledKind disabled_kind_ = dkBlended;
  EditColors colors_;
};

}  // namespace wt
