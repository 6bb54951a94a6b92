// The contact sheet of the program's own skin as the painters paint it: every section in the
// states 0, 1 and 2 at a size that suits it, over the form colour, labelled. Written to
// docs/skin-sections.png by `make docs` for review (the build tree otherwise).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "framework/GraphicsObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/Text.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/TacFast32.h"
#include "support/Snapshots.h"

namespace wt {
namespace {

SIZE CellSize(const std::u16string& name) {
  static const std::map<std::u16string, SIZE> sizes = {
      {u"FORM", {160, 80}},        {u"DIALOG", {160, 80}},       {u"FORMTITLE", {160, 30}},
      {u"MENULINE", {160, 22}},    {u"MAINMENU", {160, 22}},     {u"MENUITEM", {120, 22}},
      {u"SELECTION", {120, 22}},   {u"HINT", {110, 24}},         {u"BARTITLE", {120, 24}},
      {u"SPLITTER", {120, 8}},     {u"DIVIDER", {120, 8}},       {u"DRAGBAR", {120, 10}},
      {u"GRIPH", {40, 12}},        {u"GRIPV", {12, 40}},         {u"EDIT", {120, 21}},
      {u"ALPHAEDIT", {120, 21}},   {u"COMBOBOX", {120, 21}},     {u"ALPHACOMBOBOX", {120, 21}},
      {u"COMBOBTN", {17, 21}},     {u"UPDOWNBTN", {17, 21}},     {u"CHECKBOX", {100, 19}},
      {u"RADIOBUTTON", {100, 19}}, {u"BUTTON", {83, 25}},        {u"BITBUTTON", {83, 25}},
      {u"WEBBUTTON", {83, 25}},    {u"SPEEDBUTTON", {83, 25}},   {u"TOOLBUTTON", {40, 36}},
      {u"COLHEADER", {83, 22}},    {u"SPEEDBUTTON_SMALL", {23, 22}}, {u"BUTTON_HUGE", {120, 40}},
      {u"TABTOP", {70, 22}},       {u"TABBOTTOM", {70, 22}},     {u"TABLEFT", {22, 60}},
      {u"TABRIGHT", {22, 60}},     {u"SCROLLBAR1H", {120, 17}},  {u"SCROLLBAR2H", {120, 17}},
      {u"SCROLLSLIDERH", {60, 17}}, {u"SCROLLBAR1V", {17, 60}},  {u"SCROLLBAR2V", {17, 60}},
      {u"SCROLLSLIDERV", {17, 50}}, {u"SCROLLBTNLEFT", {17, 17}}, {u"SCROLLBTNTOP", {17, 17}},
      {u"SCROLLBTNRIGHT", {17, 17}}, {u"SCROLLBTNBOTTOM", {17, 17}}, {u"GAUGE", {120, 18}},
      {u"PROGRESSH", {120, 18}},   {u"PROGRESSV", {18, 60}},     {u"TRACKBAR", {120, 26}},
      {u"SLIDERCHANNEL", {120, 6}}, {u"SLIDERTHUMB", {11, 21}},
  };
  auto it = sizes.find(name);
  return it != sizes.end() ? it->second : SIZE{120, 50};
}

TEST(SkinSectionsSheet, EverySectionInThreeStates) {
  if (InternalSkinPackage().empty()) GTEST_SKIP() << "no internal skin in this build";
  TsSkinManager manager(nullptr);
  ASSERT_TRUE(AddInternalSkin(manager));
  manager.SetSkinName(kInternalSkinName);
  ASSERT_TRUE(manager.SkinGlobals().Active);
  const auto& sections = manager.Model().SkinSectionTable;
  const int form = manager.GetSkinIndex(u"FORM");
  ASSERT_GE(form, 0);
  const COLORREF form_color = ResolveColor(static_cast<COLORREF>(sections[form].Color));
  const COLORREF text_color = static_cast<COLORREF>(sections[form].FontColor[0]);

  // Two columns of rows: the name, then the three states.
  constexpr int kLabel = 136, kGap = 10, kMargin = 12, kHeader = 26;
  std::vector<int> shown;
  for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
    if (sections[i].Name != u"GLOBALINFO") shown.push_back(i);
  }
  const int half = static_cast<int>(shown.size() + 1) / 2;
  int column_width = 0;
  std::vector<int> heights(2, kHeader);
  for (int k = 0; k < static_cast<int>(shown.size()); ++k) {
    SIZE s = CellSize(sections[shown[k]].Name);
    column_width = std::max(column_width, kLabel + 3 * (static_cast<int>(s.cx) + kGap));
    heights[k / half] += std::max<int>(s.cy, 14) + kGap;
  }
  const int width = 2 * column_width + 3 * kMargin, height = std::max(heights[0], heights[1]) + 2 * kMargin;
  PixelBitmap sheet = MakeBitmap32(width, height);
  FillRect32(sheet, RECT{0, 0, width, height}, form_color);
  HDC dc = CreateDCForBitmap(&sheet);
  ASSERT_NE(dc, nullptr);
  TFont font;
  font.SetName(u"Tahoma");
  font.SetHeight(-11);
  SelectObject(dc, font.Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text_color);
  ParentBackground parent;
  parent.FillColor = form_color;

  for (int column = 0; column < 2; ++column) {
    const int x0 = kMargin + column * (column_width + kMargin);
    int y = kMargin;
    RECT head{x0, y, x0 + kLabel, y + 16};
    DrawTextW(dc, u"section", &head, DT_SINGLELINE | DT_NOPREFIX);
    const char16_t* states[3] = {u"0 normal", u"1 hot", u"2 pressed"};
    int max_cell = 0;
    for (int k = column * half; k < std::min<int>((column + 1) * half, shown.size()); ++k) {
      max_cell = std::max<int>(max_cell, CellSize(sections[shown[k]].Name).cx);
    }
    for (int s = 0; s < 3; ++s) {
      RECT r{x0 + kLabel + s * (max_cell + kGap), y, x0 + kLabel + (s + 1) * (max_cell + kGap), y + 16};
      DrawTextW(dc, states[s], &r, DT_SINGLELINE | DT_NOPREFIX);
    }
    y += kHeader;
    for (int k = column * half; k < std::min<int>((column + 1) * half, shown.size()); ++k) {
      const TsGeneralData& section = sections[shown[k]];
      const SIZE size = CellSize(section.Name);
      const int row_height = std::max<int>(size.cy, 14);
      RECT label{x0, y, x0 + kLabel - 4, y + row_height};
      DrawTextW(dc, section.Name, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
      for (int s = 0; s < 3; ++s) {
        const int x = x0 + kLabel + s * (max_cell + kGap);
        PaintSectionToDC(shown[k], section.Name, parent, &manager, dc,
                         RECT{x, y, x + static_cast<int>(size.cx), y + static_cast<int>(size.cy)}, s, 1);
      }
      y += row_height + kGap;
    }
  }
  DeleteDC(dc);

  // The button's hot face differs from the form colour somewhere.
  bool button_painted = false;
  for (int y = 0; y < height && !button_painted; ++y)
    for (int x = 0; x < width; ++x) button_painted |= (sheet.Row32(y)[x] & 0xFFFFFF) != (ColorToPixel(form_color) & 0xFFFFFF);
  EXPECT_TRUE(button_painted);
  EXPECT_EQ(SavePngFile(sheet, test::SnapshotPath("skin-sections.png"), PngAlpha::Opaque), u"");
}

}  // namespace
}  // namespace wt
