#pragma once
// TsPanel: a panel whose whole surface comes from a skin section (by default "PANEL"): the
// background, the border mask and the caption. A plain section (one colour, a thin border, the
// panel not hot) is painted straight onto the window; any other goes through the cached image
// of SkinData, which children ask for the background behind them.
//
// The section follows the outer bevel while it is still a bevel's default: none "CHECKBOX",
// lowered "PANEL_LOW", raised "PANEL"; a section chosen by hand stays.

#include <memory>

#include "framework/Canvas.h"
#include "framework/ExtCtrls.h"
#include "skin/common/CommonData.h"

namespace wt {

using TPaintEvent = Event<TObject*, TCanvas&>;

class TsPanel : public TPanel {
 public:
  explicit TsPanel(TComponent* owner);
  ~TsPanel() override;

  TsCtrlSkinData& SkinData() { return *skin_data_; }
  TPaintEvent OnPaint;  // after the skin painted, with the canvas painted on
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // The cached image: background, border, caption, OnPaint.
  void PreparePanelCache();
  // Puts the skinned panel onto `dc` (none: the panel's own canvas), from the cache or directly.
  void PaintPanel(HDC dc, bool paint_children);
  // The caption in skin colours within `area` (when ShowCaption).
  void DrawPanelCaption(RECT area, TCanvas* canvas, HDC dc);
  // Whether painting goes through the cached image.
  bool WorksThroughCache() const;

  void Invalidate() override;
  void Loaded() override;

 protected:
  void PaintWindow(HDC dc) override;
  void EraseBackground(HDC dc) override;
  void WndProc(TMessage& msg) override;

 private:
  void PaintDirect(HDC dc);
  void TellChildrenResume();
  RECT CaptionArea() const;
  void FollowBevel();

  std::unique_ptr<TsCtrlSkinData> skin_data_;
  TBevelCut last_bevel_;
};

}  // namespace wt
