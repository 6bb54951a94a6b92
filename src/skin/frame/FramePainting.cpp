// The frame image of a skinned form: frame section, caption bar, icon, caption text, shadow band
// and title buttons, painted in that order into one image.

#include <algorithm>

#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Text.h"
#include "platform/user/SystemIcons.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/BorderForm.h"
#include "skin/frame/BorderGeometry.h"
#include "skin/frame/FrameArt.h"
#include "skin/frame/ShadowTemplates.h"
#include "skin/frame/SkinProvider.h"
#include "skin/frame/SystemMenu.h"

namespace wt {

namespace {

const TsMaskData* BorderMask(const SkinModel& model, int section) {
  if (section < 0 || static_cast<size_t>(section) >= model.SkinSectionTable.size()) return nullptr;
  const int index = model.SkinSectionTable[static_cast<size_t>(section)].BorderMaskIndex;
  if (index < 0 || static_cast<size_t>(index) >= model.SkinMaskTable.size()) return nullptr;
  return &model.SkinMaskTable[static_cast<size_t>(index)];
}

Margins MarginsOf(const TsMaskData& item) {
  return Margins{item.EffectiveMarginLeft(), item.EffectiveMarginTop(), item.EffectiveMarginRight(),
                 item.EffectiveMarginBottom()};
}

int StateIndex(const TsGeneralData& section, int look) { return std::min(look, std::max(0, section.States - 1)); }

COLORREF SectionColor(const TsGeneralData& section, int state) {
  return static_cast<COLORREF>(state > 0 ? section.HotColor : section.Color);
}

std::uint32_t OpaquePixel(COLORREF c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

void FillArea(PixelBitmap& b, RECT r, std::uint32_t pixel) {
  RECT bounds{0, 0, b.Width(), b.Height()};
  if (!IntersectRect(&r, &r, &bounds)) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(b.Row32(y) + r.left, b.Row32(y) + r.right, pixel);
}

// A section over a rectangle: its colour (unless fully transparent), then its border mask in
// nine-slice cells, the centre too when the section shows its mask whole.
void PaintSection(PixelBitmap& image, const SkinModel& model, int section, RECT r, int look, bool centre) {
  if (section < 0 || static_cast<size_t>(section) >= model.SkinSectionTable.size()) return;
  const TsGeneralData& s = model.SkinSectionTable[static_cast<size_t>(section)];
  const int state = StateIndex(s, look);
  const int transparency = state > 0 ? s.HotTransparency : s.Transparency;
  if (transparency < 100) FillArea(image, r, OpaquePixel(SectionColor(s, state)));
  if (const TsMaskData* mask = BorderMask(model, section)) {
    const PixelBitmap* from = nullptr;
    RECT src{};
    if (ItemFrame(model, *mask, state, &from, &src))
      DrawNineSlice(image, r, *from, src, MarginsOf(*mask), SliceCopy::Keyed, centre);
  }
}

}  // namespace

void TsSkinProvider::PaintButton(PixelBitmap& image, const CaptionButtonState& b, int state) {
  const TsSkinManager* manager = Manager();
  if (!manager || b.ImageIndex < 0 || !b.Shown) return;
  const SkinModel& model = manager->Model();
  const TsMaskData& item = model.SkinMaskTable[static_cast<size_t>(b.ImageIndex)];
  const PixelBitmap* from = nullptr;
  RECT src{};
  const int shown = std::clamp(state, 0, b.Frames - 1);
  if (!ItemFrame(model, item, shown, &from, &src)) return;
  const bool enabled = b.HitCode != HTMAXBUTTON && b.HitCode != HTMINBUTTON
                           ? true
                           : (system_menu_ && (b.HitCode == HTMAXBUTTON ? system_menu_->EnabledMax() || system_menu_->EnabledRestore()
                                                                         : system_menu_->EnabledMin()));
  // Normal buttons of an inactive form (and disabled ones) show at half strength.
  const bool dim = state == 0 && (active_look_ == 0 || !enabled);
  DrawImagePart(image, b.Bounds.left, b.Bounds.top, *from, src, SliceCopy::Keyed, dim ? 128 : 255);
}

void TsSkinProvider::PaintButtons(PixelBitmap& image) {
  TitleButtonPlace place;
  place.Metrics = Metrics();
  place.Skin = SkinValues();
  place.BorderStyle = form_->BorderStyle();
  place.Extended = Extended();
  place.Maximized = form_->HandleAllocated() && IsZoomed(form_->Handle());
  place.StateMaximized = form_->WindowState() == wsMaximized;
  place.Composition = GetWindowHost().CompositionEnabled();
  place.BorderTopOffset = border_ ? border_->TopOffset() : 0;
  PlaceTitleButtons(buttons_, place);
  // The animation windows show the hot and pressed looks; the image keeps the normal one.
  for (const CaptionButtonState& b : buttons_.Button) PaintButton(image, b, Extended() ? 0 : b.State);
}

void TsSkinProvider::PaintCaption(PixelBitmap& image, const FrameMetrics& m, int look) {
  const TsSkinManager* manager = Manager();
  const SkinModel& model = manager->Model();
  if (m.CaptionHeightExt <= 0 || !DrawNonClientArea) return;
  PaintSection(image, model, title_section_, m.TitleRect, look, true);

  // The icon, shown for single and sizeable forms with a system menu.
  const bool showIcon = ShowAppIcon && sys_menu_removed_ &&
                        (form_->BorderStyle() == bsSingle || form_->BorderStyle() == bsSizeable);
  const int size = IconSizeRule(m.CaptionHeightExt);
  HDC dc = frame_image_.Canvas().Handle();
  if (showIcon) {
    RECT icon = CaptionIconRect(m, SkinValues(), WindowFacts(), Extended(), size, size);
    HICON handle = form_->Icon().Handle();
    if (!handle && form_->HandleAllocated())
      handle = reinterpret_cast<HICON>(GetClassLongPtrW(form_->Handle(), size > 16 ? GCLP_HICON : GCLP_HICONSM));
    if (!handle) handle = LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APPLICATION));
    // Icon drawing leaves alpha alone: changed pixels become opaque, the rest keep their value.
    PixelBitmap saved(RectWidth(icon), RectHeight(icon));
    DrawImagePart(saved, 0, 0, image, icon, SliceCopy::Alpha);
    DrawIconEx(dc, icon.left, icon.top, handle, size, size, 0, nullptr, DI_NORMAL);
    for (int y = icon.top; y < icon.bottom; ++y) {
      for (int x = icon.left; x < icon.right; ++x) {
        if (!image.Contains(x, y)) continue;
        std::uint32_t& p = image.Row32(y)[x];
        const std::uint32_t before = saved.Row32(y - icon.top)[x - icon.left];
        p = (p & 0x00FFFFFF) == (before & 0x00FFFFFF) ? before : p | 0xFF000000;
      }
    }
  }

  // The caption text.
  const std::u16string caption = form_->Caption();
  RECT area = CaptionTextArea(m, SkinValues(), WindowFacts(), Extended(), showIcon ? size : 0, false, ButtonsWidth());
  if (area.right <= area.left || caption.empty()) return;
  NONCLIENTMETRICSW ncm;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  HFONT font = CreateFontIndirectW(&ncm.lfCaptionFont);
  HGDIOBJ old = SelectObject(dc, font);
  RECT measure{0, 0, 0, 0};
  DrawTextW(dc, caption, &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  CaptionAlign align = CaptionAlignment;
  RECT text = AlignCaptionText(area, RectWidth(measure), RectHeight(measure), 0, align);
  int color = 0;
  if (title_section_ >= 0) {
    const TsGeneralData& s = model.SkinSectionTable[static_cast<size_t>(title_section_)];
    color = StateIndex(s, look) > 0 ? s.HotFontColor[0] : s.FontColor[0];
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, static_cast<COLORREF>(color));
  DrawTextW(dc, caption, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
  DeleteObject(font);
}

void TsSkinProvider::PaintFrameImage() {
  TsSkinManager* manager = Manager();
  if (!manager || !manager->Active() || frame_section_ < 0) return;
  const SkinModel& model = manager->Model();
  const FrameMetrics m = Metrics();
  if (m.Width <= 0 || m.Height <= 0) return;
  const int look = active_look_;
  if (frame_image_.Width() != m.Width || frame_image_.Height() != m.Height) frame_image_.SetSize(m.Width, m.Height);
  PixelBitmap& image = frame_image_.Pixels();
  image.Fill(0);  // outside the frame: transparent until the shadow is drawn

  PaintSection(image, model, frame_section_, m.FrameRect, look, false);
  FillArea(image, RECT{m.ClientOffsetX, m.ClientOffsetY, m.FrameRect.right - m.FrameBorderXExt,
                       m.FrameRect.bottom - m.FrameBorderXExt},
           OpaquePixel(SectionColor(model.SkinSectionTable[static_cast<size_t>(frame_section_)],
                                    StateIndex(model.SkinSectionTable[static_cast<size_t>(frame_section_)], look))));
  PaintCaption(image, m, look);

  // The shadow band around the frame, and the frame's keyed corners showing the shadow.
  const ShadowTemplates& shadow = CurrentShadowTemplates();
  if (Extended()) {
    const PixelBitmap& s = look ? shadow.Active : shadow.Inactive;
    if (!s.Empty()) {
      const int off = SkinValues().FormOffset;
      Margins cells{m.Shadow.left + off, m.Shadow.top + off, m.Shadow.right + off, m.Shadow.bottom + off};
      const RECT frame = m.FrameRect;
      DrawNineSlice(image, RECT{0, 0, m.Width, m.Height}, s, RECT{0, 0, s.Width(), s.Height()}, cells,
                    SliceCopy::Alpha, true, &frame);
      // Corner pixels the masks left transparent take the shadow below them.
      PixelBitmap band(m.Width, m.Height);
      DrawNineSlice(band, RECT{0, 0, m.Width, m.Height}, s, RECT{0, 0, s.Width(), s.Height()}, cells,
                    SliceCopy::Alpha, true);
      for (int y = frame.top; y < frame.bottom; ++y) {
        std::uint32_t* row = image.Row32(y);
        for (int x = frame.left; x < frame.right; ++x)
          if ((row[x] >> 24) == 0) row[x] = band.Row32(y)[x];
      }
    }
  }
  if (m.CaptionHeightExt > 0 && DrawNonClientArea) PaintButtons(image);
  changed_ = false;
}

}  // namespace wt
