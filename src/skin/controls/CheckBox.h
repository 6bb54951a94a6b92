#pragma once
// TsCheckBox: a check box the skin draws completely: the background from its section (by
// default "CHECKBOX"), the box from the skin's glyph items "BOXUNCHECKED", "BOXCHECKED" and
// "BOXGRAYED" of [GLOBALINFO] (or from images the program supplies), the caption in the skin's
// text colours, hot, pressed and disabled looks, and fades between them. It keeps the standard
// check box's behaviour (three states, toggling by click or space bar, OnClick) and adds a
// read-only mode, margins, a focus frame and custom glyphs.
//
// A glyph image holds its frames side by side, each glyph-width wide:
//   +--------+--------+--------+
//   | normal |  hot   | pressed|   a 48 x 16 image gives three 16 x 16 frames; one whose width
//   +--------+--------+--------+   is not a whole multiple of its height is one frame

#include <memory>

#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/StdCtrls.h"
#include "skin/common/CommonData.h"
#include "skin/paint/Fade.h"
#include "skin/paint/primitives/DisabledLook.h"

namespace wt {

class TsCheckBox : public TCheckBox {
 public:
  explicit TsCheckBox(TComponent* owner);
  ~TsCheckBox() override;

  TsCtrlSkinData& SkinData() { return *skin_data_; }
  int Margin() const { return margin_; }
  void SetMargin(int margin);
  int TextIndent() const { return text_indent_; }
  void SetTextIndent(int indent);
  bool ShowFocus() const { return show_focus_; }
  void SetShowFocus(bool on);
  bool ReadOnly = false;  // clicks and the space bar neither press nor toggle
  TsDisabledKind DisabledKind() const { return disabled_kind_; }
  void SetDisabledKind(TsDisabledKind kind);
  TacAnimatEvents AnimatEvents{aeGlobalDef};
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  // Custom glyphs; call GlyphsChanged after changing them.
  TBitmap GlyphChecked;
  TBitmap GlyphUnChecked;
  void GlyphsChanged();
  TImageList* Images() const { return images_.Get(); }
  void SetImages(TImageList* images);
  int ImgChecked() const { return img_checked_; }
  void SetImgChecked(int index);
  int ImgUnchecked() const { return img_unchecked_; }
  void SetImgUnchecked(int index);

  // Ignored while loading; a change repaints at once (no fade) and calls OnClick.
  void SetChecked(bool on);
  bool Pressed() const { return pressed_; }
  // Unchecked -> grayed (AllowGrayed) or checked; checked -> unchecked; grayed -> checked.
  void Toggle() override;

  // The glyph's size, its rectangle in the control, and the frame shown now.
  SIZE GlyphSize();
  RECT GlyphRect();
  int GlyphFrame(int frameCount) const;
  void PrepareCheckCache();
  void AdjustSize();

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

 protected:
  void WndProc(TMessage& msg) override;
  void Clicked() override {}  // the state changes through Toggle

 private:
  bool Skinned() const;
  bool Active() const;  // hot: focused or under the mouse, and not read-only
  const TsMaskData* SkinGlyph(TCheckBoxState state) const;
  bool UsesImageList() const;
  const TBitmap* CustomGlyph() const;
  RECT CaptionRect(TCanvas& canvas, SIZE glyph);
  void DrawGlyph(PixelBitmap& cache, const ParentBackground& background);
  void PaintToWindow(HDC dc);
  void StartCheckFade(TacAnimatEvent event, bool halve);
  void Release();
  bool HandleInput(TMessage& msg);
  void RepaintNow();

  std::unique_ptr<TsCtrlSkinData> skin_data_;
  std::unique_ptr<TsFadeTimer> fade_;
  int margin_ = 2;
  int text_indent_ = 0;
  bool show_focus_ = true;
  TsDisabledKind disabled_kind_ = dkBlended;
  bool auto_size_ = true;
  ComponentRef<TImageList> images_{this};
  int img_checked_ = 0;
  int img_unchecked_ = 0;
  bool pressed_ = false;
};

}  // namespace wt
