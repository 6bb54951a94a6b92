#pragma once
// Test controls that carry control skin data the way skinned controls do (every message goes
// through CommonWndProc first), and small skins built straight into a manager's model.

#include <memory>
#include <string>
#include <utility>

#include "framework/CustomForm.h"
#include "framework/GraphicControl.h"
#include "framework/WinControl.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/common/CommonData.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"

namespace wt::test {

// A windowed control with skin data of any kind.
class SkinnedWindowed : public TWinControl {
 public:
  SkinnedWindowed(TComponent* owner, int kind) : TWinControl(owner), data(this, kind, true) {}
  TsCtrlSkinData data;
  int commands_seen = 0;  // skin commands that reached the control's own handling

 protected:
  void WndProc(TMessage& msg) override {
    if (data.CommonWndProc(msg)) return;
    if (msg.Msg == SkinCommand) ++commands_seen;
    TWinControl::WndProc(msg);
  }
};

// A windowless control with skin data.
class SkinnedGraphic : public TGraphicControl {
 public:
  SkinnedGraphic(TComponent* owner, int kind) : TGraphicControl(owner), data(this, kind, true) {}
  TsCtrlSkinData data;

 protected:
  void WndProc(TMessage& msg) override {
    if (data.CommonWndProc(msg)) return;
    TGraphicControl::WndProc(msg);
  }
};

// A form with no skin data: it does not know the skin command.
class PlainForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

// A section record with the values painting reads, normal and hot alike unless changed.
inline TsGeneralData MakeSection(std::u16string name, std::int32_t color, std::int32_t transparency = 0,
                                 std::int32_t states = 1) {
  TsGeneralData s;
  s.Name = std::move(name);
  s.States = states;
  s.Color = color;
  s.HotColor = color;
  s.Transparency = transparency;
  s.HotTransparency = transparency;
  s.GradientData.clear();
  FillStateView(s);
  return s;
}

// Makes the model look like a loaded skin (the tables are filled by the test).
inline void MarkLoaded(TsSkinManager& manager) { manager.Model().SkinGlobals.Active = true; }

// An image item cut from the master bitmap.
inline TsMaskData MakeItem(TsSkinManager& manager, std::u16string section, std::u16string key, RECT source,
                           int states, int mask_rows, int fill_mode, int ml = 0, int mt = 0, int mr = 0, int mb = 0) {
  TsMaskData item;
  item.Section = std::move(section);
  item.Key = std::move(key);
  item.SourceRect = source;
  item.StateCount = static_cast<std::int16_t>(states);
  item.MaskRows = static_cast<std::int16_t>(mask_rows);
  item.FillMode = static_cast<std::int16_t>(fill_mode);
  item.Owner = &manager;
  item.MarginLeft = static_cast<std::int16_t>(ml);
  item.MarginTop = static_cast<std::int16_t>(mt);
  item.MarginRight = static_cast<std::int16_t>(mr);
  item.MarginBottom = static_cast<std::int16_t>(mb);
  return item;
}

}  // namespace wt::test
