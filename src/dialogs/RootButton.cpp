/*
 * Draws and runs one button of the root strip. The constructor looks its root name up among four
 * shell special folders to get its caption and 32-pixel icon, and a click makes that root the
 * tree's root. Mouse enter and leave and the left press and release set MouseAbove and pressed_,
 * which ButtonState turns into 0, 1 or 2, and each change repaints. Paint takes the skinned path,
 * which composes the section face over the parent's image in the skin cache and copies it to the
 * canvas, or else draws plainly on the strip.
 */
#include "dialogs/RootButton.h"

#include "dialogs/ShellTreeView.h"
#include "framework/Canvas.h"
#include "framework/Color.h"
#include "framework/Messages.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/SysColors.h"
#include "platform/shell/FileSystemNamespace.h"
#include "platform/shell/ShellIcons.h"
#include "platform/user/ControlSupport.h"
#include "skin/common/ControlKinds.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/SectionColors.h"
#include "skin/paint/SectionBackground.h"

namespace wt {

namespace {

constexpr int kIconSize = 32;
constexpr int kIconTop = 8;
// The caption area starts below the icon: 8 + 32 = 40, leaving 4 pixels.
constexpr int kCaptionTop = 44;

// The shell special-folder constants for the four root names, matched by exact string.
constexpr std::pair<const char16_t*, int> kRoots[] = {{u"rfDesktop", CSIDL_DESKTOP},
                                                      {u"rfMyComputer", CSIDL_DRIVES},
                                                      {u"rfPersonal", CSIDL_PERSONAL},
                                                      {u"rfNetwork", CSIDL_NETWORK}};

}  // namespace

TacRootButton::TacRootButton(TComponent* owner, TsShellTreeView* tree, std::u16string root)
    : TGraphicControl(owner), tree_(tree), root_(std::move(root)),
      skin_data_(std::make_unique<TsCtrlSkinData>(this, kKindButton)) {
  skin_data_->SetSkinSection(u"TOOLBUTTON");
  ShellFolder folder;
  for (const auto& [name, csidl] : kRoots)
    if (root_ == name) folder = SpecialFolder(csidl);
  SetCaption(folder.displayName);
  icon_ = ShellIcon(folder.icon, kIconSize);
}

TacRootButton::~TacRootButton() = default;

int TacRootButton::ButtonState() const {
  // Pressed counts only while the mouse is above the button, so dragging off while holding the
  // button shows the rest state.
  if (!skin_data_->MouseAbove) return 0;
  return pressed_ ? 2 : 1;
}

void TacRootButton::DrawContent(TCanvas& c, COLORREF text) {
  c.Brush().SetStyle(bsClear);
  // The icon is centred: on a 101-wide button it is drawn at (101 - 32) / 2 = 34.
  DrawIconEx(c.Handle(), (Width() - kIconSize) / 2, kIconTop, icon_, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
  c.Font().SetColor(static_cast<TColor>(text));
  RECT area{2, kCaptionTop, Width() - 2, Height()};
  c.DrawText(Caption(), area, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

// The section's face for the state over what the strip shows behind the button, then the icon
// and the caption in the section's text colour for the state.
void TacRootButton::PaintSkinned() {
  TsCommonData& d = *skin_data_;
  d.PrepareCache();
  const int state = ButtonState();
  // The button's position in its parent picks the part of the parent's image that shows behind it.
  PaintControlImageFromParent(d, Parent(), state, 1, d.CacheBitmap->Pixels(), POINT{Left(), Top()},
                              RECT{0, 0, Width(), Height()});
  const SectionColors colors = ReadSectionColors(d.EffectiveManager(), d.SkinSection());
  TCanvas& cache = d.CacheBitmap->Canvas();
  cache.Font().Assign(&Font());
  // The hot text colour serves both the hot and the pressed state.
  DrawContent(cache, state > 0 ? colors.hot_font : colors.font);
  BitBlt(Canvas().Handle(), 0, 0, Width(), Height(), cache.Handle(), 0, 0, SRCCOPY);
  d.BackgroundChanged = false;
}

// Without a skin: flat on the strip's colour, a thin frame while the mouse is above it.
void TacRootButton::PaintPlain() {
  TCanvas& c = Canvas();
  const int state = ButtonState();
  if (state > 0) {
    RECT r{0, 0, Width(), Height()};
    FrameSolid(c.Handle(), r, GetSysColor(state == 2 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
  }
  DrawContent(c, ColorToRGB(clWhite));
}

void TacRootButton::Paint() {
  if (Width() <= 0 || Height() <= 0) return;
  // Section indexes are looked up on paint, once a manager can be reached.
  if (skin_data_->SectionIndex < 0 && skin_data_->EffectiveManager()) skin_data_->UpdateIndexes();
  if (skin_data_->IsSkinned(true)) PaintSkinned();
  else PaintPlain();
}

void TacRootButton::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // An enter while disabled counts as not above, so a disabled button never shows hot.
      skin_data_->MouseAbove = msg.Msg == CM_MOUSEENTER && Enabled();
      Invalidate();
      break;
    default:
      break;
  }
  TGraphicControl::WndProc(msg);
}

void TacRootButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    pressed_ = true;
    Invalidate();
  }
  TGraphicControl::MouseDown(button, shift, x, y);
}

void TacRootButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Only a release that follows a left press clears the pressed state and repaints.
  if (button == mbLeft && pressed_) {
    pressed_ = false;
    Invalidate();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TacRootButton::Click() {
  TGraphicControl::Click();
  // The base Click runs first, so any OnClick handler still sees the tree's earlier root.
  tree_->SetRoot(root_);
}

}  // namespace wt
