#pragma once
// TacDialogWnd: the frame adapter of a foreign dialog ("#32770" window) that the watch dresses.
// It frames the dialog with the skin's frame (TacDialogFrame: caption, close button, shadow),
// paints the dialog's client area with the "DIALOG" section, answers the colour requests of
// the dialog's own controls with the skin's colours, takes the caption icon from the dialog
// (or the platform's application icon), and passes a new skin on to the dialog's children.

#include <memory>

#include "skin/frame/MainWnd.h"

namespace wt {

class TacDialogFrame;
class TsSkinProvider;

class TacDialogWnd : public TacMainWnd {
 public:
  TacDialogWnd(HWND dialog, TsSkinManager* manager);
  ~TacDialogWnd() override;

  // Reads the caption section and the frame settings again; called once the dialog is ready.
  void InitFrame();
  // True once the dialog's window was destroyed.
  bool Destroyed() const { return destroyed_; }
  // The icon shown in the caption, at the small-icon size.
  HICON CaptionIcon() const { return caption_icon_; }
  // The provider that frames the dialog (nullptr before InitFrame and without a skin).
  TsSkinProvider* FrameProvider() const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  void SkinChanged() override;

 private:
  // What the frame passes on: the dialog's client look, then the adapter family's handling.
  LRESULT OwnProc(UINT msg, WPARAM wp, LPARAM lp);
  COLORREF SectionColor(std::u16string_view section, bool font) const;
  HBRUSH Brush(COLORREF color);

  bool destroyed_ = false;
  int caption_index_ = -1;
  HICON caption_icon_ = nullptr;
  HBRUSH brush_ = nullptr;
  COLORREF brush_color_ = 0;
  std::unique_ptr<TacDialogFrame> frame_;
};

}  // namespace wt
