/*
 * Paints push buttons, check boxes and radio buttons in the skin while the platform's button
 * procedure keeps its behaviour. TacButtonBase::WindowProc decides which messages reach the skin,
 * and it turns redraw off around messages that change state. Paint builds the whole face in an
 * off-screen pixel bitmap over what lies behind the control (BackgroundBehind) and copies it out
 * in one blit. Each subclass's PaintImage draws the section, the glyph or icon and the text into
 * that bitmap. Owner-drawn buttons get only their background filled.
 */
#include "skin/frame/ButtonWnds.h"

#include <algorithm>

#include "framework/Color.h"
#include "framework/WinControl.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/PixelBitmap.h"
#include "platform/gdi/Text.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/common/BackgroundInfo.h"
#include "skin/frame/SectionColors.h"
#include "skin/paint/ImageItems.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/ColorMix.h"
#include "skin/paint/primitives/ParentBackground.h"

namespace wt {
namespace {

// A disabled check box keeps 60 % of its own look over what lies behind.
constexpr int kDisabledKeepPercent = 60;
constexpr int kGlyphTextGap = 4;
constexpr int kDefaultGlyphSize = 16;

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }

// A memory context drawing into a pixel bitmap.
class ImageDC {
 public:
  // Wraps the pixel bitmap in a GDI bitmap selected into a memory DC. The destructor selects the
  // previous object back before deleting, because GDI will not delete a bitmap still selected into
  // a DC.
  explicit ImageDC(PixelBitmap& image) : bitmap_(WrapPixelBitmap(&image)), dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, bitmap_);
  }
  ~ImageDC() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  ImageDC(const ImageDC&) = delete;
  ImageDC& operator=(const ImageDC&) = delete;
  HDC dc() const { return dc_; }

 private:
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_;
};

// A disabled control keeps 60 % of its look over what lies behind it: the parent's image
// where the parent gives one, else its colour.
void FadeIntoBackground(PixelBitmap& image, const ParentBackground& background) {
  // Each channel is blended with rounding: own 200 over 100 behind gives (200*60 + 100*40 + 50) /
  // 100 = 160. Pixels whose place falls outside the parent's image keep their own value, and only
  // the first three bytes of each pixel change.
  const PixelBitmap* behind = background.Ready ? background.Bitmap : nullptr;
  if (behind == nullptr) {
    BlendColorRect(image, RECT{0, 0, image.Width() - 1, image.Height() - 1}, kDisabledKeepPercent,
                   background.FillColor);
    return;
  }
  for (int y = 0; y < image.Height(); ++y) {
    int by = y + background.OffsetY;
    for (int x = 0; x < image.Width(); ++x) {
      int bx = x + background.OffsetX;
      if (bx < 0 || by < 0 || bx >= behind->Width() || by >= behind->Height()) continue;
      std::uint8_t* own = image.Row(y) + x * image.BytesPerPixel();
      const std::uint8_t* under = behind->Row(by) + bx * behind->BytesPerPixel();
      for (int c = 0; c < 3; ++c)
        own[c] = static_cast<std::uint8_t>((own[c] * kDisabledKeepPercent + under[c] * (100 - kDisabledKeepPercent) + 50) / 100);
    }
  }
}

int GlyphIndex(const CommonIndices& ix, DWORD kind, UINT check) {
  bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
  // Indeterminate wins over checked and uses the check box's grayed glyph whatever the kind. Only
  // the two radio kinds pick radio glyphs.
  if (check & BST_INDETERMINATE) return ix.CheckBoxGrayed;
  if (check & BST_CHECKED) return radio ? ix.RadioChecked : ix.CheckBoxChecked;
  return radio ? ix.RadioUnchecked : ix.CheckBoxUnchecked;
}

}  // namespace

ParentBackground BackgroundBehind(HWND control) {
  ParentBackground background;
  HWND parent = GetParent(control);
  BackgroundInfo info;
  GetClientRect(control, &info.Area);
  // Only a child window asks its parent. A top-level control, or a parent that leaves the request
  // unanswered, falls back to the fill colour.
  if (parent != nullptr && (GetWindowLongW(control, GWL_STYLE) & WS_CHILD))
    SendMessageW(parent, SkinCommand, MakeSkinCommandParam(SkinCode::GetBackground), reinterpret_cast<LPARAM>(&info));
  if (info.FillKind == bfNotAnswered) {
    background.FillColor = ParentFillColor(control);
    return background;
  }
  background = ToParentBackground(info);
  if (background.Ready) {
    // The parent's image is the parent's whole surface: the control sits at its place in it.
    POINT origin{0, 0};
    // A control at (10, 30) in its parent reads the parent's image from (10, 30) on, added to any
    // offset the answer already carried.
    MapWindowPoints(control, parent, &origin, 1);
    background.OffsetX += origin.x;
    background.OffsetY += origin.y;
  }
  return background;
}

COLORREF ParentFillColor(HWND control) {
  // A framework control sits on its parent control's colour; a window of a dialog on what the
  // dialog answers for its static controls.
  if (TWinControl* own = TWinControl::FindControl(control); own != nullptr && own->Parent() != nullptr)
    return ColorToRGB(own->Parent()->Color());
  // ControlColors is given a throwaway memory DC so that the background colour set for the
  // static-control message can be read back from it.
  HDC dc = CreateCompatibleDC(nullptr);
  ControlColors(control, dc, WM_CTLCOLORSTATIC);
  COLORREF color = GetBkColor(dc);
  DeleteDC(dc);
  return color;
}

// ---- The shared part --------------------------------------------------------------------------

bool TacButtonBase::OwnerDrawn() const { return (Style(WndHandle()) & BS_TYPEMASK) == BS_OWNERDRAW; }

void TacButtonBase::Redraw() {
  // A hidden button is not painted. Erasing is off because the skin fills every pixel itself.
  if (!IsWindowVisible(WndHandle())) return;
  InvalidateRect(WndHandle(), nullptr, FALSE);
  UpdateWindow(WndHandle());
}

LRESULT TacButtonBase::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  HWND h = WndHandle();
  // Without an active skin or a section index, the control stays as the platform draws it.
  if (!SkinActive() || WndData().SkinIndex < 0) return TacMainWnd::WindowProc(msg, wp, lp);
  if (OwnerDrawn()) {
    if (msg != WM_ERASEBKGND) return TacMainWnd::WindowProc(msg, wp, lp);
    RECT r;
    GetClientRect(h, &r);
    // For owner-drawn buttons only the erase is taken over: it fills with the colour behind the
    // control, so the owner's drawing starts on it.
    FillSolid(reinterpret_cast<HDC>(wp), r, ParentFillColor(h));
    return 1;
  }
  if (TrackHot(msg)) Redraw();
  switch (msg) {
    case WM_ENABLE:
    case BM_SETCHECK:
    case BM_SETSTATE:
    case BM_SETSTYLE: {
      // The button's own painting would show for a moment: keep it off, then paint the skin.
      bool visible = IsWindowVisible(h);
      if (visible) SendMessageW(h, WM_SETREDRAW, FALSE, 0);
      // IsWindow is checked because the previous procedure may destroy the window while handling
      // the message. Redraw is turned back on only if it was turned off.
      LRESULT r = CallPrevious(msg, wp, lp);
      if (visible && IsWindow(h)) {
        SendMessageW(h, WM_SETREDRAW, TRUE, 0);
        Redraw();
      }
      return r;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      ControlPaint paint(h, wp);
      // While Updating is set, paint messages draw nothing. ActiveControlSet or ActiveControlLost
      // clears the flag and repaints.
      if (paint.dc() && !WndData().Updating) Paint(paint.dc());
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      break;
  }
  if (msg == SkinCommand &&
      (SkinCommandCode(wp) == SkinCode::ActiveControlSet || SkinCommandCode(wp) == SkinCode::ActiveControlLost)) {
    WndData().Updating = false;
    Redraw();
    return 0;
  }
  // These messages change focus, the pressed state or the caption inside the button procedure, so
  // the face is repainted after it returns.
  LRESULT r = TacMainWnd::WindowProc(msg, wp, lp);
  if (!IsWindow(h)) return r;
  bool space = (msg == WM_KEYDOWN || msg == WM_KEYUP) && wp == VK_SPACE;
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || space ||
      msg == WM_SETTEXT || msg == WM_CAPTURECHANGED)
    Redraw();
  return r;
}

void TacButtonBase::Paint(HDC target) {
  HWND h = WndHandle();
  RECT client;
  GetClientRect(h, &client);
  // A client area less than one pixel wide or high draws nothing.
  if (client.right < 1 || client.bottom < 1) return;
  PixelBitmap image(client.right, client.bottom);
  ParentBackground background = BackgroundBehind(h);
  ImageDC dc(image);
  auto font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
  // The control's font, or the default control font when WM_GETFONT answers none, stays selected
  // while PaintImage draws text. Transparent mode keeps the text from filling its background over
  // the skin.
  SelectObject(dc.dc(), font != nullptr ? font : DefaultControlFont());
  SetBkMode(dc.dc(), TRANSPARENT);
  PaintImage(image, dc.dc(), background);
  BitBlt(target, 0, 0, client.right, client.bottom, dc.dc(), 0, 0, SRCCOPY);
}

// ---- Check boxes and radio buttons ------------------------------------------------------------

TacCheckBoxWnd::TacCheckBoxWnd(HWND window, std::u16string_view section, TsSkinManager* manager, TacAdapterData* data)
    : TacButtonBase(window, 1, section.empty() ? u"CHECKBOX" : section, manager, data, TacAdapterKind::CheckBoxWnd) {}

void TacCheckBoxWnd::PaintImage(PixelBitmap& image, HDC dc, const ParentBackground& background) {
  HWND h = WndHandle();
  TsSkinManager* m = WndManager();
  DWORD style = Style(h);
  UINT state = static_cast<UINT>(SendMessageW(h, BM_GETSTATE, 0, 0));
  bool focused = GetFocus() == h;
  bool enabled = IsWindowEnabled(h);
  int w = image.Width(), ht = image.Height();
  // 2 when pressed, 1 when hot or focused, else 0. The glyph frame below is chosen the same way.
  int section_state = (state & BST_PUSHED) ? 2 : (Hot() || focused) ? 1 : 0;
  PaintSectionItem(WndData().SkinIndex, WndData().SkinSection, background, -1, -1, m, image, POINT{0, 0},
                   RECT{0, 0, w, ht}, section_state, 1);

  const SkinModel& model = m->Model();
  int glyph_index = GlyphIndex(model.Indices, style & BS_TYPEMASK, state);
  // An index outside the mask table leaves no glyph, and only the section and text are drawn.
  const TsMaskData* glyph = glyph_index >= 0 && static_cast<size_t>(glyph_index) < model.SkinMaskTable.size()
                                ? &model.SkinMaskTable[static_cast<size_t>(glyph_index)]
                                : nullptr;
  bool have_checked = model.Indices.CheckBoxChecked >= 0;
  // The glyph size falls back to 16 by 16 when there is no glyph or the skin has no checked glyph,
  // so the text still keeps its place.
  int gw = glyph != nullptr && have_checked ? glyph->FrameWidth() : kDefaultGlyphSize;
  int gh = glyph != nullptr && have_checked ? glyph->FrameHeight() : kDefaultGlyphSize;
  bool left_text = (style & BS_LEFTTEXT) != 0;

  std::u16string text = Text();
  if (!text.empty()) {
    bool multiline = (style & BS_MULTILINE) != 0;
    RECT measure{0, 0, std::max(0, w - gw - 2), 0};
    DrawTextW(dc, text, &measure, DT_CALCRECT | (multiline ? DT_WORDBREAK : DT_SINGLELINE));
    int th = RectHeight(measure);
    // Centred vertically: a 20-high box with 13-high text gives top 3 and a rectangle from 3 to
    // 17. Taller text is clamped to top 0.
    int top = std::max(0, (ht - th) / 2);
    RECT r{0, top, 0, ht - top};
    UINT format = multiline ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE;
    bool rtl = (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
    if (!left_text) {
      // Text after the glyph starts 4 pixels beyond it, moved up one pixel, and left one pixel
      // when multiline.
      r.left = gw + kGlyphTextGap;
      r.right = r.left + RectWidth(measure);
      OffsetRect(&r, multiline ? -1 : 0, -1);
    } else if (rtl) {
      // Right-to-left text before a right-hand glyph ends 6 pixels short of the glyph and is
      // right-aligned when single-line.
      r.right = w - gw - 6;
      r.left = r.right - RectWidth(measure);
      format |= DT_RTLREADING | (multiline ? 0 : DT_RIGHT);
    } else {
      r.left = 2;
      r.right = r.left + RectWidth(measure);
    }
    SectionColors colors = ReadSectionColors(m, WndData().SkinSection);
    SetTextColor(dc, section_state > 0 ? colors.hot_font : colors.font);
    DrawTextW(dc, text, &r, format);
    if (focused) {
      RECT f = r;
      InflateRect(&f, 1, 1);
      DrawFocusRect(dc, &f);
    }
  }
  if (glyph != nullptr) {
    int frame = (state & BST_PUSHED) ? 2 : (focused || Hot()) ? 1 : 0;
    // The glyph sits at the left edge, or flush right with BS_LEFTTEXT, centred vertically.
    POINT at{left_text ? w - gw : 0, (ht - gh) / 2};
    PaintImageItem(image, at, frame, background, *glyph);
  }
  // Fading runs last, so the section, text and glyph all blend into the background together.
  if (!enabled) FadeIntoBackground(image, background);
}

// ---- Push buttons ------------------------------------------------------------------------------

TacBtnWnd::TacBtnWnd(HWND window, std::u16string_view section, TsSkinManager* manager, TacAdapterData* data,
                     TacAdapterKind kind)
    : TacButtonBase(window, 1, section.empty() ? u"BUTTON" : section, manager, data, kind) {}

void TacBtnWnd::PaintImage(PixelBitmap& image, HDC dc, const ParentBackground& background) {
  HWND h = WndHandle();
  TsSkinManager* m = WndManager();
  UINT state = static_cast<UINT>(SendMessageW(h, BM_GETSTATE, 0, 0));
  bool focused = GetFocus() == h;
  bool enabled = IsWindowEnabled(h);
  int w = image.Width(), ht = image.Height();
  // A disabled button always shows state 0, even while pressed.
  int section_state = !enabled ? 0 : (state & BST_PUSHED) ? 2 : Hot() ? 1 : 0;
  PaintSectionItem(WndData().SkinIndex, WndData().SkinSection, background, -1, -1, m, image, POINT{0, 0},
                   RECT{0, 0, w, ht}, section_state, 1);
  SectionColors colors = ReadSectionColors(m, WndData().SkinSection);
  COLORREF text = section_state > 0 ? colors.hot_font : colors.font;
  // Disabled text lies halfway between the font colour and the fill colour behind the button.
  if (!enabled) text = WeighColors(text, background.FillColor, 0.5);
  SetTextColor(dc, text);
  RECT r{4, 3, w - 4, ht - 3};
  // Pressed content shifts one pixel right and down.
  if (section_state == 2) OffsetRect(&r, 1, 1);
  if (Style(h) & BS_ICON) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(h, BM_GETIMAGE, IMAGE_ICON, 0));
    SIZE size{};
    if (icon != nullptr && GetIconSize(icon, &size))
      DrawIconEx(dc, (r.left + r.right - size.cx) / 2, (r.top + r.bottom - size.cy) / 2, icon, 0, 0, 0, nullptr,
                 DI_NORMAL);
  } else {
    // Mnemonic underlines stay hidden until keyboard cues are shown.
    UINT prefix = KeyboardCuesShown() ? 0 : DT_HIDEPREFIX;
    DrawTextW(dc, Text(), &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | prefix);
  }
  if (focused && KeyboardCuesShown()) {
    RECT f{3, 3, w - 3, ht - 3};
    DrawFocusRect(dc, &f);
  }
}

}  // namespace wt
