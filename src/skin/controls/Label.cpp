/*
 * Paints skinned labels. Before each paint, the text colour is taken from the skin and written
 * into the font; then an optional named section is painted behind the text, and a disabled label
 * draws its own dimmed text. in_font_update_ stops that colour write from coming back through
 * CM_FONTCHANGED as a bounds adjustment and invalidation. When the default manager's skin is
 * removed, labels that follow the skin colour are reset to clWindowText.
 */
#include "skin/controls/Label.h"

#include "framework/WinControl.h"
#include "platform/gdi/Gdi.h"
#include "skin/common/BackgroundInfo.h"
#include "skin/common/SectionInfo.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

namespace {

// The default manager when a skin is active on it.
TsSkinManager* ActiveManager() {
  // Returns nullptr while the manager is being destroyed, is inactive, or its skin globals are
  // inactive, so callers fall back to the font's own colour.
  TsSkinManager* m = DefaultManager();
  if (m == nullptr || m->ComponentState().Contains(csDestroying) || !m->Active() || !m->SkinGlobals().Active)
    return nullptr;
  return m;
}

// An index of -1, or any index outside the section table, gives nullptr.
const TsGeneralData* SectionAt(const TsSkinManager& m, int index) {
  const auto& table = m.Model().SkinSectionTable;
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

TsCustomLabel::TsCustomLabel(TComponent* owner) : TCustomLabel(owner) { SetTransparent(true); }

void TsCustomLabel::SetSkinSection(std::u16string_view section) {
  if (skin_section_ == section) return;
  skin_section_ = std::u16string(section);
  TCustomLabel::Invalidate();
}

TColor TsCustomLabel::LabelFontColor() const {
  TsSkinManager* m = ActiveManager();
  // The order is: the font's own colour when the label is being destroyed, there is no active
  // skin, or it does not follow the skin. Otherwise, FontColor[0] of the nearest parent section
  // that gives its own font, else the global font colour. A result equal to KeyColor also falls
  // back to the font's colour.
  if (ComponentState().Contains(csDestroying) || m == nullptr || !FollowsSkinColor())
    return const_cast<TsCustomLabel*>(this)->Font().Color();
  const int index = FindFontGivingParentSection(const_cast<TsCustomLabel*>(this), *m, -1);
  const TsGeneralData* section = SectionAt(*m, index);
  COLORREF color = section != nullptr ? static_cast<COLORREF>(section->FontColor[0]) : m->GlobalFontColor();
  return color == KeyColor ? const_cast<TsCustomLabel*>(this)->Font().Color() : static_cast<TColor>(color);
}

void TsCustomLabel::UpdateFontColor() {
  TColor color = LabelFontColor();
  // A named section that is found overrides the colour worked out above, even when the label does
  // not follow the skin colour.
  if (TsSkinManager* m = ActiveManager(); m != nullptr && !skin_section_.empty()) {
    if (const TsGeneralData* s = SectionAt(*m, m->GetSkinIndex(skin_section_))) color = static_cast<TColor>(s->FontColor[0]);
  }
  // An unchanged colour is not written, so no font-change notice is sent.
  if (Font().Color() == color) return;
  // The flag makes the CM_FONTCHANGED branch of WndProc ignore this write.
  in_font_update_ = true;
  Font().SetColor(color);
  in_font_update_ = false;
}

void TsCustomLabel::Paint() {
  // The colour is updated first, so both the disabled text and the base paint use it.
  UpdateFontColor();
  TsSkinManager* m = ActiveManager();
  if (m != nullptr && !skin_section_.empty()) {
    const int index = m->GetSkinIndex(skin_section_);
    // Only indices above 0 are painted.
    if (index > 0) {
      BackgroundInfo answer;
      answer.Area = RECT{0, 0, Width(), Height()};
      // The parent fills in its background details, and the offsets are then moved by the label's
      // position, so the section blends with what the parent paints at that spot.
      if (Parent() != nullptr) SendSkinCommand(Parent(), SkinCode::GetBackground, reinterpret_cast<LPARAM>(&answer));
      answer.OffsetX += Left();
      answer.OffsetY += Top();
      PaintSectionToDC(index, skin_section_, ToParentBackground(answer), m, Canvas().Handle(),
                       RECT{0, 0, Width(), Height()}, 0, 1);
    }
  }
  // A disabled label on an active skin draws its own text and skips the base paint.
  if (!Enabled() && m != nullptr) {
    PaintDisabledText();
    return;
  }
  TCustomLabel::Paint();
}

void TsCustomLabel::PaintDisabledText() {
  std::u16string text = Caption();
  if (text.empty()) return;
  UINT flags = DrawTextFlags();
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  COLORREF parent_color = GetSysColor(COLOR_BTNFACE);
  if (TWinControl* parent = Parent()) {
    auto answer = static_cast<COLORREF>(SendSkinCommand(parent, SkinCode::GetColor, KeyColor));
    // An answer of KeyColor or 0 is taken as no answer, and the parent's own Color is used
    // instead.
    parent_color = answer == KeyColor || answer == 0 ? ColorToRGB(parent->Color()) : answer;
  }
  // Per the header this is 40 % text. For example, black text on a white parent gives 153 in each
  // channel.
  const COLORREF color = WeighColors(ColorToRGB(Font().Color()), parent_color, 0.4);
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(&Font());
  HDC dc = canvas.Handle();
  // The background mode is saved and restored, so the canvas is not left transparent.
  const int mode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  RECT r{0, 0, Width(), Height()};
  DrawTextW(dc, text, &r, flags);
  SetBkMode(dc, mode);
}

void TsCustomLabel::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case CM_FONTCHANGED:
      // The label's own colour writes and changes during destruction are ignored. Other font
      // changes can resize the label, so its bounds are worked out again.
      if (in_font_update_ || ComponentState().Contains(csDestroying)) return;
      AdjustBounds();
      TCustomLabel::Invalidate();
      return;
    case CM_MOUSEENTER:
      // The base class handles the message before the event is raised.
      TCustomLabel::WndProc(msg);
      OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      TCustomLabel::WndProc(msg);
      OnMouseLeave(this);
      return;
    default:
      break;
  }
  // Removing the default manager's skin resets followers to clWindowText; the base class still
  // receives the message.
  if (msg.Msg == SkinCommand && SkinCommandCode(msg.WParam) == SkinCode::RemoveSkin &&
      reinterpret_cast<TsSkinManager*>(msg.LParam) == DefaultManager() && FollowsSkinColor()) {
    Font().SetColor(clWindowText);
  }
  TCustomLabel::WndProc(msg);
}

void TsLabel::SetUseSkinColor(bool on) {
  if (use_skin_color_ == on) return;
  use_skin_color_ = on;
  // The next Paint uses the new setting.
  TCustomLabel::Invalidate();
}

}  // namespace wt
