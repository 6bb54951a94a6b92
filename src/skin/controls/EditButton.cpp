/*
 * Supplies the combo edit's button glyphs and the button window itself. Built-in glyphs are
 * decoded once from resources into up to three state frames each. A glyph mode with an image list
 * cuts its frame from the list instead, and GlyphWidth gives the width ButtonWidth uses.
 * TsEditButton builds its look in PrepareButtonCache: the skin section over the edit's cached
 * image at the button's place (or a plain fill when unskinned), the centred glyph on top, then the
 * disabled look. Mouse messages track hover and press with capture, start hover fades, repaint the
 * edit and call ButtonClick on a release inside.
 */
#include "skin/controls/EditButton.h"

#include <algorithm>
#include <array>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Messages.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/SysColors.h"
#include "platform/kernel/Resources.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/User.h"
#include "skin/common/ControlKinds.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/controls/ComboEdit.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/TacFastSum32.h"

namespace wt {

namespace {

// Normal, hot and pressed: a button state indexes the frame directly.
constexpr int kGlyphFrames = 3;
// One per resource name in EditGlyph.
constexpr int kGlyphImages = 5;

// Column `frame` of `frames` equal columns of `image`.
PixelBitmap CutFrame(const PixelBitmap& image, int frame, int frames) {
  // Example: frame 1 of a 48×16 strip in 3 frames copies columns 16 to 31.
  const int width = image.Width() / frames, height = image.Height();
  PixelBitmap cell(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) cell.Row32(y)[x] = image.Row32(y)[frame * width + x];
  return cell;
}

// Frames per image: width div height when the width is a whole multiple of the height, else 1.
int FramesOf(int width, int height) { return height > 0 && width >= height && width % height == 0 ? width / height : 1; }

// Puts a straight-alpha glyph over `target` at (x, y); `opacity` 0..255 scales its alpha, `grey`
// draws it in its luminance.
void DrawGlyph(PixelBitmap& target, const PixelBitmap& glyph, int x0, int y0, int opacity, bool grey) {
  for (int y = 0; y < glyph.Height(); ++y) {
    const int ty = y0 + y;
    if (ty < 0 || ty >= target.Height()) continue;
    for (int x = 0; x < glyph.Width(); ++x) {
      const int tx = x0 + x;
      if (tx < 0 || tx >= target.Width()) continue;
      const std::uint32_t g = glyph.Row32(y)[x];
      // Example: glyph alpha 200 at opacity 128 gives 200 * 128 / 255 = 100.
      const int a = static_cast<int>(g >> 24) * opacity / 255;
      if (a == 0) continue;
      int b = g & 0xFF, gr = (g >> 8) & 0xFF, r = (g >> 16) & 0xFF;
      // The weights 77, 151 and 28 add up to 256, so the shift by 8 keeps grey within 0..255.
      if (grey) b = gr = r = (r * 77 + gr * 151 + b * 28) >> 8;
      std::uint32_t& t = target.Row32(ty)[tx];
      // Rounded straight-alpha blend: a of 255 gives the glyph's colour, a of 0 leaves the target.
      auto mix = [a](int over, int under) { return (over * a + under * (255 - a) + 127) / 255; };
      const int tb = mix(b, t & 0xFF), tg = mix(gr, (t >> 8) & 0xFF), tr = mix(r, (t >> 16) & 0xFF);
      // The target's alpha byte is kept; only the colour channels change.
      t = (t & 0xFF000000u) | static_cast<std::uint32_t>(tr << 16 | tg << 8 | tb);
    }
  }
}

// A null list or an out-of-range index counts as not held.
bool ListHolds(const TImageList* list, int index) { return list && index >= 0 && index < list->Count(); }

}  // namespace

const PixelBitmap* EditGlyph(int image, int frame) {
  // Decoded once, on the first call. A missing or undecodable resource, or an image shorter than
  // kEditGlyphSize, leaves its slots empty.
  static const std::array<std::array<PixelBitmap, kGlyphFrames>, kGlyphImages> glyphs = [] {
    std::array<std::array<PixelBitmap, kGlyphFrames>, kGlyphImages> out{};
    const char16_t* names[] = {u"SF", u"SR", u"SD", u"SE", u"SC"};
    for (int i = 0; i < kGlyphImages; ++i) {
      std::span<const std::byte> bytes = FindResource(names[i]);
      if (bytes.empty()) continue;
      DecodedImage decoded = DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
      if (!decoded.ok() || decoded.bitmap.Height() < kEditGlyphSize) continue;
      // A strip whose width is not a whole multiple of its height counts as one frame; frames past
      // the third are ignored.
      const int frames = FramesOf(decoded.bitmap.Width(), decoded.bitmap.Height());
      for (int f = 0; f < std::min(frames, kGlyphFrames); ++f)
        out[static_cast<size_t>(i)][static_cast<size_t>(f)] = CutFrame(decoded.bitmap, f, frames);
    }
    return out;
  }();
  if (image < 0 || image >= kGlyphImages || frame < 0) return nullptr;
  const auto& frames = glyphs[static_cast<size_t>(image)];
  // Frames past the last clamp to it (frame 5 uses frame 2). An empty chosen frame falls back to
  // frame 0, and with no frame 0 the result is null.
  const PixelBitmap& chosen = frames[static_cast<size_t>(std::min(frame, kGlyphFrames - 1))];
  if (!chosen.Empty()) return &chosen;
  return frames[0].Empty() ? nullptr : &frames[0];
}

PixelBitmap GlyphFor(const TsGlyphMode& mode, int default_index, int state) {
  if (ListHolds(mode.Images, mode.ImageIndex)) {
    // State 2 is pressed, 1 hot, anything else normal; an out-of-range hot or pressed index falls
    // back to ImageIndex.
    const int wanted = state == 2 ? mode.ImageIndexPressed : state == 1 ? mode.ImageIndexHot : mode.ImageIndex;
    const int index = ListHolds(mode.Images, wanted) ? wanted : mode.ImageIndex;
    TBitmap image;
    // A failed fetch gives an empty glyph, and the button then draws none.
    if (!mode.Images->GetBitmap(index, image)) return {};
    const int frames = FramesOf(mode.Images->Width(), mode.Images->Height());
    // The frame is the state clamped to the list's frame count, so a one-frame list cuts frame 0
    // for states 0 to 2.
    return CutFrame(image.Pixels(), std::min(state, frames - 1), frames);
  }
  const PixelBitmap* glyph = EditGlyph(default_index, state);
  return glyph ? *glyph : PixelBitmap{};
}

int GlyphWidth(const TsGlyphMode& mode) {
  // A list's width is divided by its frame count: 48×16 gives 16.
  if (!ListHolds(mode.Images, mode.ImageIndex)) return kEditGlyphSize;
  return mode.Images->Width() / FramesOf(mode.Images->Width(), mode.Images->Height());
}

// ---- TsEditButton -------------------------------------------------------------------------

TsEditButton::TsEditButton(TsCustomComboEdit* edit)
    : TWinControl(edit), edit_(edit), skin_data_(std::make_unique<TsCtrlSkinData>(this, kKindButton)) {
  skin_data_->SetSkinSection(u"SPEEDBUTTON_SMALL");
  SetTabStop(false);
  SetCursor(crArrow);
  // Initial size only; PlaceButton sets the bounds from ButtonWidth and the client height.
  SetBounds(0, 0, kEditGlyphSize + 2, 17);
}

TsEditButton::~TsEditButton() { StopButtonFade(); }

void TsEditButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.Style |= WS_CLIPSIBLINGS;
}

int TsEditButton::ButtonState() const {
  // Pressed shows only while the pointer is over the button; dragging off during a press gives 0.
  if (pressed_ && skin_data_->MouseAbove) return 2;
  return skin_data_->MouseAbove ? 1 : 0;
}

void TsEditButton::PrepareButtonCache() {
  TsCommonData& d = *skin_data_;
  d.PrepareCache();
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  HDC wdc = d.CacheBitmap->Canvas().Handle();
  TsCommonData& editData = edit_->SkinData();
  TsSkinManager* manager = editData.EffectiveManager();
  // Looked up through the edit's manager; -1 when the edit is unskinned, which chooses the plain
  // fill below.
  const int section = manager && editData.IsSkinned(true) ? manager->GetSkinIndex(u"SPEEDBUTTON_SMALL") : -1;
  ParentBackground background;
  const int state = ButtonState();
  // The edit's image under the button is the face's background (the button sits inside the
  // edit's 2-pixel frame).
  const POINT at{Left() + 2, Top() + 2};
  if (section >= 0) {
    // The face is painted over the edit's image, so a stale or missing image is rebuilt first.
    if (editData.BackgroundChanged || !editData.CacheBitmap) edit_->PrepareEditCache();
    if (editData.CacheBitmap) {
      background.Bitmap = &editData.CacheBitmap->Pixels();
      background.OffsetX = at.x;
      background.OffsetY = at.y;
      background.Ready = true;
    }
    PaintSectionToDC(section, u"SPEEDBUTTON_SMALL", background, manager, wdc, RECT{0, 0, w, h}, state, 1);
  } else {
    FillSolid(wdc, RECT{0, 0, w, h}, state ? flat::kHotFace : GetSysColor(COLOR_BTNFACE));
  }
  const TsGlyphMode& mode = edit_->GlyphMode;
  const PixelBitmap glyph = GlyphFor(mode, edit_->GlyphIndex(), state);
  if (!glyph.Empty()) {
    const bool normal = state == 0;
    // Blend (clamped to 0..100) fades only the normal glyph: Blend 40 gives opacity 255 * 60 / 100
    // = 153. Hot and pressed glyphs draw at full opacity.
    const int opacity = normal ? 255 * (100 - std::clamp(mode.Blend, 0, 100)) / 100 : 255;
    // Centred: an 18-wide button and a 16-wide glyph give an x offset of 1.
    DrawGlyph(d.CacheBitmap->Pixels(), glyph, (w - glyph.Width()) / 2, (h - glyph.Height()) / 2, opacity,
              normal && mode.Grayed);
  }
  // Only when skinned; the colour is fetched from the edit's owner control by skin command.
  if (!edit_->Enabled() && section >= 0) {
    TsCommonData* data = &editData;
    ApplyDisabledLook(d.CacheBitmap->Pixels(), dkBlended,
                      [data] { return static_cast<COLORREF>(SendSkinCommand(data->OwnerControl(), SkinCode::GetColor)); },
                      at, background);
  }
  d.BackgroundChanged = false;
}

// While a fade runs a repaint shows the frame the fade is at; otherwise the look itself.
void TsEditButton::PaintTo(HDC dc) {
  // The size check skips a fade image left from before a resize; the fresh look is drawn then.
  if (fade_ && fade_->Enabled() && skin_data_->CacheBitmap && fade_->FromImage.Width() == Width() &&
      fade_->FromImage.Height() == Height()) {
    fade_frame_.Assign(&fade_->FromImage);
    fade_frame_.SetPixelFormat(pf32bit);
    BlendBitmaps(fade_frame_.Pixels(), skin_data_->CacheBitmap->Pixels(),
                 FadeWeight(std::max(0, fade_->Step - 1), fade_->StepCount));
    BitBlt(dc, 0, 0, Width(), Height(), fade_frame_.Canvas().Handle(), 0, 0, SRCCOPY);
    return;
  }
  PrepareButtonCache();
  if (skin_data_->CacheBitmap)
    BitBlt(dc, 0, 0, Width(), Height(), skin_data_->CacheBitmap->Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsEditButton::StartHoverFade(TacAnimatEvent event) {
  TsCommonData& d = *skin_data_;
  if (d.SectionIndex < 0 && d.EffectiveManager()) d.UpdateIndexes();
  // The cache holds the look on the screen: the fade starts from it.
  d.BackgroundChanged = false;
  // Fades only on mouse enter and leave where FadeAllowed permits; with no fade started, the
  // window is just invalidated.
  StartFade(fade_, d, false, 1, FadeAllowed(event, TacAnimatEvents{aeMouseEnter, aeMouseLeave}, d.EffectiveManager()));
  if (!fade_) Invalidate();
}

bool TsEditButton::HandleSkinCommand(TMessage& msg) {
  switch (SkinCommandCode(msg.WParam)) {
    case SkinCode::IsSkinnedQuery:
      msg.Result = 1;  // painted here: no adapter dresses it
      return true;
    case SkinCode::PrepareImage:
      PrepareButtonCache();
      msg.Result = 0;
      return true;
    case SkinCode::StopFading: {
      const bool was_fading = fade_ != nullptr;
      StopButtonFade();
      if (was_fading) Invalidate();  // the look itself now
      msg.Result = 0;
      return true;
    }
    case SkinCode::ShowFadeFrame:
      msg.Result = 0;  // the fade puts its frame on the window
      return true;
    case SkinCode::SetNewSkin:
    case SkinCode::RefreshSkin:
    case SkinCode::RemoveSkin:
      StopButtonFade();
      // Skin changes drop the fade, find the section again and mark the cache stale; false lets
      // the base handler see them too.
      skin_data_->UpdateIndexes();
      skin_data_->BackgroundChanged = true;
      return false;
    default:
      return false;
  }
}

void TsEditButton::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case SkinCommand:
      if (HandleSkinCommand(msg)) return;
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      if (HDC dc = BeginPaint(Handle(), &ps)) {
        // PaintTo covers every pixel, which is why WM_ERASEBKGND below does nothing.
        PaintTo(dc);
        EndPaint(Handle(), &ps);
      }
      msg.Result = 0;
      return;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
      if (msg.WParam) PaintTo(reinterpret_cast<HDC>(msg.WParam));
      msg.Result = 0;
      return;
    case WM_ERASEBKGND:
      msg.Result = 1;
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      const bool enter = msg.Msg == CM_MOUSEENTER;
      // A disabled edit never shows its button hot.
      skin_data_->MouseAbove = enter && edit_->Enabled();
      // Leaving while this window holds the capture keeps the press, so returning over the button
      // and releasing still clicks.
      if (!enter && GetCapture() != Handle()) pressed_ = false;
      edit_->RepaintSkin();  // the edit follows (hot while its button is), under the button too
      if (edit_->Enabled()) StartHoverFade(enter ? aeMouseEnter : aeMouseLeave);
      else Invalidate();
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (edit_->Enabled()) {
        StopButtonFade();  // a press shows at once
        pressed_ = true;
        skin_data_->MouseAbove = true;
        // Capture keeps moves and the release coming while the pointer is outside the button.
        SetCapture(Handle());
        Invalidate();
      }
      msg.Result = 0;
      return;
    case WM_MOUSEMOVE:
      if (pressed_) {
        POINT p{GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)};
        // Hit test in client coordinates; the hover flag toggles as the pressed pointer leaves or
        // comes back.
        bool inside = p.x >= 0 && p.y >= 0 && p.x < Width() && p.y < Height();
        if (inside != skin_data_->MouseAbove) {
          skin_data_->MouseAbove = inside;
          Invalidate();
        }
      }
      break;
    case WM_LBUTTONUP: {
      if (!pressed_) break;
      pressed_ = false;
      POINT p{GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)};
      bool inside = p.x >= 0 && p.y >= 0 && p.x < Width() && p.y < Height();
      // Capture is released and the look repainted before the click, since ButtonClick may run a
      // modal dialog.
      if (GetCapture() == Handle()) ReleaseCapture();
      Invalidate();
      if (inside) edit_->ButtonClick();  // may run a modal dialog
      msg.Result = 0;
      return;
    }
    case WM_CAPTURECHANGED:
      // Losing the capture cancels the press without a click.
      pressed_ = false;
      Invalidate();
      break;
    case CM_ENABLEDCHANGED:
      StopButtonFade();
      break;
    default:
      break;
  }
  TWinControl::WndProc(msg);
}

}  // namespace wt
