#pragma once
// TsCustomLabel and TsLabel: windowless text labels that take their text colour from the skin
// (the nearest skinned parent whose section gives its own font, else the skin's global text
// colour) and can paint a skin section behind themselves. A disabled label on a skin draws its
// text in a mix of its colour and its parent's (40 % text). TsLabel lets UseSkinColor switch
// the skin colour off; TsCustomLabel always follows it.

#include <string>

#include "framework/StdCtrls.h"

namespace wt {

class TsCustomLabel : public TCustomLabel {
 public:
  explicit TsCustomLabel(TComponent* owner);

  // A section painted behind the label; empty: none.
  const std::u16string& SkinSection() const { return skin_section_; }
  void SetSkinSection(std::u16string_view section);
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // The colour the label's text takes now (the skin's, or the font's own).
  TColor LabelFontColor() const;

 protected:
  virtual bool FollowsSkinColor() const { return true; }
  void Paint() override;
  void WndProc(TMessage& msg) override;

 private:
  void UpdateFontColor();
  void PaintDisabledText();

  std::u16string skin_section_;
  bool in_font_update_ = false;
};

class TsLabel : public TsCustomLabel {
 public:
  using TsCustomLabel::TsCustomLabel;

  bool UseSkinColor() const { return use_skin_color_; }
  void SetUseSkinColor(bool on);

 protected:
  bool FollowsSkinColor() const override { return use_skin_color_; }

 private:
  bool use_skin_color_ = true;
};

}  // namespace wt
