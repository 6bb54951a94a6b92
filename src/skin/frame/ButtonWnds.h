#pragma once
// The adapters that paint buttons of the platform in the skin:
//   TacCheckBoxWnd  check boxes and radio buttons: the "CHECKBOX" section over what lies behind,
//                   the skin's check glyphs at the left (right with BS_LEFTTEXT), centred, and
//                   the caption at glyph width + 4 in the section's font colours; a disabled
//                   box faded 40 % into its background.
//   TacBtnWnd       push buttons: the "BUTTON" section in the normal, hot or pressed state,
//                   the caption centred in the section's font colours, the focus dots.
// Both track the pointer themselves (the hot look) and repaint on every state change; the
// button's own procedure keeps its keyboard and mouse behaviour.

#include "skin/frame/MainWnd.h"
#include "skin/paint/primitives/ParentBackground.h"

namespace wt {

class PixelBitmap;

class TacButtonBase : public TacMainWnd {
 public:
  using TacMainWnd::TacMainWnd;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  virtual void PaintImage(PixelBitmap& image, HDC dc, const ParentBackground& background) = 0;
  bool OwnerDrawn() const;
  void Redraw();

 private:
  void Paint(HDC target);
};

class TacCheckBoxWnd : public TacButtonBase {
 public:
  TacCheckBoxWnd(HWND window, std::u16string_view section, TsSkinManager* manager, TacAdapterData* data = nullptr);

 protected:
  void PaintImage(PixelBitmap& image, HDC dc, const ParentBackground& background) override;
};

class TacBtnWnd : public TacButtonBase {
 public:
  TacBtnWnd(HWND window, std::u16string_view section, TsSkinManager* manager, TacAdapterData* data = nullptr,
            TacAdapterKind kind = TacAdapterKind::BtnWnd);

 protected:
  void PaintImage(PixelBitmap& image, HDC dc, const ParentBackground& background) override;
};

// What lies behind a control: the parent's answer to the skin's background request (its image
// or colour), else the colour behind it (ParentFillColor).
ParentBackground BackgroundBehind(HWND control);
// The colour behind a control: a framework control's parent's colour, else the parent's
// answer to WM_CTLCOLORSTATIC.
COLORREF ParentFillColor(HWND control);

}  // namespace wt
