#pragma once
// The main window on a headless screen, with its settings in a fresh folder and the message
// boxes of the application recorded (answered with OK) instead of shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "framework/Application.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/StandardControls.h"
#include "platform/user/User.h"

namespace wt {

struct RecordedBox {
  std::u16string text;
  std::u16string caption;
  UINT flags;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  void Start(const HeadlessOptions& options = {}) {
    screen_ = std::make_unique<HeadlessScreen>(options);
    TForm1::SetSettingsFile(Settings());
    Application->Initialize();
    Application->SetTitle(u"Wendtext");
    Application->SetMessageBoxHandler([this](HWND, std::u16string_view text, std::u16string_view caption, UINT flags) {
      boxes_.push_back({std::u16string(text), std::u16string(caption), flags});
      return 1;  // IDOK
    });
    RegisterStandardControls();
    form_ = Application->CreateForm<TForm1>(&Form1);
    form_->Show();
    screen_->Pump();
  }
  void Stop() {
    Application->DestroyComponents();
    Application->SetMessageBoxHandler(nullptr);
    TForm1::SetSettingsFile(u"");
    screen_.reset();
    form_ = nullptr;
  }

  std::u16string Settings() const { return PathFromNative(dir_ / "config.ini"); }
  std::u16string Path(const std::string& name) const { return PathFromNative(dir_ / name); }

  POINT Centre(TControl* c) const { return c->ClientToScreen(POINT{c->Width() / 2, c->Height() / 2}); }
  void Click(TControl* c) { screen_->Click(Centre(c)); }
  bool Drop(const std::vector<std::u16string>& paths) { return screen_->DropFiles(Centre(form_), paths); }
  // Queues a click without handling it, so that more input can follow in the same batch.
  void QueueClick(TControl* c) {
    POINT p = Centre(c);
    QueueMouseMove(p);
    QueueMouseButton(MouseButton::Left, true, p);
    QueueMouseButton(MouseButton::Left, false, p);
  }
  // The folder as the chooser hands it over (the chooser itself is played by the script tests).
  void ChooseFolder(const std::string& folder) { form_->sDirectoryEdit->SetText(PathFromNative(folder)); }
  // Idle: both buttons usable, the folder field empty, "Done" shown.
  void ExpectIdleAfterJob() {
    EXPECT_TRUE(form_->btnConvert->Enabled());
    EXPECT_TRUE(form_->btnSpecific->Enabled());
    EXPECT_EQ(form_->sDirectoryEdit->Text(), u"");
    EXPECT_EQ(form_->lblProgress->Caption(), u"Done");
  }

  testing::TempDir dir_;
  std::unique_ptr<HeadlessScreen> screen_;
  TForm1* form_ = nullptr;
  std::vector<RecordedBox> boxes_;
};

}  // namespace wt
