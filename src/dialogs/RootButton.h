#pragma once
// TacRootButton: a flat button of the folder picker's root strip: the root's shell icon above
// its name, 70 pixels high. In a skin it is drawn from the "TOOLBUTTON" section: flat at rest
// (the strip shows through), the section's hot and pressed faces under the mouse, the caption in
// the section's text colours. A click makes its root the tree's root.

#include <memory>
#include <string>

#include "framework/GraphicControl.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/common/CommonData.h"

namespace wt {

class TsShellTreeView;

class TacRootButton : public TGraphicControl {
 public:
  // `root` is a root name ("rfDesktop", "rfMyComputer", "rfPersonal", "rfNetwork").
  TacRootButton(TComponent* owner, TsShellTreeView* tree, std::u16string root);
  ~TacRootButton() override;

  const std::u16string& RootName() const { return root_; }
  TsCtrlSkinData& SkinData() { return *skin_data_; }
  // 2 pressed (held down with the mouse above it), 1 hot (the mouse above it), else 0.
  int ButtonState() const;

 protected:
  void Paint() override;
  void WndProc(TMessage& msg) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Click() override;

 private:
  void PaintSkinned();
  void PaintPlain();
  void DrawContent(TCanvas& canvas, COLORREF text);

  TsShellTreeView* tree_;
  std::u16string root_;
  HICON icon_ = nullptr;
  std::unique_ptr<TsCtrlSkinData> skin_data_;
  bool pressed_ = false;
};

}  // namespace wt
