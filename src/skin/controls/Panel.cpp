/*
 * Paints the skinned panel either through the skin data's cached image or directly on the DC, and
 * keeps its skin section in step with its outer bevel. PaintPanel chooses the path. It uses the
 * cache while an animation runs, the background is not plain, or the panel is hot, unless a custom
 * colour is set and no animation runs. The cache is rebuilt only when stale. Otherwise PaintDirect
 * fills a colour mixed from the parent's and the section's by the section's transparency. Both
 * paths draw the caption and raise OnPaint. WndProc marks the cache stale on the changes that
 * alter the look, and passes resume commands on to windowed children.
 */
#include "skin/controls/Panel.h"

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "skin/common/ControlKinds.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/BorderMask.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/SkinText.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

namespace {

constexpr int kPanelKind = 51;

const char16_t* DefaultSectionOfBevel(TBevelCut bevel) {
  switch (bevel) {
    case bvNone: return u"CHECKBOX";
    case bvLowered: return u"PANEL_LOW";
    default: return u"PANEL";
  }
}

void FillColor(HDC dc, const RECT& area, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

}  // namespace

TsPanel::TsPanel(TComponent* owner)
    : TPanel(owner), skin_data_(std::make_unique<TsCtrlSkinData>(this, kPanelKind)), last_bevel_(BevelOuter()) {}

TsPanel::~TsPanel() = default;

void TsPanel::Loaded() {
  TPanel::Loaded();
  // The bevel is read again once properties are loaded, so FollowBevel compares against the loaded
  // bevel rather than the one seen in the constructor.
  last_bevel_ = BevelOuter();
}

bool TsPanel::WorksThroughCache() const {
  const TsCommonData& d = *skin_data_;
  return SkinAnimationRunning() || (d.StateFlags & kStatePlainBackground) == 0 || d.IsHot();
}

void TsPanel::FollowBevel() {
  // The section changes only while it still equals the default for the previous bevel. For
  // example, PANEL with bvRaised becomes PANEL_LOW when the bevel turns bvLowered, while a section
  // set by hand stays. last_bevel_ is updated either way.
  if (BevelOuter() != last_bevel_ && skin_data_->SkinSection() == DefaultSectionOfBevel(last_bevel_)) {
    skin_data_->SetSkinSection(DefaultSectionOfBevel(BevelOuter()));
  }
  last_bevel_ = BevelOuter();
}

void TsPanel::Invalidate() {
  // Running FollowBevel here lets a bevel change pick its section before the repaint.
  FollowBevel();
  TPanel::Invalidate();
}

RECT TsPanel::CaptionArea() const {
  RECT r = ClientRect();
  // The border is added once, plus the bevel width for each bevel that is present. For example,
  // BorderWidth 2 and BevelWidth 1 with both bevels shrinks each side by 4.
  int shrink = BorderWidth();
  if (BevelOuter() != bvNone) shrink += BevelWidth();
  if (BevelInner() != bvNone) shrink += BevelWidth();
  InflateRect(&r, -shrink, -shrink);
  return r;
}

void TsPanel::DrawPanelCaption(RECT area, TCanvas* canvas, HDC dc) {
  // When only a DC is given, a temporary canvas wraps it and is detached before it goes out of
  // scope.
  if (!ShowCaption() || Text().empty() || (canvas == nullptr && dc == nullptr)) return;
  TCanvas own;
  if (canvas == nullptr) {
    own.SetHandle(dc);
    own.Font().Assign(&Font());
    own.Brush().SetStyle(bsClear);
    canvas = &own;
  }
  UINT flags = (Alignment() == taLeftJustify ? DT_LEFT : Alignment() == taRightJustify ? DT_RIGHT : DT_CENTER) |
               DT_VCENTER | DT_EXPANDTABS;
  RECT measured = area;
  DrawTextUnicode(canvas->Handle(), Text(), measured, flags | DT_CALCRECT | DT_WORDBREAK);
  const int text_height = measured.bottom - measured.top;
  // The measured height is centred. For example, an area 40 high with text 16 high and BorderWidth
  // 2 gives top 2 + 12 = 14 and bottom 30.
  area.top = BorderWidth() + ((area.bottom - area.top) - text_height) / 2;
  area.bottom = area.top + text_height;
  WriteTextInSkin(*canvas, Text(), Enabled(), false, *skin_data_, flags | DT_WORDBREAK, area);
  if (canvas == &own) own.SetHandle(nullptr);
}

void TsPanel::PreparePanelCache() {
  TsCommonData& d = *skin_data_;
  d.PrepareCache();
  PixelBitmap& cache = d.CacheBitmap->Pixels();
  PaintControlImageFromParent(d, Parent(), 0, 1, cache, POINT{Left(), Top()}, RECT{0, 0, Width(), Height()});
  d.CacheBitmap->Canvas().Font().Assign(&Font());
  d.CacheBitmap->Canvas().Brush().SetStyle(bsClear);
  DrawPanelCaption(CaptionArea(), &d.CacheBitmap->Canvas(), nullptr);
  // OnPaint draws into the cache, so what the handler draws is reused until the cache is marked
  // stale.
  OnPaint(this, d.CacheBitmap->Canvas());
  d.BackgroundChanged = false;
}

void TsPanel::PaintDirect(HDC dc) {
  TsCommonData& d = *skin_data_;
  const TsGeneralData* section = d.Section();
  const int b = d.MaxBorderWidth();
  const int saved = SaveDC(dc);
  BackgroundInfo answer;
  if (d.CustomColor()) {
    answer.FillKind = bfColor;
    answer.Color = ColorToRGB(Color());
  } else {
    d.RequestBackground(answer, Parent(), nullptr, false);
  }
  // An empty cache is prepared and given at least a 1 x 1 size.
  if (!d.CacheBitmap || d.CacheBitmap->Width() == 0) {
    d.PrepareCache();
    if (d.CacheBitmap->Width() == 0 || d.CacheBitmap->Height() == 0) d.CacheBitmap->SetSize(1, 1);
  }
  const int t = section->Transparency;
  // If the parent did not answer, the section's own first colour stands in for the parent's.
  const COLORREF parent_color = answer.FillKind == bfNotAnswered ? d.SectionColor(0) : ResolveColor(answer.Color);
  const COLORREF own = d.CustomColor() ? ColorToRGB(Color()) : ResolveColor(static_cast<COLORREF>(section->Color));
  // A transparency of 0 or less gives the panel's own colour, and 100 or more gives the parent's.
  // For example, 30 mixes the two with weight 0.3.
  const COLORREF color = t <= 0 ? own : t >= 100 ? parent_color : WeighColors(parent_color, own, t / 100.0);
  const RECT whole{0, 0, Width(), Height()};
  RECT client = whole;
  // The border is painted only when the section has one, and it narrows `client` to the area
  // inside it.
  if (b > 0) {
    d.PrepareCache();
    PaintNonClientBorder(dc, whole, b, client, 0, d);
  }
  FillColor(dc, client, color);
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Font().Assign(&Font());
    canvas.Brush().SetStyle(bsClear);
    DrawPanelCaption(CaptionArea(), &canvas, nullptr);
    OnPaint(this, canvas);
    canvas.SetHandle(nullptr);
  }
  d.BackgroundChanged = false;
  RestoreDC(dc, saved);
}

void TsPanel::PaintPanel(HDC dc, bool paint_children) {
  TsCommonData& d = *skin_data_;
  if (!Showing() || !d.IsSkinned()) return;
  HDC own_dc = nullptr;
  // Without a DC, the panel's own DC is taken here and released at the end.
  if (dc == nullptr) dc = own_dc = GetDC(Handle());
  if (WorksThroughCache() && (!d.CustomColor() || SkinAnimationRunning())) {
    if (!d.PaintingSuspended()) {
      // PartlyVisible forces one rebuild and is then cleared.
      if (d.PartlyVisible || d.BackgroundChanged || !d.CacheBitmap) {
        d.PartlyVisible = false;
        PreparePanelCache();
      }
      d.CopyCacheToDC(dc, RECT{0, 0, Width(), Height()});
    }
  } else {
    PaintDirect(dc);
  }
  if (own_dc) ReleaseDC(Handle(), own_dc);
  // Children are told to resume only when asked and when no animation is running.
  if (paint_children && !SkinAnimationRunning()) TellChildrenResume();
}

void TsPanel::TellChildrenResume() {
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (child->ComponentState().Contains(csDestroying)) continue;
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (windowed == nullptr) continue;  // windowless children are painted with the panel
    // Only children that have a handle and are showing are told.
    if (windowed->HandleAllocated() && windowed->Showing()) SendSkinCommand(windowed, SkinCode::ResumePainting);
  }
}

void TsPanel::PaintWindow(HDC dc) {
  if (!skin_data_->IsSkinned()) {
    // When the panel is not skinned, the base class paints, and then OnPaint draws over it on a
    // canvas wrapping the same DC.
    TPanel::PaintWindow(dc);
    TCanvas canvas;
    canvas.SetHandle(dc);
    OnPaint(this, canvas);
    canvas.SetHandle(nullptr);
    return;
  }
  PaintPanel(dc, true);
}

void TsPanel::EraseBackground(HDC dc) {
  if (!skin_data_->IsSkinned()) TPanel::EraseBackground(dc);
  // Skinned: the paint covers every pixel, so erasing would only flicker.
}

void TsPanel::WndProc(TMessage& msg) {
  TsCommonData& d = *skin_data_;
  if (msg.Msg == SkinCommand) {
    switch (SkinCommandCode(msg.WParam)) {
      case SkinCode::RemoveSkin:
        d.CommonWndProc(msg);
        TPanel::Invalidate();
        return;
      case SkinCode::RefreshSkin:
        d.CommonWndProc(msg);
        if (HandleAllocated() && !Loading() && Visible())
          RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        return;
      case SkinCode::ResumePainting:
        if (d.IsSkinned()) {
          if (d.Suspended) {
            // The flag is cleared and then set again from PaintingSuspended. The panel stays
            // suspended while that still says so, and redraws only when it does not.
            d.Suspended = false;
            d.Suspended = d.PaintingSuspended();
            if (!d.Suspended && HandleAllocated())
              RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
          }
          // Children are told whether or not the panel itself was suspended.
          TellChildrenResume();
        }
        msg.Result = 0;
        return;
      case SkinCode::IsChangedOrSuspended:
        if (d.IsSkinned()) {
          // The answer is 1 while painting is suspended or the cache is missing or empty.
          msg.Result = d.PaintingSuspended() || !d.CacheBitmap || d.CacheBitmap->Width() == 0 ? 1 : 0;
          return;
        }
        break;
      default:
        break;
    }
    if (d.CommonWndProc(msg)) return;
    TPanel::WndProc(msg);
    return;
  }
  switch (msg.Msg) {
    case WM_SIZE:
      d.BackgroundChanged = true;
      break;
    case CM_VISIBLECHANGED:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      d.BackgroundChanged = true;
      break;
    case CM_COLORCHANGED:
      // A colour change matters only when a custom colour is set.
      if (d.CustomColor()) d.BackgroundChanged = true;
      break;
    default:
      break;
  }
  if (d.CommonWndProc(msg)) return;
  TPanel::WndProc(msg);
  if (msg.Msg == CM_MOUSEENTER) OnMouseEnter(this);
  if (msg.Msg == CM_MOUSELEAVE) OnMouseLeave(this);
  // A text or font change on a skinned panel that has a parent invalidates it again after the base
  // handling.
  if ((msg.Msg == CM_TEXTCHANGED || msg.Msg == CM_FONTCHANGED) && Parent() && d.IsSkinned()) TPanel::Invalidate();
}

}  // namespace wt
