#pragma once
// The caption buttons of a skinned form as geometry: which system buttons show, how wide and
// high each is, where each sits in the frame image and which hit code a point gives. No
// painting and no input here (TitleButtons does those).
//
//   Buttons are laid out from the right edge of the frame, Close first:
//
//       [User 1][User 0] 8 [Help][Min][Max][Close] BIRIGHT | border | shadow
//              <- gap (BISPACE) between neighbours; negative overlaps

#include <array>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "skin/frame/FrameMetrics.h"
#include "skin/frame/SystemMenuRules.h"

namespace wt {

enum CaptionButtonIndex : int { cbMin = 0, cbMax = 1, cbClose = 2, cbHelp = 3 };
inline constexpr int kCaptionButtonCount = 4;
// A missing image makes a button (and, for Close, every button) this many pixels wide / high.
inline constexpr int kMissingButtonSize = 21;
// User buttons answer hit tests with this plus their index; they follow the system buttons
// after this much more room.
inline constexpr int kUserButtonHitBase = 1000;
inline constexpr int kUserButtonsGap = 8;

struct CaptionButtonState {
  int State = 0;        // 0 normal, 1 hot, 2 pressed, -1 none
  int ImageIndex = -1;  // in the skin's image table
  RECT Bounds{};        // in the frame image
  bool Aligned = false; // follows BIVALIGN
  int GlowHandle = -1;
  int HitCode = 0;
  bool Shown = false;
  int Width = kMissingButtonSize;
  int Frames = 1;       // frames of the image (normal, hot, pressed)
  bool Enabled = true;  // user buttons: a disabled one gives no hit code of its own
};

struct CaptionButtons {
  std::array<CaptionButtonState, kCaptionButtonCount> Button{};
  int Height = kMissingButtonSize;  // the Close image's height, for every button
  bool HelpIcon = false;            // biHelp (or WS_EX_CONTEXTHELP for the border window)
  std::vector<CaptionButtonState> User;  // the form's own buttons, Shown when Visible

  CaptionButtonState& operator[](int i) { return Button[static_cast<size_t>(i)]; }
  const CaptionButtonState& operator[](int i) const { return Button[static_cast<size_t>(i)]; }
};

// The names of the images for each button of a border style (see ChooseButtonImages).
struct ButtonImageNames {
  std::array<const char16_t*, kCaptionButtonCount> Name{};
  std::array<bool, kCaptionButtonCount> Aligned{};
};
// `has(name)` tells whether the skin's GLOBALINFO has the image. `closeAlone`: the form shows
// no Min or Max button (or has no system menu object yet).
template <class Has>
ButtonImageNames ChooseButtonImages(TFormBorderStyle style, bool closeAlone, Has has) {
  ButtonImageNames n;
  if (style == bsSingle || style == bsSizeable) {
    n.Name = {u"BICONMIN", u"BICONMAX", closeAlone && has(u"BICLOSEALONE") ? u"BICLOSEALONE" : u"BICONCLOSE",
              u"BICONHELP"};
    n.Aligned = {true, true, true, false};
  } else {
    n.Name = {u"SICONMIN", u"SICONMAX", u"SICONCLOSE", has(u"SICONHELP") ? u"SICONHELP" : u"BICONHELP"};
    n.Aligned = {false, false, false, false};
  }
  if (!has(n.Name[cbClose])) {  // no close image of this kind: the big set, all aligned
    n.Name = {u"BICONMIN", u"BICONMAX", u"BICONCLOSE", u"BICONHELP"};
    n.Aligned = {true, true, true, true};
  }
  return n;
}

// Which system buttons show: Close with VisibleClose, Max with VisibleMax, Min with
// VisibleMin, Help with biHelp and VisibleClose; each only when its image exists.
void DecideShownButtons(CaptionButtons& b, const SystemMenuRules& rules);

struct TitleButtonPlace {
  FrameMetrics Metrics;
  FrameSkinValues Skin;
  TFormBorderStyle BorderStyle = bsSizeable;
  bool Extended = false;
  bool Maximized = false;        // the window is zoomed
  bool StateMaximized = false;   // WindowState is wsMaximized
  bool Composition = false;
  bool UseSysCaptionHeight = false;
  int BorderTopOffset = 0;       // the border window's TopOffset
};

int ButtonGap(const TitleButtonPlace& p);
// How much a maximised extended form's caption differs from the system's: the BORDERMODE 1
// extra height and BITOP, less what the skin's caption exceeds the system caption + 4 by.
int TitleDelta(const FrameSkinValues& k, const FrameMetrics& m);
// Sets Bounds of every shown button.
void PlaceTitleButtons(CaptionButtons& b, const TitleButtonPlace& p);
// The width of the button strip (the caption text stops before it).
int ButtonsWidth(const CaptionButtons& b, const TitleButtonPlace& p, bool visibleClose);

// The hit code of a point in frame-image coordinates: HTCLOSE, HTMAXBUTTON, HTMINBUTTON,
// HTHELP, HTCAPTION (a shown but disabled Min or Max), or `none`.
int CaptionButtonHit(const CaptionButtons& b, POINT p, const SystemMenuRules& rules, int none);

}  // namespace wt
