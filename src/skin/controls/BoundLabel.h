#pragma once
// TsBoundLabel: the property object by which a control (an edit) shows a caption label
// (TsEditLabel) bound to one of its sides. Turning it Active creates the label beside the
// control and keeps it placed there:
//
//            sclTopLeft     sclTopCenter    sclTopRight        (label above, Indent apart)
//             +----------+  +----------+  +----------+
//   sclLeft   |          control K          |
//   [label] 4 +-----------------------------+                 (right-aligned, centred on K, -1)
//
// MaxWidth, when not 0, fixes the label's width and wraps its text.

#include <memory>
#include <string>

#include "framework/Graphic.h"
#include "skin/controls/Label.h"

namespace wt {

class TWinControl;
class TsBoundLabel;

enum TsCaptionLayout : std::uint8_t { sclLeft, sclTopLeft, sclTopCenter, sclTopRight };

class TsEditLabel : public TsLabel {
 public:
  TsEditLabel(TComponent* owner, TsBoundLabel& bound);
  ~TsEditLabel() override;
  TsBoundLabel* BoundLabel() const { return bound_; }

 private:
  friend class TsBoundLabel;
  TsBoundLabel* bound_;
};

// Places label L beside control K by `layout` (see above); L's parent becomes K's parent.
void PlaceBoundLabel(TsLabel& label, TWinControl& control, TsCaptionLayout layout, int indent, int max_width);

class TsBoundLabel {
 public:
  explicit TsBoundLabel(TWinControl& control);
  ~TsBoundLabel();
  TsBoundLabel(const TsBoundLabel&) = delete;
  TsBoundLabel& operator=(const TsBoundLabel&) = delete;

  bool Active() const { return label_ != nullptr; }
  void SetActive(bool on);
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string_view caption);
  int Indent() const { return indent_; }
  void SetIndent(int indent);
  TsCaptionLayout Layout() const { return layout_; }
  void SetLayout(TsCaptionLayout layout);
  int MaxWidth() const { return max_width_; }
  void SetMaxWidth(int width);
  bool UseSkinColor() const;
  void SetUseSkinColor(bool on);
  // The label's font (the stored one while no label exists); call FontChanged after changing it.
  TFont& Font();
  void FontChanged();

  TsEditLabel* Label() const { return label_; }
  // Places the label again (the control moved, resized, or changed visibility or state).
  void Place();
  // Follows the control: shown or hidden with it, enabled with it (or kept enabled when
  // `stay_enabled`), its reading direction, placed beside it again.
  void FollowControl(bool stay_enabled);

 private:
  friend class TsEditLabel;
  void LabelGone() { label_ = nullptr; }
  void AlignText();

  TWinControl& control_;
  TsEditLabel* label_ = nullptr;
  std::u16string caption_;
  int indent_ = 0;
  TsCaptionLayout layout_ = sclLeft;
  int max_width_ = 0;
  bool use_skin_color_ = true;
  TFont font_;
};

}  // namespace wt
