/*
 * Computes the frame geometry of a skinned form from three inputs: the skin's values, facts about
 * the window and the frame mode. ComputeFrameMetrics works out the border widths, caption heights,
 * image size, frame and title rectangles and client offsets, reading system metrics along the way.
 * CaptionIconRect, CaptionTextArea and AlignCaptionText take those metrics and place the icon and
 * the caption text inside the image. NeedsSysCaptionHeight tests when a maximised extended form
 * should use the system caption height, and EffectiveCaptionAlign mirrors alignment for
 * right-to-left forms.
 */
#include "skin/frame/FrameMetrics.h"

#include <algorithm>

#include "platform/user/SystemMetrics.h"
#include "skin/data/SkinModel.h"

namespace wt {

// The Button* fields are taken from the skin data's ButtonLeftMargin, ButtonRightMargin,
// ButtonTopMargin and ButtonSpacing members.
FrameSkinValues FrameSkinValues::From(const TsSkinData& g) {
  FrameSkinValues v;
  v.BorderWidth = g.BorderWidth;
  v.TitleHeight = g.TitleHeight;
  v.MaxHeight = g.MaxHeight;
  v.FormOffset = g.FormOffset;
  v.AlignOffset = g.AlignOffset;
  v.CenterOffset = g.CenterOffset;
  v.BorderMode = g.BorderMode;
  v.ButtonLeft = g.ButtonLeftMargin;
  v.ButtonRight = g.ButtonRightMargin;
  v.ButtonTop = g.ButtonTopMargin;
  v.ButtonSpace = g.ButtonSpacing;
  v.ButtonVAlign = g.ButtonVAlign;
  return v;
}

bool NeedsSysCaptionHeight(const FrameSkinValues& skin, bool extended, bool maximized, int sysCaptionHeight) {
  // For example, with sysCaptionHeight 23, MaxHeight 0 and TitleHeight 25, MaxCaption is 25, which
  // is below 27, so the result is true; with TitleHeight 30 it is false.
  return extended && maximized && skin.MaxCaption() < sysCaptionHeight + 4;
}

FrameMetrics ComputeFrameMetrics(const FrameSkinValues& skin, const FrameWindowFacts& w, const FrameMode& mode) {
  FrameMetrics m;
  const bool ext = mode.Extended;
  // Outside extended mode the shadow is zeroed, so every later sh term adds nothing.
  m.Shadow = ext ? mode.Shadow : RECT{};
  const RECT& sh = m.Shadow;
  m.HasFrame = w.BorderStyle != bsNone || (w.Style & WS_CHILD) != 0 || w.MdiChild;
  m.SysBorderWidth = (w.Style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME)
                     : (w.Style & WS_BORDER)   ? GetSystemMetrics(SM_CXDLGFRAME)
                                               : 0;
  m.FrameBorderXPlain = m.SysBorderWidth;
  // A skin BorderWidth of 0 falls back to the system border width.
  m.FrameBorderXExt = ext && skin.BorderWidth != 0 ? skin.BorderWidth : m.SysBorderWidth;
  // The skin's frame has no separate top border: its caption bar starts at the frame's edge.
  m.FrameBorderYExt = m.FrameBorderYPlain = ext ? 0 : m.SysBorderWidth;
  const bool tool = w.BorderStyle == bsToolWindow || w.BorderStyle == bsSizeToolWin;
  // Tool windows use the small caption height, except while minimised.
  m.SysCaptionHeight = GetSystemMetrics(tool && !w.Minimized ? SM_CYSMCAPTION : SM_CYCAPTION);

  // A minimised window always counts as captioned; otherwise it needs a frame and both bits of
  // WS_CAPTION.
  const bool captioned = (m.HasFrame && (w.Style & WS_CAPTION) == WS_CAPTION) || w.Minimized;
  // With a system caption of 23 and TitleHeight 30, this gives 30 for the extended caption and 23
  // for the plain one, or 30 and 27 when UseSysCaptionHeight is set.
  auto caption = [&](int base) {
    if (!captioned) return 0;
    if (mode.UseSysCaptionHeight) return std::max(base, m.SysCaptionHeight + 4);
    return base != 0 ? base : m.SysCaptionHeight;
  };
  m.CaptionHeightExt = caption(ext ? skin.TitleHeight : 0);
  m.CaptionHeightPlain = caption(0);
  m.ExtraWidth = ext ? m.FrameBorderXExt - m.SysBorderWidth : 0;
  // With an extended caption of 30, a plain caption of 23 and a system border of 8, ExtraTitle is
  // -1.
  m.ExtraTitle = ext ? m.CaptionHeightExt - m.CaptionHeightPlain - m.SysBorderWidth : 0;
  // The menu height is one pixel short of SM_CYMENU; that pixel comes back as menuExtra in the
  // extended height and in the client offset.
  m.MenuHeight = w.ShowsMenu ? GetSystemMetrics(SM_CYMENU) - 1 : 0;
  m.MenuLineCount = w.ShowsMenu && !w.Minimized ? w.MenuLineCount : 0;
  const int menuExtra = m.MenuHeight > 0 ? 1 : 0;

  // A minimised form that is not the main form shrinks to its caption, and its width leaves out
  // the extra skin border.
  const bool iconicChild = w.Minimized && !w.MainForm;
  m.Width = iconicChild ? w.WindowWidth + sh.left + sh.right : w.WindowWidth + 2 * m.ExtraWidth + sh.left + sh.right;
  m.Height = iconicChild ? m.FrameBorderYPlain + m.CaptionHeightExt + 2 : w.WindowHeight;
  if (ext) m.Height += m.ExtraWidth + m.ExtraTitle + sh.top + sh.bottom + menuExtra;
  m.FrameRect = RECT{sh.left, sh.top, m.Width - sh.right, m.Height - sh.bottom};
  m.TitleRect = RECT{sh.left, sh.top, m.Width - sh.right,
                     iconicChild ? m.Height - sh.bottom : m.FrameBorderYPlain + m.CaptionHeightExt + sh.top};

  if (ext) {
    m.ClientOffsetX = m.FrameBorderXExt + w.FormBorderWidth + sh.left;
    // For example, a caption of 30, one menu line of 18, FormBorderWidth 0, a shadow top of 10 and
    // menuExtra 1 give 60.
    m.ClientOffsetY = m.CaptionHeightExt + m.MenuLineCount * m.MenuHeight + w.FormBorderWidth + sh.top + menuExtra;
  } else {
    // For example, a window 416 wide with a client 400 wide and no scroll bar gives 8.
    m.ClientOffsetX = (w.WindowWidth - w.ClientWidth - w.VScrollWidth) / 2;
    m.ClientOffsetY = w.WindowHeight - w.ClientHeight -
                      ((w.Style & WS_BORDER) ? m.FrameBorderXExt + w.FormBorderWidth : 0) - w.HScrollHeight;
  }
  return m;
}

int IconSizeRule(int available) {
  if (available <= 8) return 1;
  if (available <= 16) return 8;
  return 16;
}

RECT CaptionIconRect(const FrameMetrics& m, const FrameSkinValues& skin, const FrameWindowFacts& window,
                     bool extended, int iconWidth, int iconHeight) {
  RECT r;
  r.left = m.FrameBorderXExt + skin.ButtonLeft + m.Shadow.left;
  r.right = r.left + iconWidth;
  // The icon starts half a system border less one below the shadow top, then moves down by half of
  // the room left above the caption bottom. With a border of 8, no shadow, a caption of 30 and a
  // 16-pixel icon, top is 3, d is 11 and the final top is 8.
  r.top = m.SysBorderWidth / 2 + m.Shadow.top - 1;
  const int d = m.FrameBorderYPlain + m.CaptionHeightExt + m.Shadow.top - r.top - iconHeight;
  r.top += d / 2;
  if (extended) {
    r.top += skin.CenterOffset;
    // When maximised, the icon moves down by half the difference between the normal and maximised
    // caption heights, less 2.
    if (window.Maximized && skin.TitleHeight != skin.MaxHeight) r.top += (skin.TitleHeight - skin.MaxHeight) / 2 - 2;
  }
  r.bottom = r.top + iconHeight;
  return r;
}

RECT CaptionTextArea(const FrameMetrics& m, const FrameSkinValues& skin, const FrameWindowFacts& window,
                     bool extended, int iconWidth, bool hasCaptionSection, int buttonsWidth) {
  RECT r;
  r.left = m.FrameBorderXExt + iconWidth + skin.ButtonLeft + m.Shadow.left + (hasCaptionSection ? 2 : 0) + 4;
  // The right edge keeps 12 pixels clear of the title-button strip.
  r.right = m.Width - buttonsWidth - m.Shadow.right - 12;
  r.top = m.Shadow.top + (window.Maximized ? (extended ? 1 : 3) : 2);
  r.bottom = m.FrameBorderYPlain + m.CaptionHeightExt + m.Shadow.top;
  if (extended) {
    int shift = skin.CenterOffset;
    // The maximised shift here applies only when MaxHeight is set.
    if (window.Maximized && skin.MaxHeight != 0 && skin.TitleHeight != skin.MaxHeight)
      shift += (skin.TitleHeight - skin.MaxHeight) / 2;
    r.top += shift;
    r.bottom += shift;
  }
  return r;
}

CaptionAlign EffectiveCaptionAlign(CaptionAlign align, bool rightToLeft) {
  // Center stays unchanged; right-to-left swaps Left and Right.
  if (!rightToLeft || align == CaptionAlign::Center) return align;
  return align == CaptionAlign::Left ? CaptionAlign::Right : CaptionAlign::Left;
}

RECT AlignCaptionText(RECT r, int textWidth, int textHeight, int addedWidth, CaptionAlign align) {
  r.top += (r.bottom - r.top - textHeight) / 2;
  r.bottom = r.top + textHeight;
  const int width = r.right - r.left;
  // The needed width covers the caption, the added text and a 4-pixel gap.
  const int needed = textWidth + addedWidth + 4;
  if (align == CaptionAlign::Right) {
    // Right alignment moves the left edge only when the text fits; otherwise the text starts at
    // the left edge and is cut at the end.
    if (needed < width) r.left = r.right - needed;
  } else if (align == CaptionAlign::Center) {
    // For example, an area 200 wide, text 100 wide and no added text give needed 104, so left
    // moves right by 50 and right becomes left plus 100.
    r.left = std::max(r.left, r.left + (width - needed) / 2);
    r.right = std::min(r.left + textWidth, r.right);
  }
  return r;
}

RECT ExtendedFormRegion(const FrameMetrics& m, const FrameWindowFacts& window, bool useSysCaptionHeight) {
  // The region starts below the system border and caption and is inset by the system border on the
  // other three sides.
  const int top = useSysCaptionHeight ? m.SysBorderWidth + m.SysCaptionHeight : m.SysCaptionHeight + m.SysBorderWidth;
  return RECT{m.SysBorderWidth, top, window.WindowWidth - m.SysBorderWidth, window.WindowHeight - m.SysBorderWidth};
}

}  // namespace wt
