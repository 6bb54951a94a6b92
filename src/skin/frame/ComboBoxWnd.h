#pragma once
// TacComboBoxWnd: a combo box in the skin. Its face is drawn from the COMBOBOX section (hot
// while the pointer is over it, it has the focus or its list is down), the drop button from
// COMBOBTN with the COMBOBOX glyph (the arrow), and the chosen item in the section's font
// colour; an owner-drawn combo box keeps its own face. Its list ("ComboLBox") is dressed on its
// own, with skinned scroll bars.
//
//   +----------------------------------+-----+
//   | chosen item                      |  v  |  <- COMBOBTN, kDropButtonWidth wide
//   +----------------------------------+-----+

#include "skin/frame/EditWnd.h"

namespace wt {

class TacComboBoxWnd : public TacEditWnd {
 public:
  TacComboBoxWnd(HWND window, std::u16string_view section, TsSkinManager* manager, TacAdapterData* data = nullptr,
                 TacAdapterKind kind = TacAdapterKind::ComboBoxWnd);

  // The width of the drop button at the face's right edge (the platform's arrow part).
  static constexpr int kDropButtonWidth = 17;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  bool OwnFace() const;
  void PaintFace(HDC target);
};

}  // namespace wt
