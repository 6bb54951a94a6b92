#pragma once
// The arithmetic of a skinned form's frame: border widths, caption heights, the size of the
// frame image and where the client area, the caption bar, the icon and the caption text lie in
// it. Pure computation from a few facts about the window and the skin, so every rule can be
// checked with exact numbers.
//
//   In extended-border mode the frame image is larger than the form by the skin's extra frame
//   and the shadow band around it (Sh = shadow margins):
//
//   +--------------------- W ---------------------+
//   |            shadow band, Sh.T high           |
//   |   +-------------- frame rectangle ------+   |
//   |   | caption bar (CaptionHeight(ext))    |   |
//   |   |  +---- client (ClientOffsetX/Y) --+ |   |
//   |   |  |                                | |   |  H
//   |   |  +--------------------------------+ |   |
//   |   +-------------------------------------+   |
//   |            shadow band, Sh.B high           |
//   +---------------------------------------------+

#include <cstdint>

#include "framework/CustomForm.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/user/UserTypes.h"

namespace wt {

class TsSkinData;

// The [GLOBALINFO] values the frame reads (the loader's defaults when a key is absent).
struct FrameSkinValues {
  int BorderWidth = 4;    // BORDERWIDTH
  int TitleHeight = 30;   // TITLEHEIGHT
  int MaxHeight = 0;      // MAXHEIGHT, 0: TITLEHEIGHT
  int FormOffset = 4;     // FORMOFFSET
  int AlignOffset = 0;    // ALIGNOFFSET
  int CenterOffset = 0;   // CENTEROFFSET
  int BorderMode = 0;     // BORDERMODE
  int ButtonLeft = 0;     // BILEFT
  int ButtonRight = 0;    // BIRIGHT
  int ButtonTop = 0;      // BITOP
  int ButtonSpace = 0;    // BISPACE
  int ButtonVAlign = 0;   // BIVALIGN

  static FrameSkinValues From(const TsSkinData& globals);
  // MAXHEIGHT, or TITLEHEIGHT when MAXHEIGHT is 0.
  int MaxCaption() const { return MaxHeight != 0 ? MaxHeight : TitleHeight; }
};

// What the frame needs to know about the window.
struct FrameWindowFacts {
  TFormBorderStyle BorderStyle = bsSizeable;
  DWORD Style = 0;            // GWL_STYLE
  bool MdiChild = false;
  bool MainForm = true;       // the application's main form
  bool Minimized = false;
  bool Maximized = false;
  int WindowWidth = 0;        // the window rectangle (the form's own system frame included)
  int WindowHeight = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  int FormBorderWidth = 0;    // the form's BorderWidth property
  bool ShowsMenu = false;     // a main menu in the non-client area
  int MenuLineCount = 0;
  int VScrollWidth = 0;       // shown skinned scroll bars
  int HScrollHeight = 0;
};

// Extended-border mode: the form owns a border window; Shadow is the manager's shadow band.
struct FrameMode {
  bool Extended = false;
  RECT Shadow{};
  bool UseSysCaptionHeight = false;
};

struct FrameMetrics {
  bool HasFrame = false;
  int SysBorderWidth = 0;
  int FrameBorderXExt = 0, FrameBorderXPlain = 0;
  int FrameBorderYExt = 0, FrameBorderYPlain = 0;
  int SysCaptionHeight = 0;
  int CaptionHeightExt = 0, CaptionHeightPlain = 0;
  int ExtraWidth = 0;
  int ExtraTitle = 0;
  int MenuHeight = 0;
  int MenuLineCount = 0;
  int Width = 0;   // W: the frame image
  int Height = 0;  // H
  RECT Shadow{};
  RECT FrameRect{};
  RECT TitleRect{};
  int ClientOffsetX = 0;
  int ClientOffsetY = 0;
};

FrameMetrics ComputeFrameMetrics(const FrameSkinValues& skin, const FrameWindowFacts& window, const FrameMode& mode);

// True when a maximised extended form must fall back to the system caption height: the skin's
// maximised caption is lower than the system caption height + 4.
bool NeedsSysCaptionHeight(const FrameSkinValues& skin, bool extended, bool maximized, int sysCaptionHeight);

// The caption icon size for an available height: -100..8 gives 1, 9..16 gives 8, above 16 gives 16.
int IconSizeRule(int available);

// Where the caption icon goes in the frame image (icon width and height given).
RECT CaptionIconRect(const FrameMetrics& m, const FrameSkinValues& skin, const FrameWindowFacts& window,
                     bool extended, int iconWidth, int iconHeight);

// The rectangle the caption text is laid out in (before vertical centring and alignment).
// `iconWidth` is 0 when no icon is shown; `buttonsWidth` is the title-button strip.
RECT CaptionTextArea(const FrameMetrics& m, const FrameSkinValues& skin, const FrameWindowFacts& window,
                     bool extended, int iconWidth, bool hasCaptionSection, int buttonsWidth);

enum class CaptionAlign { Left, Right, Center };
// The alignment a form shows: left and right swapped when it is laid out right to left.
CaptionAlign EffectiveCaptionAlign(CaptionAlign align, bool rightToLeft);
// Places text of the given size in `area`: centred vertically, then aligned; `addedWidth` is the
// width of a second text that follows the caption. Centred text never starts left of the area.
RECT AlignCaptionText(RECT area, int textWidth, int textHeight, int addedWidth, CaptionAlign align);

// The form's own window region in extended mode: its client part, in window coordinates.
RECT ExtendedFormRegion(const FrameMetrics& m, const FrameWindowFacts& window, bool useSysCaptionHeight);

}  // namespace wt
