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
#include "skin/frame/FrameCorners.h"
#include "skin/paint/ImageItems.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/SkinText.h"
#include "skin/paint/primitives/PixelColor.h"
#include "framework/GraphicsObject.h"
#include "skin/frame/ShadowTemplates.h"
#include "skin/frame/SkinProvider.h"
#include "skin/frame/SystemMenu.h"

namespace wt {

namespace {

int StateIndex(const TsGeneralData& section, int look) { return std::min(look, std::max(0, section.States - 1)); }

const TsGeneralData* SectionAt(const SkinModel& model, int index) {
  if (index < 0 || static_cast<size_t>(index) >= model.SkinSectionTable.size()) return nullptr;
  return &model.SkinSectionTable[static_cast<size_t>(index)];
}

// A section over a rectangle of the frame image through the section painters, with an empty
// ParentBackground: a top-level form has nothing behind it that the image could show, so
// background layers are painted straight and the masks' key corners are made good afterwards
// (ShowBehindCorners).
void PaintFrameSection(TsSkinManager* manager, int section, RECT r, int look, POINT position, PixelBitmap& image) {
  const TsGeneralData* s = SectionAt(manager->Model(), section);
  if (!s || r.right <= r.left || r.bottom <= r.top) return;
  PaintSectionItem(section, s->Name, ParentBackground{}, -1, -1, manager, image, position, r, StateIndex(*s, look), 0);
}

}  // namespace

void TsSkinProvider::PaintButton(PixelBitmap& image, const CaptionButtonState& b, int state) {
  TsSkinManager* manager = Manager();
  if (!manager || !b.Shown) return;
  const bool user = b.HitCode >= kUserButtonHitBase;
  const bool enabled = user ? b.Enabled
                       : b.HitCode != HTMAXBUTTON && b.HitCode != HTMINBUTTON
                           ? true
                           : (system_menu_ && (b.HitCode == HTMAXBUTTON ? system_menu_->EnabledMax() || system_menu_->EnabledRestore()
                                                                         : system_menu_->EnabledMin()));
  // Normal buttons of an inactive form (and disabled ones) show at half strength.
  const bool dim = state == 0 && (active_look_ == 0 || !enabled);
  if (b.ImageIndex >= 0) {
    const TsMaskData& item = manager->Model().SkinMaskTable[static_cast<size_t>(b.ImageIndex)];
    // Key pixels keep the caption bar painted below.
    const ParentBackground behind{&image, 0, 0, KeyColor, true};
    PaintImageItem(image, POINT{b.Bounds.left, b.Bounds.top}, std::clamp(state, 0, b.Frames - 1), behind, item,
                   dim ? kGlyphFaded : kGlyphNormal);
  }
  if (user) PaintGlyph(image, b, state, dim);
}

void TsSkinProvider::PaintGlyph(PixelBitmap& image, const CaptionButtonState& b, int state, bool dim) {
  TsTitleButton* t = TitleButtons.Items(b.HitCode - kUserButtonHitBase);
  if (!t || t->Glyph().Empty()) return;
  const PixelBitmap& glyph = t->Glyph().Pixels();
  // Centred, one pixel right and down while pressed; a 32-bit glyph by its alpha, any other
  // with its bottom-left pixel's colour transparent.
  const int press = state == 2 ? 1 : 0;
  const int x0 = b.Bounds.left + (RectWidth(b.Bounds) - glyph.Width()) / 2 + press;
  const int y0 = b.Bounds.top + (RectHeight(b.Bounds) - glyph.Height()) / 2 + press;
  const bool withAlpha = t->Glyph().PixelFormat() == pf32bit;
  const std::uint32_t key = ReadPixel(glyph, 0, glyph.Height() - 1) & 0x00FFFFFF;
  const int strength = dim ? 128 : 255;
  for (int y = 0; y < glyph.Height(); ++y) {
    for (int x = 0; x < glyph.Width(); ++x) {
      if (!image.Contains(x0 + x, y0 + y)) continue;
      const std::uint32_t p = ReadPixel(glyph, x, y);
      if (!withAlpha && (p & 0x00FFFFFF) == key) continue;
      const int a = (withAlpha ? static_cast<int>(p >> 24) : 255) * strength / 255;
      std::uint32_t& t0 = image.Row32(y0 + y)[x0 + x];
      std::uint32_t out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const int over = static_cast<int>((p >> shift) & 0xFF), under = static_cast<int>((t0 >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>((over * a + under * (255 - a) + 127) / 255) << shift;
      }
      t0 = out;
    }
  }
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
  for (const CaptionButtonState& b : buttons_.User) PaintButton(image, b, Extended() ? 0 : b.State);
}

void TsSkinProvider::PaintCaption(PixelBitmap& image, const FrameMetrics& m, int look) {
  TsSkinManager* manager = Manager();
  const SkinModel& model = manager->Model();
  if (m.CaptionHeightExt <= 0 || !DrawNonClientArea) return;
  PaintFrameSection(manager, title_section_, m.TitleRect, look, ImagePosition(), image);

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

  PaintCaptionText(image, m, look, showIcon ? size : 0);
}

namespace {

// The added title's colour: the default colours follow the caption bar's text (hot when
// active); an own colour is used as is when active and half-way to the bar's text when not.
COLORREF AddedTitleColor(TColor own, const TsGeneralData* title, int look) {
  const COLORREF normal = title ? static_cast<COLORREF>(title->FontColor[0]) : 0;
  if (own == clDefault || own == clWindowText)
    return title && StateIndex(*title, look) > 0 ? static_cast<COLORREF>(title->HotFontColor[0]) : normal;
  const COLORREF color = ResolveColor(own);
  if (look > 0) return color;
  COLORREF mixed = 0;
  for (int shift = 0; shift < 24; shift += 8)
    mixed |= static_cast<COLORREF>((((color >> shift) & 0xFF) + ((normal >> shift) & 0xFF)) / 2) << shift;
  return mixed;
}

}  // namespace

void TsSkinProvider::PaintCaptionText(PixelBitmap& image, const FrameMetrics& m, int look, int iconWidth) {
  TsSkinManager* manager = Manager();
  const SkinModel& model = manager->Model();
  const TsGeneralData* captionSection = SectionAt(model, caption_section_);
  const RECT area =
      CaptionTextArea(m, SkinValues(), WindowFacts(), Extended(), iconWidth, captionSection != nullptr, ButtonsWidth());
  // Without the main caption the added text takes its place.
  const std::u16string caption = AddedTitle.ShowMainCaption ? form_->Caption() : std::u16string();
  const std::u16string& added = AddedTitle.Text;
  if (area.right <= area.left || (caption.empty() && added.empty())) return;
  HDC dc = frame_image_.Canvas().Handle();
  // The caption in the caption font of the non-client metrics, the added text in its own font.
  NONCLIENTMETRICSW ncm;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  TFont font;
  font.SetLogFont(ncm.lfCaptionFont);
  HGDIOBJ old = SelectObject(dc, AddedTitle.Font.Handle());
  RECT addedSize{0, 0, 0, 0};
  if (!added.empty()) DrawTextW(dc, added, &addedSize, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, font.Handle());
  RECT measure{0, 0, 0, 0};
  if (!caption.empty()) DrawTextW(dc, caption, &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  const int textHeight = caption.empty() ? RectHeight(addedSize) : RectHeight(measure);
  const CaptionAlign align = EffectiveCaptionAlign(CaptionAlignment, form_->BiDiMode() == bdRightToLeft);
  RECT text = AlignCaptionText(area, RectWidth(measure), textHeight, RectWidth(addedSize), align);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                      (form_->UseRightToLeftReading() ? DT_RTLREADING : 0u);
  // The skin's caption section lies behind the text and then gives it its colours.
  if (captionSection) {
    PixelBitmap behind = image;
    RECT under = text;
    InflateRect(&under, 4, 2);
    PaintSectionItem(caption_section_, captionSection->Name, ParentBackground{&behind, 0, 0, KeyColor, true}, -1, -1,
                     manager, image, ImagePosition(), under, StateIndex(*captionSection, look), 0);
  }
  const TsGeneralData* title = SectionAt(model, title_section_);
  const TsGeneralData* colours = captionSection ? captionSection : title;
  int color = 0;
  if (colours) {
    const int state = StateIndex(*colours, look);
    color = state > 0 ? colours->HotFontColor[0] : colours->FontColor[0];
    // The glow behind the text, blurred once per look and kept until the text or size changes.
    const TsGenState& values = colours->Props[state > 0 ? 1 : 0];
    if (values.GlowSize > 0 && !caption.empty())
      PaintTextGlow(image, font, caption, text, caption_glow_[look > 0 ? 1 : 0], ResolveColor(static_cast<COLORREF>(values.GlowColor)),
                    values.GlowSize, kGlowAllSides, format);
  }
  SetBkMode(dc, TRANSPARENT);
  if (!caption.empty()) {
    SetTextColor(dc, static_cast<COLORREF>(color));
    DrawTextW(dc, caption, &text, format);
  }
  // The added text follows the caption, as far as the text area reaches.
  if (!added.empty()) {
    const int mainEnd = caption.empty() ? text.left - 4 : std::min<int>(text.left + RectWidth(measure), text.right);
    RECT at{mainEnd + 4, text.top, std::min<int>(mainEnd + 4 + RectWidth(addedSize) + 4, area.right), text.bottom};
    if (RectWidth(at) > 4) {
      SelectObject(dc, AddedTitle.Font.Handle());
      SetTextColor(dc, AddedTitleColor(AddedTitle.Font.Color(), title, look));
      DrawTextW(dc, added, &at, format);
    }
  }
  SelectObject(dc, old);
}

POINT TsSkinProvider::ImagePosition() const { return POINT{form_->Left(), form_->Top()}; }

CornerSections TsSkinProvider::Corners(const FrameMetrics& m) const {
  CornerSections c;
  c.Frame = frame_section_;
  c.Title = m.CaptionHeightExt > 0 && DrawNonClientArea ? title_section_ : -1;
  c.State = active_look_;
  c.FrameRect = m.FrameRect;
  c.TitleRect = m.TitleRect;
  return c;
}

void TsSkinProvider::ShowBehindCorners(PixelBitmap& image, const FrameMetrics& m) {
  const TsSkinManager* manager = Manager();
  const ShadowTemplates& shadow = CurrentShadowTemplates();
  const PixelBitmap* s = Extended() ? (active_look_ ? &shadow.Active : &shadow.Inactive) : nullptr;
  if (s && s->Empty()) s = nullptr;
  const int off = SkinValues().FormOffset;
  const Margins cells{m.Shadow.left + off, m.Shadow.top + off, m.Shadow.right + off, m.Shadow.bottom + off};
  const RECT whole = s ? RECT{0, 0, s->Width(), s->Height()} : RECT{};
  // The shadow as the band would show it at that pixel; without one, nothing (transparent).
  for (const CornerRun& run : FrameCornerRuns(manager->Model(), Corners(m))) {
    if (run.Y < 0 || run.Y >= image.Height()) continue;
    std::uint32_t* row = image.Row32(run.Y);
    for (int x = std::max(run.Left, 0); x < std::min(run.Right, image.Width()); ++x)
      row[x] = s ? NineSlicePixel(*s, whole, cells, m.Width, m.Height, x, run.Y) : 0;
  }
}

void TsSkinProvider::PaintShadowBand(PixelBitmap& image, const FrameMetrics& m) {
  const ShadowTemplates& shadow = CurrentShadowTemplates();
  const PixelBitmap& s = active_look_ ? shadow.Active : shadow.Inactive;
  if (!Extended() || s.Empty()) return;
  const int off = SkinValues().FormOffset;
  const Margins cells{m.Shadow.left + off, m.Shadow.top + off, m.Shadow.right + off, m.Shadow.bottom + off};
  const RECT frame = m.FrameRect;
  DrawNineSlice(image, RECT{0, 0, m.Width, m.Height}, s, RECT{0, 0, s.Width(), s.Height()}, cells, SliceCopy::Alpha,
                true, &frame);
}

void TsSkinProvider::ReplayOnPaint(const FrameMetrics& m) {
  TsSkinManager* manager = Manager();
  if (!form_->OnPaint || !manager || !manager->Active()) return;
  TCanvas& canvas = form_->Canvas();
  CanvasLock lock(canvas);
  HDC dc = frame_image_.Canvas().Handle();
  HDC previous = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
  POINT origin{};
  SetViewportOrgEx(dc, m.ClientOffsetX, m.ClientOffsetY, &origin);
  canvas.SetHandle(dc);
  canvas.Font().Assign(&form_->Font());
  canvas.Brush().SetColor(form_->Color());
  struct Restore {
    TCanvas& canvas;
    HDC dc, previous;
    POINT origin;
    ~Restore() {
      canvas.SetHandle(previous);
      SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    }
  } restore{canvas, dc, previous, origin};
  form_->OnPaint(form_);
}

void TsSkinProvider::PaintFrameImage() {
  TsSkinManager* manager = Manager();
  if (!manager || !manager->Active() || frame_section_ < 0) return;
  const FrameMetrics m = Metrics();
  if (m.Width <= 0 || m.Height <= 0) return;
  const int look = active_look_;
  if (frame_image_.Width() != m.Width || frame_image_.Height() != m.Height) frame_image_.SetSize(m.Width, m.Height);
  PixelBitmap& image = frame_image_.Pixels();
  image.Fill(0);  // outside the frame: transparent until the shadow is drawn

  // The frame section: its colour is also the client background the children are given.
  PaintFrameSection(manager, frame_section_, m.FrameRect, look, ImagePosition(), image);
  PaintCaption(image, m, look);
  PaintShadowBand(image, m);
  ShowBehindCorners(image, m);
  if (m.CaptionHeightExt > 0 && DrawNonClientArea) PaintButtons(image);
  changed_ = false;
  ReplayOnPaint(m);
}

}  // namespace wt
