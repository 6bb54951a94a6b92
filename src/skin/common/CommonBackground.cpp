// The background exchange between a control and its parent: answering a child's GetBackground
// and asking the parent for what lies behind the control, and the copy of the cached image to
// the screen.

#include "framework/Control.h"
#include "framework/CustomForm.h"
#include "framework/WinControl.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/Message.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/common/CommonData.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/primitives/DeviceStrips.h"

namespace wt {
namespace {

// Copies `area` of the context from (x, y) of the image onward.
void CopyImageToDC(PixelBitmap& image, HDC dc, const RECT& area, int x, int y) {
  // A temporary context over the image's pixels is made for each copy and deleted right after the
  // BitBlt. When it cannot be made, the copy is skipped without any report to the caller. The
  // source point is (x, y) whatever the area's own left and top are.
  HDC source = CreateDCForBitmap(&image);
  if (source == nullptr) return;
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, source, x, y, SRCCOPY);
  DeleteDC(source);
}

// Used when nothing up the chain answers: the default manager's global colour, or the system
// button-face colour when there is no default manager.
COLORREF DefaultGlobalColor() {
  TsSkinManager* m = DefaultManager();
  return m != nullptr ? m->GlobalColor() : GetSysColor(COLOR_BTNFACE);
}

// Answers with the cached image: copied into the asker's context when it asked for drawing,
// otherwise handed over with offsets (0, 0).
void AnswerImage(BackgroundInfo& info, PixelBitmap& cache) {
  info.FillKind = bfImage;
  info.Image = &cache;
  // When drawing was asked, OffsetX/OffsetY arrive already summed by PassOn on the way up, so the
  // copy reads the image from the asker's place in it. Otherwise they are zeroed, and each PassOn
  // on the way back down adds its own position.
  if (info.DrawRequested) {
    if (info.TargetDC != nullptr) CopyImageToDC(cache, info.TargetDC, info.Area, info.OffsetX, info.OffsetY);
  } else {
    info.OffsetX = 0;
    info.OffsetY = 0;
  }
}

void SetColorAnswer(BackgroundInfo& info, COLORREF color) {
  info.FillKind = bfColor;
  info.Color = color;
}

// Passes the request on to the next parent up, `position` being where the asker's parent lies
// in that parent: a drawing parent needs the asker's place in its own image beforehand, an image
// answer gets it added afterwards.
void PassOn(BackgroundInfo& info, POINT position, TControl* parent_control, HWND parent_window) {
  // The order matters. Example: the asker's parent lies at (20, 30) in the grandparent. A drawing
  // request gets (20, 30) added before the grandparent copies. An image answer comes back from the
  // grandparent with offsets (0, 0) and gets (20, 30) added afterwards.
  if (info.DrawRequested) {
    info.OffsetX += position.x;
    info.OffsetY += position.y;
  }
  if (parent_control != nullptr) {
    SendSkinCommand(parent_control, SkinCode::GetBackground, reinterpret_cast<LPARAM>(&info));
  } else {
    SendSkinCommandToWindow(parent_window, SkinCode::GetBackground, reinterpret_cast<LPARAM>(&info));
  }
  // Colour answers carry no position, so only image answers are shifted.
  if (!info.DrawRequested && info.FillKind == bfImage) {
    info.OffsetX += position.x;
    info.OffsetY += position.y;
  }
}

}  // namespace

void TsCommonData::AnswerBackground(BackgroundInfo& info, int state, HWND window) {
  const TsGeneralData* section = IsSkinned() ? Section() : nullptr;
  // Unskinned controls and those with a custom colour answer with their own colour. When drawing
  // was asked, they fill the area at once.
  if (section == nullptr || custom_color_) {
    SetColorAnswer(info, OwnColor());
    if (info.DrawRequested && info.TargetDC != nullptr) FillRectColor(info.TargetDC, info.Area, info.Color);
    return;
  }
  // State 0 uses the first property set. Any nonzero state uses the second only when the section
  // defines more than one state.
  const TsGenState& values = section->Props[state != 0 && section->States > 1 ? 1 : 0];
  int t = values.Transparency;
  PixelBitmap* cache = CacheBitmap ? &CacheBitmap->Pixels() : nullptr;
  // An opaque section with no gradient or image percent is a flat colour. It answers its section
  // colour and still attaches the cache pointer, which may be null.
  if (t == 0 && values.GradientPercent <= 0 && values.ImagePercent <= 0) {
    SetColorAnswer(info, SectionColor(state, window));
    info.Image = cache;
    if (info.DrawRequested && info.TargetDC != nullptr) FillRectColor(info.TargetDC, info.Area, info.Color);
    return;
  }
  // Partly transparent (1 to 99), or opaque with a gradient or image: the cache is the answer.
  // With an empty or missing cache, the colour KeyColor is answered instead. The global colour set
  // for t == 0 survives only on an image answer, since SetColorAnswer overwrites Color.
  if (t == 0 || (t > 0 && t < 100)) {
    if (t == 0) info.Color = EffectiveManager()->GlobalColor();
    if (cache == nullptr || cache->Empty()) {
      SetColorAnswer(info, KeyColor);
    } else {
      AnswerImage(info, *cache);
    }
    return;
  }
  // Transparency 100 (or beyond): the control shows its parent.
  if ((StateFlags & kStatePlainBackground) == 0 && cache != nullptr && !cache->Empty() && !BackgroundChanged) {
    AnswerImage(info, *cache);
    return;
  }
  // The framework parent is tried first: the owner control's, or for a frame provider the form's.
  // The position passed on is the owner's Left/Top in that parent.
  TControl* owner = owner_control_ != nullptr ? owner_control_ : provider_form_;
  if (owner != nullptr && owner->Parent() != nullptr) {
    PassOn(info, POINT{owner->Left(), owner->Top()}, owner->Parent(), nullptr);
    return;
  }
  // Without a framework parent, a WS_CHILD window passes the request to its parent window. Mapping
  // (0, 0) gives its client origin in the parent's client coordinates. A top-level window, or one
  // with no handle, ends with the default global colour.
  HWND own_window = window != nullptr ? window : OwnerWindow();
  HWND parent_window = own_window != nullptr ? GetParent(own_window) : nullptr;
  if (parent_window != nullptr && (GetWindowLongW(own_window, GWL_STYLE) & WS_CHILD) != 0) {
    POINT position{0, 0};
    MapWindowPoints(own_window, parent_window, &position, 1);
    PassOn(info, position, nullptr, parent_window);
    return;
  }
  SetColorAnswer(info, DefaultGlobalColor());
}

void TsCommonData::RequestBackground(BackgroundInfo& info, TControl* parent_control, HWND parent_window, bool draw) {
  // FillKind is reset first, so a stale answer in a reused record cannot pass as a new one. With
  // neither parent given, the record stays unanswered.
  info.FillKind = bfNotAnswered;
  info.DrawRequested = draw;
  auto address = reinterpret_cast<LPARAM>(&info);
  if (parent_control != nullptr) {
    SendSkinCommand(parent_control, SkinCode::GetBackground, address);
  } else if (parent_window != nullptr) {
    SendSkinCommandToWindow(parent_window, SkinCode::GetBackground, address);
  } else {
    return;
  }
  if (info.FillKind != bfNotAnswered) return;
  // Reaching here means the parent left FillKind untouched. The painter is the framework parent's
  // handle when it has one, otherwise the given parent window.
  auto* parent_windowed = dynamic_cast<TWinControl*>(parent_control);
  HWND painter = parent_windowed != nullptr && parent_windowed->HandleAllocated() ? parent_windowed->Handle() : parent_window;
  if (draw && info.TargetDC != nullptr && painter != nullptr) {
    // The parent does not know the command: let it paint itself under the asker.
    HDC dc = info.TargetDC;
    int saved = SaveDC(dc);
    // Shifting the viewport by minus the offsets lines the parent's coordinates up with the
    // asker's context. The area is moved into parent coordinates for the clip. Example: offsets
    // (20, 30) and area (0, 0, 50, 10) clip parent (20, 30, 70, 40), which lands at (0, 0) to (50,
    // 10) of the context.
    OffsetViewportOrgEx(dc, -info.OffsetX, -info.OffsetY, nullptr);
    RECT area = info.Area;
    area.left += info.OffsetX;
    area.right += info.OffsetX;
    area.top += info.OffsetY;
    area.bottom += info.OffsetY;
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    // The context travels in wParam of both messages. RestoreDC then puts back the origin and clip
    // set here.
    SendMessageW(painter, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SendMessageW(painter, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
    return;
  }
  COLORREF color;
  // A GetColor answer of 0 counts as no answer and is replaced by the parent's framework colour. A
  // bare parent window gives the default global colour.
  if (parent_control != nullptr) {
    auto answer = static_cast<COLORREF>(SendSkinCommand(parent_control, SkinCode::GetColor));
    color = answer != 0 ? answer : ColorToRGB(parent_control->Color());
  } else {
    color = DefaultGlobalColor();
  }
  SetColorAnswer(info, color);
  if (draw && info.Image != nullptr && info.TargetDC != nullptr) FillRectColor(info.TargetDC, info.Area, color);
}

// Asks without drawing, so an image answer carries the parent's cache with the control's offset
// inside it. An unskinned control, a provider (no owner control) or an unanswered request gives a
// colour-only record with SectionColor(0).
ParentBackground TsCommonData::GetParentBackground() {
  if (!IsSkinned() || owner_control_ == nullptr) {
    ParentBackground g;
    g.FillColor = SectionColor(0);
    return g;
  }
  BackgroundInfo info;
  if (owner_control_->Parent() != nullptr) {
    // The framework parent is preferred. Otherwise the owner's handle decides, and its parent
    // window may be null, which leaves the record unanswered.
    RequestBackground(info, owner_control_->Parent(), nullptr, false);
  } else if (HWND own = OwnerWindow()) {
    RequestBackground(info, nullptr, GetParent(own), false);
  }
  if (info.FillKind == bfNotAnswered) {
    ParentBackground g;
    g.FillColor = SectionColor(0);
    return g;
  }
  return ToParentBackground(info);
}

void TsCommonData::CopyCacheToDC(HDC dc, const RECT& clip) {
  // Without pixels or a context nothing is drawn.
  if (!CacheBitmap || CacheBitmap->Pixels().Empty() || dc == nullptr) return;
  int saved = SaveDC(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  // Visible windowed children with a handle are cut out of the clip so the copy does not paint
  // over them. Graphic children are not excluded.
  if (TWinControl* windowed = OwnerWindowed()) {
    for (int i = 0; i < windowed->ControlCount(); ++i) {
      auto* child = dynamic_cast<TWinControl*>(windowed->Controls(i));
      if (child == nullptr || !child->Visible() || !child->HandleAllocated()) continue;
      RECT r = child->BoundsRect();
      ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
  }
  // The source point equals the clip's top-left, so cache and context share one coordinate system.
  CopyImageToDC(CacheBitmap->Pixels(), dc, clip, clip.left, clip.top);
  RestoreDC(dc, saved);
}

}  // namespace wt
