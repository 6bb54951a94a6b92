/*
 * Keeps a caption label attached to a control: TsBoundLabel holds the settings and creates or
 * frees the TsEditLabel, and PlaceBoundLabel computes the label's position from the control's
 * bounds. Label and binder point at each other, and whichever goes first clears the other's
 * pointer so neither calls into a dead object. Setters store their value and place the label again
 * when one exists.
 */
#include "skin/controls/BoundLabel.h"

#include <algorithm>

#include "framework/WinControl.h"

namespace wt {

TsEditLabel::TsEditLabel(TComponent* owner, TsBoundLabel& bound) : TsLabel(owner), bound_(&bound) {}

TsEditLabel::~TsEditLabel() {
  // bound_ is null when TsBoundLabel freed the label itself, so LabelGone runs only when the label
  // is destroyed from elsewhere.
  if (bound_) bound_->LabelGone();  // destroying the label turns Active off
}

void PlaceBoundLabel(TsLabel& label, TWinControl& control, TsCaptionLayout layout, int indent, int max_width) {
  if (!label.Visible()) return;
  // AutoSize is set first so Width and Height below measure the caption.
  label.SetAutoSize(true);
  label.SetParent(control.Parent());
  const RECT k = control.BoundsRect();
  const int kw = k.right - k.left, kh = k.bottom - k.top;
  const int lw = label.Width(), lh = label.Height();
  int left = 0, top = 0;
  switch (layout) {
    case sclLeft:
      // For a control at left 100, top 50, height 21 and a 40 by 13 label with indent 0: left 56,
      // top 53.
      left = k.left - lw - 4 - indent;
      top = k.top + (kh - lh) / 2 - 1;
      break;
    case sclTopLeft:
      left = k.left;
      top = k.top - lh - indent;
      break;
    case sclTopCenter:
      left = k.left + (kw - lw) / 2;
      top = k.top - lh - indent;
      break;
    case sclTopRight:
      left = k.left + kw - lw;
      top = k.top - lh - indent;
      break;
  }
  label.SetBounds(left, top, lw, lh);
  // With a MaxWidth the left and top stay as computed from the autosized label; only the width
  // changes, and the height becomes at least the control's.
  if (max_width != 0) {
    label.SetAutoSize(false);
    label.SetWidth(max_width);
    label.SetWordWrap(true);
    label.SetHeight(std::max(kh, lh));
  }
}

TsBoundLabel::TsBoundLabel(TWinControl& control) : control_(control) {}

TsBoundLabel::~TsBoundLabel() { SetActive(false); }

void TsBoundLabel::AlignText() {
  if (!label_) return;
  label_->SetAlignment(layout_ == sclLeft || layout_ == sclTopRight ? taRightJustify
                       : layout_ == sclTopCenter                   ? taCenter
                                                                   : taLeftJustify);
}

void TsBoundLabel::SetActive(bool on) {
  if (on == Active()) return;
  if (!on) {
    TsEditLabel* label = label_;
    label_ = nullptr;
    // Cleared before Free so the label's destructor does not call LabelGone on this object.
    label->bound_ = nullptr;
    label->Free();
    return;
  }
  // Created with the control as owner, hidden, and shown only after font, caption and alignment
  // are set, if the control is visible.
  label_ = new TsEditLabel(&control_, *this);
  label_->Hide();
  label_->SetParent(control_.Parent());
  label_->SetFocusControl(&control_);
  AlignText();
  label_->Font().Assign(&font_);
  label_->SetUseSkinColor(use_skin_color_);
  if (!control_.Name().empty()) label_->SetName(control_.Name() + u"Label");
  // An empty caption takes the control's name and keeps it even after the label is freed.
  if (caption_.empty()) caption_ = control_.Name();
  label_->SetCaption(caption_);
  if (control_.Visible()) label_->Show();
  label_->SetEnabled(control_.Enabled());
  Place();
}

void TsBoundLabel::Place() {
  if (label_) PlaceBoundLabel(*label_, control_, layout_, indent_, max_width_);
}

void TsBoundLabel::FollowControl(bool stay_enabled) {
  if (!label_) return;
  label_->SetVisible(control_.Visible());
  label_->SetEnabled(control_.Enabled() || stay_enabled);
  label_->SetBiDiMode(control_.BiDiMode());
  Place();
}

void TsBoundLabel::SetCaption(std::u16string_view caption) {
  if (caption_ == caption) return;
  caption_ = std::u16string(caption);
  if (label_) {
    label_->SetCaption(caption_);
    Place();
  }
}

void TsBoundLabel::SetIndent(int indent) {
  indent_ = indent;
  Place();
}

void TsBoundLabel::SetLayout(TsCaptionLayout layout) {
  layout_ = layout;
  AlignText();
  Place();
}

void TsBoundLabel::SetMaxWidth(int width) {
  max_width_ = width;
  Place();
}

bool TsBoundLabel::UseSkinColor() const { return label_ ? label_->UseSkinColor() : use_skin_color_; }

void TsBoundLabel::SetUseSkinColor(bool on) {
  use_skin_color_ = on;
  if (label_) label_->SetUseSkinColor(on);
}

TFont& TsBoundLabel::Font() { return label_ ? label_->Font() : font_; }

void TsBoundLabel::FontChanged() {
  if (!label_) return;
  label_->SetParent(control_.Parent());
  Place();
}

}  // namespace wt
