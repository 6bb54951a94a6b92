#pragma once
// TsEditButton: the small button at the right edge of a combo edit (section
// "SPEEDBUTTON_SMALL", flat, arrow cursor, no caption). Its face lies over the edit's own image;
// its glyph follows its state (normal, hot, pressed) and comes from the edit's GlyphMode images
// or from the program's glyph list. Entering and leaving with the mouse fade between the looks
// as the skinned buttons do; a press shows at once.
//
//   program's glyph list: one image per glyph, three 16 x 16 frames side by side
//   +------+------+------+
//   |normal| hot  |press.|     frames per image = width div height (when it divides, else 1)
//   +------+------+------+

#include <memory>

#include "framework/ImageList.h"
#include "framework/WinControl.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/common/CommonData.h"
#include "skin/paint/Fade.h"

namespace wt {

class TsCustomComboEdit;

// The glyphs of the combo edits: five images from the program's resources ("SF", "SR", "SD",
// "SE", "SC"; a file, a folder, a date, a generic button, a calculator), three 16 x 16 frames
// each, as straight-alpha pixels. nullptr for a missing image; a missing frame gives frame 0.
const PixelBitmap* EditGlyph(int image, int frame);
inline constexpr int kEditGlyphFolder = 1;
inline constexpr int kEditGlyphSize = 16;

// Where a combo edit's button takes its glyph from. With Images holding ImageIndex the glyph is
// that image (ImageIndexHot while hot, ImageIndexPressed while pressed, each falling back to
// ImageIndex outside the list); otherwise the program's glyph list at the edit's own index.
struct TsGlyphMode {
  int Blend = 0;         // percent the glyph lets the face through while the button is normal
  bool Grayed = false;   // the glyph in grey while the button is normal
  std::u16string Hint;   // the button's hint
  TImageList* Images = nullptr;
  int ImageIndex = -1;
  int ImageIndexHot = -1;
  int ImageIndexPressed = -1;
};

// The glyph for a state (0 normal, 1 hot, 2 pressed), straight alpha; empty when there is none.
PixelBitmap GlyphFor(const TsGlyphMode& mode, int default_index, int state);
// The width of the glyphs GlyphFor gives (16 for the program's list).
int GlyphWidth(const TsGlyphMode& mode);

class TsEditButton : public TWinControl {
 public:
  explicit TsEditButton(TsCustomComboEdit* edit);
  ~TsEditButton() override;

  TsCtrlSkinData& SkinData() { return *skin_data_; }
  // 2 held down, 1 hot (the mouse above it), else 0.
  int ButtonState() const;
  bool Pressed() const { return pressed_; }
  // The fade running now, if any.
  TsFadeTimer* Fade() const { return fade_.get(); }
  // Paints the button's look into its cached image (the skin data's CacheBitmap).
  void PrepareButtonCache();
  // Puts what the button shows now on `dc` at (0, 0): the fade's frame while a fade runs, else
  // the look itself.
  void PaintTo(HDC dc);

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& msg) override;

 private:
  void StartHoverFade(TacAnimatEvent event);
  void StopButtonFade() { StopFade(fade_); }
  bool HandleSkinCommand(TMessage& msg);
  TsCustomComboEdit* edit_;
  std::unique_ptr<TsCtrlSkinData> skin_data_;
  std::unique_ptr<TsFadeTimer> fade_;
  TBitmap fade_frame_;  // the frame a repaint shows while a fade runs
  bool pressed_ = false;
};

}  // namespace wt
