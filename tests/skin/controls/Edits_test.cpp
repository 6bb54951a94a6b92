// The skinned edits: colours and frame from [EDIT], the cached image while not worked in, the
// disabled look, and the directory edit's button, key, picker hand-over and its rules.

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include <memory>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/ControlConstants.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinManager.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/HostInput.h"
#include "platform/user/User.h"
#include "skin/controls/DirectoryEdit.h"
#include "skin/controls/Edit.h"
#include "skin/controls/FolderPicker.h"
#include "support/QueuedInput.h"

namespace wt::test {
namespace {

// The fixture's skin sets this as the [EDIT] font colour; the first test expects an edit's font to
// carry exactly this value.
constexpr COLORREF kEditFont = 9013657;  // [EDIT] FONTCOLOR of the program's skin

// Each test gets a headless screen, an initialised application and one form that owns a skin
// manager running the embedded skin. panel_ is the form itself, so every control is parented
// straight onto it.
class EditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ = std::make_unique<HeadlessScreen>();
    Application->Initialize();
    form_ = new TForm(Application);
    form_->SetColor(RGB(45, 37, 37));
    manager_ = new TsSkinManager(form_);
    manager_->BeginFormLoading();
    // A build without an embedded skin has nothing to test here, so the test is skipped instead of
    // failing.
    if (!AddInternalSkin(*manager_)) GTEST_SKIP() << "the build embeds no skin";
    manager_->SetSkinName(kInternalSkinName);
    manager_->Loaded();
    form_->SetBounds(100, 100, 420, 160);
    panel_ = form_;
    // mkdtemp rewrites the XXXXXX in this local array and returns a pointer into it, so the result
    // is copied into folder_ before the array goes out of scope.
    char pattern[] = "/tmp/wt-edits-XXXXXX";
    folder_ = mkdtemp(pattern);
    // Saved because the directory edit changes the process's current directory (see the second
    // button click below); TearDown puts it back.
    start_dir_ = GetCurrentDirectoryPath();
  }
  void TearDown() override {
    // The picker lambda captures this fixture, so it is cleared before the fixture goes away.
    SetFolderPicker(nullptr);
    SetCurrentDirectoryPath(start_dir_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    // The form and everything it owns are freed before the screen they were shown on is released.
    Application->DestroyComponents();
    screen_.reset();
  }
  // The screen is pumped again after ProcessMessages so that painting caused by handling messages
  // also reaches the screen pixels.
  void Show() {
    form_->Show();
    screen_->Pump();
    Application->ProcessMessages();
    screen_->Pump();
  }
  // The pixels of a control's window (frame included) as the screen shows them.
  PixelBitmap Shot(TWinControl* c) {
    Application->ProcessMessages();
    screen_->Pump();
    RECT w{};
    GetWindowRect(c->Handle(), &w);
    const POINT o{w.left, w.top};
    PixelBitmap out(c->Width(), c->Height());
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x) out.Row32(y)[x] = screen_->PixelAt(o.x + x, o.y + y);
    return out;
  }
  TsDirectoryEdit* MakeDirectoryEdit() {
    auto* e = new TsDirectoryEdit(form_);
    e->SetParent(panel_);
    e->SetBounds(89, 40, 208, 21);
    // With direct input off, typed keys leave the text unchanged (see the typing test).
    e->SetDirectInput(false);
    return e;
  }
  // A picker that answers as a user would and remembers what it was asked.
  void AnswerPicker(bool ok, std::u16string choice) {
    // Each call appends the request to asked_ and saves the current directory at that moment. On
    // ok it writes the choice into the request and returns true. On cancel it returns false and
    // leaves the request's folder as it was.
    SetFolderPicker([this, ok, choice](FolderPickRequest& r) {
      asked_.push_back(r);
      dir_when_asked_ = GetCurrentDirectoryPath();
      if (ok) r.folder = choice;
      return ok;
    });
  }
  void ClickButton(TsCustomComboEdit* e) {
    TsEditButton* b = e->Button();
    // The click lands at the button's centre, converted to screen coordinates. Processing messages
    // afterwards makes the picker run before the test checks anything.
    screen_->Click(b->ClientToScreen(POINT{b->Width() / 2, b->Height() / 2}));
    Application->ProcessMessages();
  }
  std::u16string Folder() const { return PathFromNative(folder_); }

  std::unique_ptr<HeadlessScreen> screen_;
  TForm* form_ = nullptr;
  TWinControl* panel_ = nullptr;
  TsSkinManager* manager_ = nullptr;
  std::string folder_;
  std::u16string start_dir_;
  // One entry per picker call, so asked_.size() counts how many times the picker opened.
  std::vector<FolderPickRequest> asked_;
  std::u16string dir_when_asked_;
};

TEST_F(EditsTest, AnEditTakesItsColoursFromTheSkin) {
  auto* e = new TsEdit(form_);
  e->SetParent(panel_);
  e->SetBounds(42, 5, 344, 21);
  e->SetText(u"x");
  Show();
  EXPECT_EQ(e->SkinData().SkinSection(), u"EDIT");
  EXPECT_EQ(e->Color(), 0);
  EXPECT_EQ(e->Font().Color(), static_cast<TColor>(kEditFont));
}

// Selected text shows in the skin's selection colours, in the filter and in the folder field;
// with the skin gone it shows in the platform's highlight.
TEST_F(EditsTest, SelectedTextShowsInTheSkinsSelectionColours) {
  auto* filter = new TsEdit(form_);
  filter->SetParent(panel_);
  filter->SetBounds(42, 5, 344, 21);
  filter->SetText(u"*.txt;*.ini;*.csv");
  TsDirectoryEdit* field = MakeDirectoryEdit();
  field->SetText(u"/home/someone/documents");
  Show();
  // The two highlights must differ, or the pixel counts could not tell which one painted the
  // selection.
  const COLORREF skin = manager_->HighlightColor(false), system = GetSysColor(COLOR_HIGHLIGHT);
  ASSERT_NE(skin, system);
  // Focuses the control, selects all its text, forces a full repaint and then counts the pixels
  // whose low 24 bits equal the given colour. The mask drops the top byte of each screen pixel.
  auto count = [this](TWinControl* c, COLORREF color) {
    c->SetFocus();
    SendMessageW(c->Handle(), EM_SETSEL, 0, -1);
    InvalidateRect(c->Handle(), nullptr, TRUE);
    PixelBitmap shot = Shot(c);
    int n = 0;
    for (int y = 0; y < shot.Height(); ++y)
      for (int x = 0; x < shot.Width(); ++x) n += (shot.Row32(y)[x] & 0xFFFFFF) == color ? 1 : 0;
    return n;
  };
  const std::pair<TWinControl*, const char*> edits[] = {{filter, "filter"}, {field, "folder field"}};
  for (auto [c, name] : edits) {
    EXPECT_GT(count(c, skin), 40) << name;
    EXPECT_EQ(count(c, system), 0) << name;
  }
  // With the skin off, the same two edits must paint their selection in the platform highlight and
  // show none of the skin's.
  manager_->SetActive(false);
  for (auto [c, name] : edits) {
    EXPECT_GT(count(c, system), 40) << name;
    EXPECT_EQ(count(c, skin), 0) << name;
  }
}

TEST_F(EditsTest, TypingInTheFolderFieldChangesNothing) {
  auto* e = MakeDirectoryEdit();
  e->SetText(Folder());
  Show();
  e->SetFocus();
  // Three letters and a backspace are queued. They only arrive after the screen is pumped and the
  // messages are processed.
  QueueText(u"abc");
  QueueKeyPress(VK_BACK, u'\b');
  screen_->Pump();
  Application->ProcessMessages();
  EXPECT_EQ(e->Text(), Folder());
}

TEST_F(EditsTest, TheButtonOpensThePickerAndTheChoiceBecomesTextInitialDirAndCurrentDirectory) {
  // The chosen folder is created on disk because the choice also becomes the process's current
  // directory.
  std::filesystem::create_directories(folder_ + "/chosen");
  auto* e = MakeDirectoryEdit();
  Show();
  const std::u16string chosen = Folder() + u"/chosen";
  AnswerPicker(true, chosen);
  ClickButton(e);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].folder, u"");  // an empty field and no InitialDir: nothing to select
  EXPECT_EQ(asked_[0].root, u"rfDesktop");
  EXPECT_TRUE(asked_[0].allowCreate);
  EXPECT_EQ(e->Text(), chosen);
  EXPECT_EQ(e->InitialDir, chosen);
  EXPECT_EQ(e->Hint(), chosen);
  // The next time the picker opens on it, it is the process's current folder.
  ClickButton(e);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1].folder, chosen);
  EXPECT_EQ(dir_when_asked_, chosen);
}

TEST_F(EditsTest, CancelKeepsTheTextAndAMissingFolderStartsEmpty) {
  auto* e = MakeDirectoryEdit();
  // The text names a folder that does not exist, so the picker is asked with an empty folder;
  // cancelling leaves this text untouched.
  e->SetText(Folder() + u"/missing");
  Show();
  AnswerPicker(false, u"");
  ClickButton(e);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].folder, u"");
  EXPECT_EQ(e->Text(), Folder() + u"/missing");
}

TEST_F(EditsTest, AltDownClicksTheButtonUnlessItIsHidden) {
  auto* e = MakeDirectoryEdit();
  e->SetText(Folder());
  Show();
  AnswerPicker(false, u"");
  e->SetFocus();
  // Alt is held while Down is pressed, with the field focused. The picker answers cancel, so only
  // the call count changes.
  QueueKey(VK_MENU, true);
  QueueKeyPress(VK_DOWN);
  QueueKey(VK_MENU, false);
  screen_->Pump();
  Application->ProcessMessages();
  EXPECT_EQ(asked_.size(), 1u);
  // Hiding the button also makes its width 0, and then the same keys must not open the picker: the
  // count stays at 1.
  e->SetShowButton(false);
  EXPECT_FALSE(e->Button()->Visible());
  EXPECT_EQ(e->ButtonWidth(), 0);
  QueueKey(VK_MENU, true);
  QueueKeyPress(VK_DOWN);
  QueueKey(VK_MENU, false);
  screen_->Pump();
  Application->ProcessMessages();
  EXPECT_EQ(asked_.size(), 1u);
}

TEST_F(EditsTest, ReadOnlyKeepsTheButtonFromActing) {
  auto* e = MakeDirectoryEdit();
  Show();
  AnswerPicker(true, Folder());
  // While read-only, clicking the button never reaches the picker and the text stays empty.
  e->SetComboReadOnly(true);
  ClickButton(e);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(e->Text(), u"");
}

TEST_F(EditsTest, ALongPathShowsItsEndAndIsNotCut) {
  std::u16string base = u"/srv";
  while (base.size() < 300) base += u"/folder";
  auto* one = MakeDirectoryEdit();
  auto* two = MakeDirectoryEdit();
  two->SetTop(80);
  one->SetText(base + u"/alpha");
  two->SetText(base + u"/omega");
  Show();
  EXPECT_EQ(one->Text(), base + u"/alpha");  // no cut at 255 characters
  // The paths differ only at their ends, and the ends are what shows at the right.
  PixelBitmap a = Shot(one), b = Shot(two);
  int differing = 0;
  // The band compared is rows 3 to 17 and, for a 208-pixel field, columns 138 to 185, just left of
  // the right end where the two different path endings show.
  for (int y = 3; y < 18; ++y)
    for (int x = one->Width() - 70; x < one->Width() - 22; ++x) differing += a.Row32(y)[x] != b.Row32(y)[x];
  EXPECT_GT(differing, 10);
  // Worked in (the mouse above it), the field shows the platform's text: its end too.
  screen_->MoveMouse(one->ClientToScreen(POINT{40, 10}));
  a = Shot(one);
  EXPECT_TRUE(one->Active());
  screen_->MoveMouse(two->ClientToScreen(POINT{40, 10}));
  b = Shot(two);
  differing = 0;
  for (int y = 3; y < 18; ++y)
    for (int x = one->Width() - 70; x < one->Width() - 22; ++x) differing += a.Row32(y)[x] != b.Row32(y)[x];
  EXPECT_GT(differing, 10);
  EXPECT_EQ(one->Hint(), base + u"/alpha");
  // The shown text keeps the "/srv" start and the "/alpha" end around "..."; the hint keeps the
  // whole path.
  const std::u16string shown = one->ShownText();
  EXPECT_NE(shown.find(u"..."), std::u16string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 6), u"/alpha");
  EXPECT_EQ(shown.substr(0, 4), u"/srv");
}

TEST_F(EditsTest, ADisabledEditShowsTheDisabledLookTextIncluded) {
  auto* on = new TsEdit(form_);
  on->SetParent(panel_);
  on->SetBounds(10, 10, 150, 21);
  on->SetText(u"WWWW");
  auto* off = new TsEdit(form_);
  off->SetParent(panel_);
  off->SetBounds(10, 50, 150, 21);
  off->SetText(u"WWWW");
  off->SetEnabled(false);
  Show();
  PixelBitmap a = Shot(on), b = Shot(off);
  int differing = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 150; ++x) differing += (a.Row32(y)[x] != b.Row32(y)[x]) ? 1 : 0;
  // The threshold is half of the 3150 pixels (150 × 21), so more than 1575 pixels must differ.
  EXPECT_GT(differing, 150 * 21 / 2);  // blended toward the panel everywhere, the text too
}

}  // namespace
}  // namespace wt::test
