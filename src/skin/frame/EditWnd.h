#pragma once
// TacEditWnd: edits, list boxes and the lists of combo boxes in the skin. The control keeps
// painting its own text and items; the adapter gives it the section's colours (the answer to
// its colour request) and paints its border ring from the section ("EDIT", "COMBOBOX"),
// in the hot state while it has the focus or the pointer.

#include "skin/frame/MainWnd.h"

namespace wt {

class TacEditWnd : public TacMainWnd {
 public:
  TacEditWnd(HWND window, std::u16string_view section, TsSkinManager* manager, TacAdapterData* data = nullptr,
             TacAdapterKind kind = TacAdapterKind::EditWnd);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void PaintBorder();
};

// TacTreeViewWnd: a tree view in the skin. A tree that paints in the platform's colours takes
// the section's background and font colours (and gets the platform's back when the adapter
// goes); a tree whose owner chose colours keeps them.
class TacTreeViewWnd : public TacEditWnd {
 public:
  TacTreeViewWnd(HWND window, std::u16string_view section, TsSkinManager* manager, TacAdapterData* data = nullptr);
  ~TacTreeViewWnd() override;

 protected:
  void SkinChanged() override;

 private:
  void TakeColors();
  bool colored_ = false;  // the colours are the adapter's
};

}  // namespace wt
