#pragma once
// User title buttons: buttons of the application's own in the caption, left of the system
// buttons, drawn on the skin's "TITLEBUTTON" image with a glyph, with a hint while hot and
// mouse events on press and release.

#include <memory>
#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Control.h"

namespace wt {

class TsSkinProvider;

class TsTitleButton : public TObject {
 public:
  TsTitleButton(TsSkinProvider& provider, int index) : provider_(provider), index_(index) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);  // repaints the frame
  bool UseSkinData() const { return use_skin_data_; }
  void SetUseSkinData(bool on);
  TBitmap& Glyph() { return glyph_; }
  std::u16string Hint;
  std::u16string Name;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  int Index() const { return index_; }

 private:
  TsSkinProvider& provider_;
  int index_;
  bool enabled_ = true;
  bool visible_ = true;
  bool use_skin_data_ = true;
  TBitmap glyph_;
};

class TsTitleButtons {
 public:
  explicit TsTitleButtons(TsSkinProvider& provider) : provider_(provider) {}
  // A new button at the end; the frame takes it at once.
  TsTitleButton* Add();
  int Count() const { return static_cast<int>(items_.size()); }
  TsTitleButton* Items(int index) const;  // nullptr out of range

 private:
  TsSkinProvider& provider_;
  std::vector<std::unique_ptr<TsTitleButton>> items_;
};

}  // namespace wt
