// A control's caption in its skin colours, and the small text utilities the controls share.

#include "skin/paint/SkinText.h"

#include <algorithm>

#include "framework/Canvas.h"
#include "framework/Control.h"
#include "framework/GraphicControl.h"
#include "framework/WinControl.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "skin/common/CommonData.h"
#include "skin/common/ControlKinds.h"
#include "skin/common/SectionInfo.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/SkinLookups.h"

namespace wt {
namespace {

// The one-pixel moves of the outline passes: left, top, right, bottom.
constexpr POINT kOutlineMoves[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

// Shifts all four edges, so the size stays: {0, 0, 10, 5} moved by (-1, 0) becomes {-1, 0, 9, 5}.
RECT Moved(RECT r, POINT d) { return RECT{r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y}; }

// Draws with the canvas's font in `color`; the context's state is put back afterwards.
class TextPen {
 public:
  // With a null handle nothing is saved or selected, and every member does nothing. The
  // destructor's RestoreDC also undoes the clipping from Clip and the colours set by Draw.
  explicit TextPen(TCanvas& canvas) : dc_(canvas.Handle()) {
    if (dc_ == nullptr) return;
    saved_ = SaveDC(dc_);
    SelectObject(dc_, canvas.Font().Handle());
    SetBkMode(dc_, TRANSPARENT);
  }
  ~TextPen() {
    if (dc_ != nullptr) RestoreDC(dc_, saved_);
  }
  TextPen(const TextPen&) = delete;
  TextPen& operator=(const TextPen&) = delete;

  HDC dc() const { return dc_; }
  // Clipping only narrows while the pen lives; the destructor restores the earlier region.
  void Clip(const RECT& r) const {
    if (dc_ != nullptr) IntersectClipRect(dc_, r.left, r.top, r.right, r.bottom);
  }
  // `r` is taken by value, so a format that makes DrawTextW change the rectangle leaves the
  // caller's rectangle untouched.
  void Draw(std::u16string_view text, COLORREF color, RECT r, UINT format) const {
    if (dc_ == nullptr) return;
    SetTextColor(dc_, color);
    DrawTextW(dc_, text, &r, format);
  }

 private:
  HDC dc_ = nullptr;
  int saved_ = 0;
};


// The outline passes and the text of one state, each colour passed through `recolor`.
template <class Recolor>
void DrawOutlinedText(const TextPen& pen, std::u16string_view text, const FontColors& colors, RECT r, UINT format,
                      UINT text_format, Recolor recolor) {
  // colors[0] is the text colour and colors[1..4] the outlines for left, top, right and bottom; -1
  // skips a side. The text comes last so it lies over the outlines, and only the text uses
  // `text_format`.
  for (int side = 0; side < 4; ++side) {
    if (colors[side + 1] == -1) continue;
    pen.Draw(text, recolor(static_cast<COLORREF>(colors[side + 1])), Moved(r, kOutlineMoves[side]), format);
  }
  pen.Draw(text, recolor(static_cast<COLORREF>(colors[0])), r, text_format);
}

// The section whose colours a control's caption takes: its own, or for windowless controls and
// check boxes, radio buttons and group boxes that follow their parent's font over a transparent
// state, the nearest skinned parent that gives its own font.
int CaptionSection(TsCommonData& data, int h) {
  int own = data.SectionIndex;
  TControl* owner = data.OwnerControl();
  const TsGeneralData* section = data.Section();
  // Without an owner, a section or a parent there is nothing to follow, so the control keeps its
  // own section.
  if (owner == nullptr || section == nullptr || owner->Parent() == nullptr) return own;
  // Any owner that is not a TWinControl counts as windowless.
  bool windowless = dynamic_cast<TWinControl*>(owner) == nullptr;
  bool follows = windowless || data.ControlKind == kKindCheckBox || data.ControlKind == kKindRadioButton ||
                 data.ControlKind == kKindGroupBox;
  // Following also needs the owner to take its parent's font and state `h` to be partly
  // transparent. An opaque state keeps the control's own colours.
  if (!follows || !owner->ParentFont() || section->Props[h].Transparency <= 0) return own;
  return FindFontGivingParentSection(owner, *data.EffectiveManager(), own);
}

}  // namespace

void WriteTextInSkin(TCanvas& canvas, std::u16string_view text, bool enabled, bool hot, TsCommonData& data, UINT format,
                     RECT r) {
  if (text.empty()) return;
  // The underline is set on the canvas's font before TextPen selects that font, so this caption is
  // drawn underlined.
  if (hot && data.SkinSection() == u"WEBBUTTON") {
    TFontStyles style = canvas.Font().Style();
    style.Include(fsUnderline);
    canvas.Font().SetStyle(style);
  }
  TextPen pen(canvas);
  pen.Clip(r);
  auto recolor = [&data](COLORREF c) { return RecolorForControl(data, c); };
  // Skin colours are used only for a skinned control without a custom font. Otherwise the canvas
  // font colour is used, or the system's embossed look when disabled.
  if (data.IsSkinned() && !data.CustomFont()) {
    // Index into Props: 0 is the normal state, 1 the hot state.
    const int h = hot ? 1 : 0;
    TsSkinManager* manager = data.EffectiveManager();
    const TsGeneralData* section = SectionAt(manager, CaptionSection(data, h));
    // A section that cannot be found gives the plain canvas font colour, with no recolouring.
    if (section == nullptr) {
      pen.Draw(text, ColorToRGB(canvas.Font().Color()), r, format);
      return;
    }
    const TsGenState& values = section->Props[h];
    // The glow needs a cache bitmap that has pixels and a positive GlowSize. The buffer is new on
    // each call, so PaintTextGlow always builds it afresh.
    if (data.CacheBitmap && !data.CacheBitmap->Pixels().Empty() && values.GlowSize > 0) {
      GrayBuffer glow;
      PaintTextGlow(data.CacheBitmap->Pixels(), canvas.Font(), text, r, glow,
                    recolor(static_cast<COLORREF>(values.GlowColor)), values.GlowSize, kGlowAllSides, format);
    }
    if (!enabled) {
      // Disabled text mixes the normal state's text colour with the manager's global colour at 0.4
      // and has no outlines, whether or not the control is hot.
      COLORREF c = WeighColors(static_cast<COLORREF>(section->Props[0].FontColor[0]), manager->GlobalColor(), 0.4);
      pen.Draw(text, recolor(c), r, format);
      return;
    }
    // Outlines keep `format`; only the main text adds DT_NOCLIP.
    DrawOutlinedText(pen, text, values.FontColor, r, format, format | DT_NOCLIP, recolor);
    return;
  }
  if (enabled) {
    pen.Draw(text, ColorToRGB(canvas.Font().Color()), r, format);
  } else {
    // A highlight copy one pixel down-right first, then the shadow colour in place over it, giving
    // the embossed disabled look.
    pen.Draw(text, GetSysColor(COLOR_BTNHIGHLIGHT), Moved(r, POINT{1, 1}), format);
    pen.Draw(text, GetSysColor(COLOR_BTNSHADOW), r, format);
  }
}

void WriteSectionText(TCanvas& canvas, std::u16string_view text, bool enabled, TsSkinManager* manager, bool hot,
                      int section_index, UINT format, RECT r) {
  // A null manager means the default one.
  if (manager == nullptr) manager = DefaultManager();
  const TsGeneralData* section = SectionAt(manager, section_index);
  if (text.empty() || section == nullptr) return;
  TextPen pen(canvas);
  if (enabled) {
    DrawOutlinedText(pen, text, section->Props[hot ? 1 : 0].FontColor, r, format, format, [](COLORREF c) { return c; });
  } else {
    // Here disabled text mixes with the section's own Color, not a manager colour, and nothing is
    // recoloured.
    COLORREF c = WeighColors(static_cast<COLORREF>(section->Props[0].FontColor[0]), static_cast<COLORREF>(section->Color), 0.4);
    pen.Draw(text, c, r, format);
  }
}

// Drops one character at a time from the end and tries the rest with "..." appended. For "Hello",
// in a width that fits "Hel..." but not "Hell...", the second try returns. Each try measures the
// whole candidate.
std::u16string CutTextToWidth(TCanvas& canvas, std::u16string_view text, int width) {
  if (width <= 0) return {};
  if (canvas.TextWidth(text) <= width) return std::u16string(text);
  std::u16string cut(text);
  while (!cut.empty()) {
    cut.pop_back();
    // A surrogate pair goes as a whole.
    if (!cut.empty() && cut.back() >= 0xD800 && cut.back() <= 0xDBFF) cut.pop_back();
    if (cut.empty()) break;
    std::u16string candidate = cut + u"...";
    if (canvas.TextWidth(candidate) <= width) return candidate;
  }
  return {};
}

int DrawTextUnicode(HDC dc, std::u16string_view text, RECT& r, UINT format) { return DrawTextW(dc, text, &r, format); }

SIZE TextSize(const TFont& font, std::u16string_view text) {
  SIZE size{0, 0};
  // A memory context compatible with the screen, made and deleted on every call. The old object is
  // selected back before deletion.
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return size;
  HGDIOBJ old = SelectObject(dc, font.Handle());
  if (!GetTextExtentPoint32W(dc, text, &size)) size = SIZE{0, 0};
  SelectObject(dc, old);
  DeleteDC(dc);
  return size;
}

// Shrinking right and bottom makes the frame inclusive: {0, 0, 10, 10} gives edges at 0 and 9.
// With width 9, i runs 0..3, putting colour_b at x 0, 3, 6, 9 and colour_a at x -1, 2, 5, 8. The
// same is done on the left and right sides.
void DrawFocusDots(TCanvas& canvas, RECT r, COLORREF colour_a, COLORREF colour_b) {
  --r.right;
  --r.bottom;
  const int width = r.right - r.left, height = r.bottom - r.top;
  auto a = static_cast<TColor>(colour_a), b = static_cast<TColor>(colour_b);
  for (int i = 0; i <= width / 3; ++i) {
    int x = r.left + 3 * i;
    canvas.SetPixel(x, r.top, b);
    canvas.SetPixel(x, r.bottom, b);
    canvas.SetPixel(x - 1, r.top, a);
    canvas.SetPixel(x - 1, r.bottom, a);
  }
  for (int j = 0; j <= height / 3; ++j) {
    int y = r.top + 3 * j;
    canvas.SetPixel(r.left, y, b);
    canvas.SetPixel(r.right, y, b);
    canvas.SetPixel(r.left, y - 1, a);
    canvas.SetPixel(r.right, y - 1, a);
  }
}

}  // namespace wt
