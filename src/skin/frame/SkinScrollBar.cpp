/*
 * Paints a scroll bar of a window dressed by a skin adapter into a 32-bit off-screen image and
 * copies that onto the given device context; InstallSkinScrollBars registers it as the scroll bar
 * painter. PaintSkinScrollBar picks the skin parts for the bar's direction, then paints the track,
 * a pressed page area, both arrows with glyphs and the thumb, in that order, through BarPainter,
 * which moves bar coordinates into the image. It returns false, drawing nothing, whenever a check
 * fails.
 */
#include "skin/frame/SkinScrollBar.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Rect.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/MainWnd.h"
#include "skin/frame/SectionColors.h"
#include "skin/paint/ImageItems.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

using Part = CommonIndices::ScrollPart;

// The section of each piece, by direction: [0] vertical, [1] horizontal.
constexpr const char16_t* kTrack[2] = {u"SCROLLBAR1V", u"SCROLLBAR1H"};
constexpr const char16_t* kPressedPage[2] = {u"SCROLLBAR2V", u"SCROLLBAR2H"};
constexpr const char16_t* kSlider[2] = {u"SCROLLSLIDERV", u"SCROLLSLIDERH"};
constexpr const char16_t* kBack[2] = {u"SCROLLBTNTOP", u"SCROLLBTNLEFT"};
constexpr const char16_t* kForward[2] = {u"SCROLLBTNBOTTOM", u"SCROLLBTNRIGHT"};

// State index of a piece: 0 while the bar is inactive or the piece is neither hot nor pressed, 2
// when pressed (pressed wins over hot), 1 when only hot.
int PartState(bool active, ScrollPart part, ScrollPart hot, ScrollPart pressed) {
  if (!active) return 0;
  if (pressed == part) return 2;
  return hot == part ? 1 : 0;
}

// One painter per call; every section and glyph paint shares its background descriptor.
struct BarPainter {
  TsSkinManager* manager;
  PixelBitmap& image;
  ParentBackground background;
  POINT origin;  // the bar's top-left in the caller's context

  // E.g. origin (100,20) turns a rect at (100,20) into one at (0,0) in the image.
  RECT Local(RECT r) const {
    OffsetRect(&r, -origin.x, -origin.y);
    return r;
  }
  void Section(const Part& part, const char16_t* name, RECT r, int state) {
    // Empty rects are skipped, so a zero-size arrow or page area paints nothing.
    if (IsRectEmpty(&r)) return;
    const RECT local = Local(r);
    PaintSectionItem(part.Section, name, background, part.HotPattern, part.Pattern, manager, image,
                     POINT{local.left, local.top}, local, state, 0);
  }
  // The arrows and the thumb lie on the track: their transparent parts show it.
  void OverTrack(PixelBitmap& under) {
    // Copies the image as painted so far (track and pressed page) and points the background at the
    // copy; it must run after the track and before the arrows and thumb, and the copy must live as
    // long as the painter uses it.
    under = image;
    background.Bitmap = &under;
    background.Ready = true;
  }
  void Glyph(const Part& part, RECT r, int state, bool enabled) {
    const SkinModel& model = manager->Model();
    // A part without a glyph, or with an index past the mask table, draws no glyph.
    if (part.Glyph < 0 || static_cast<size_t>(part.Glyph) >= model.SkinMaskTable.size() || IsRectEmpty(&r)) return;
    const TsMaskData& glyph = model.SkinMaskTable[static_cast<size_t>(part.Glyph)];
    const RECT local = Local(r);
    // Centred: a 17-pixel rect with a 9-pixel glyph puts it 4 pixels in.
    const POINT at{local.left + (RectWidth(local) - glyph.FrameWidth()) / 2,
                   local.top + (RectHeight(local) - glyph.FrameHeight()) / 2};
    PaintImageItem(image, at, state, background, glyph, enabled ? kGlyphNormal : kGlyphFaded);
  }
};

}  // namespace

void InstallSkinScrollBars() { SetScrollBarPainter(&PaintSkinScrollBar); }

bool PaintSkinScrollBar(HWND owner, HDC dc, const ScrollLayout& l, bool enabled, ScrollPart hot,
                        ScrollPart pressed) {
  TacMainWnd* adapter = TacMainWnd::AdapterOf(owner);
  // Only windows with an attached, scroll-capable adapter and an active manager are painted.
  if (adapter == nullptr || !adapter->Attached() || !IsScrollCapable(adapter->Kind())) return false;
  TsSkinManager* m = adapter->WndManager();
  if (m == nullptr || !m->Active()) return false;
  const CommonIndices& c = m->Model().Indices;
  const int dir = l.vertical ? 0 : 1;
  // Vertical bars use entries 1 and 3 for track and page, horizontal 0 and 2; dir (0 vertical)
  // picks the section names.
  const Part& track = c.ScrollBars[l.vertical ? 1 : 0];
  const Part& page = c.ScrollBars[l.vertical ? 3 : 2];
  const Part& slider = c.ScrollSliders[static_cast<size_t>(dir)];
  const Part& back = c.ScrollButtons[l.vertical ? 0 : 2];
  const Part& forward = c.ScrollButtons[l.vertical ? 1 : 3];
  // The page part may be missing; then no pressed page area is painted.
  if (track.Section < 0 || slider.Section < 0 || back.Section < 0 || forward.Section < 0) return false;
  const int w = RectWidth(l.bar), h = RectHeight(l.bar);
  if (w < 2 || h < 2) return false;

  PixelBitmap image = MakeBitmap32(w, h);
  BarPainter paint{m, image, ParentBackground{}, POINT{l.bar.left, l.bar.top}};
  // Background fill is the colour of the adapter's own skin section.
  paint.background.FillColor = ReadSectionColors(m, adapter->WndData().SkinSection).color;
  // An inactive bar paints every piece in state 0, fades the glyphs and paints no thumb.
  const bool active = enabled && !IsRectEmpty(&l.thumb);
  const bool over_track = active && (hot == ScrollPart::PageBack || hot == ScrollPart::PageForward);
  paint.Section(track, kTrack[dir], l.bar, over_track ? 1 : 0);
  if (active && page.Section >= 0 && (pressed == ScrollPart::PageBack || pressed == ScrollPart::PageForward)) {
    // The pressed page area runs from the track's start to the thumb's near edge, or from its far
    // edge to the end: a vertical track 17..183 with thumb 60..90 gives 17..60 for PageBack.
    RECT r = l.track;
    if (pressed == ScrollPart::PageBack) (l.vertical ? r.bottom : r.right) = l.vertical ? l.thumb.top : l.thumb.left;
    else (l.vertical ? r.top : r.left) = l.vertical ? l.thumb.bottom : l.thumb.right;
    paint.Section(page, kPressedPage[dir], r, 1);
  }
  PixelBitmap under;
  paint.OverTrack(under);
  const int back_state = PartState(active, ScrollPart::ArrowBack, hot, pressed);
  const int forward_state = PartState(active, ScrollPart::ArrowForward, hot, pressed);
  paint.Section(back, kBack[dir], l.arrowBack, back_state);
  paint.Glyph(back, l.arrowBack, back_state, active);
  paint.Section(forward, kForward[dir], l.arrowForward, forward_state);
  paint.Glyph(forward, l.arrowForward, forward_state, active);
  if (active) paint.Section(slider, kSlider[dir], l.thumb, PartState(true, ScrollPart::Thumb, hot, pressed));

  // Without a device context for the image nothing is copied and the call fails.
  HDC source = CreateDCForBitmap(&image);
  if (source == nullptr) return false;
  BitBlt(dc, l.bar.left, l.bar.top, w, h, source, 0, 0, SRCCOPY);
  DeleteDC(source);
  return true;
}

}  // namespace wt
