/*
 * Builds the modal folder picker in code and installs it as the picker of the directory edits. The
 * constructor places the tree, labels, root strip and three buttons at fixed client coordinates
 * with anchors, then fills in the texts. The picker callback then shows or hides Create and the
 * root strip, sets the label, the tree's root and the start path, and gives back the tree's path
 * on OK. TreeChange enables OK and Create only while a folder is selected, and OK and Cancel first
 * defer to an in-place rename. A size grip follows the client's bottom-right corner, and a minimum
 * track size keeps the layout usable.
 */
#include "dialogs/PathDialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "dialogs/DialogStrings.h"
#include "dialogs/RootButton.h"
#include "dialogs/SizeGrip.h"
#include "framework/Application.h"
#include "framework/Color.h"
#include "framework/Format.h"
#include "platform/shell/FileSystemNamespace.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/User.h"
#include "skin/frame/SkinProvider.h"

namespace wt {

namespace {

constexpr int kFormWidth = 350;
constexpr int kFormHeight = 420;
// Applied in WndProc as a floor on top of the limits the base form reports.
constexpr int kMinWidth = 275;
constexpr int kMinHeight = 250;
// The root buttons stack from the strip's top, so the four of them end at 4 × 70 = 280, inside the
// strip's 318-pixel height.
constexpr int kRootButtonHeight = 70;

// Owned by the form, named, parented to the form, then positioned in client pixels.
template <class T>
T* Place(TPathDialogForm* form, std::u16string_view name, int left, int top, int width, int height) {
  T* control = new T(form);
  control->SetName(name);
  control->SetParent(form);
  control->SetBounds(left, top, width, height);
  return control;
}

void ShowError(std::u16string_view text) { Application->MessageBox(text, u"Error", MB_OK | MB_ICONERROR); }

}  // namespace

TPathDialogForm::TPathDialogForm(TComponent* owner) : TForm(owner) {
  SetName(u"PathDialogForm");
  SetBorderStyle(bsSizeable);
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  Font().SetName(u"Tahoma");
  Font().SetHeight(-11);
  SetBounds(0, 0, kFormWidth, kFormHeight);
  // Its own frame rather than the one the skin watch gives any form: the dialog's section, the
  // caption centred, no application icon.
  auto* frame = new TsSkinProvider(this, /*deferred=*/true);
  frame->SkinSection = u"DIALOG";
  frame->CaptionAlignment = CaptionAlign::Center;
  frame->ShowAppIcon = false;

  sLabel1 = Place<TsLabel>(this, u"sLabel1", 8, 3, 33, 13);
  sLabel1->SetVisible(false);

  // The strip lies hidden under the tree at the same place; ShowRootButtons later moves the tree
  // right past it.
  sScrollBox1 = Place<TsPanel>(this, u"sScrollBox1", 8, 20, 101, 318);
  sScrollBox1->SetBevelOuter(bvNone);
  sScrollBox1->SetShowCaption(false);
  sScrollBox1->SkinData().SetSkinSection(u"BAR");
  sScrollBox1->SetAnchors({akLeft, akTop, akBottom});
  sScrollBox1->SetVisible(false);

  sShellTreeView1 = Place<TsShellTreeView>(this, u"sShellTreeView1", 8, 20, 321, 319);
  sShellTreeView1->SetAnchors({akLeft, akTop, akRight, akBottom});
  sShellTreeView1->OnChange = {this, &TPathDialogForm::TreeChange};

  TreeLabel = Place<TsLabel>(this, u"sShellTreeView1Label", 8, 3, 321, 13);
  TreeLabel->SetVisible(false);

  sBitBtn1 = Place<TsButton>(this, u"sBitBtn1", 173, 344, 75, 25);
  sBitBtn1->SetDefault(true);
  sBitBtn1->SetAnchors({akRight, akBottom});
  sBitBtn1->OnClick = {this, &TPathDialogForm::OkClick};

  sBitBtn2 = Place<TsButton>(this, u"sBitBtn2", 250, 344, 75, 25);
  sBitBtn2->SetCancel(true);
  sBitBtn2->SetAnchors({akRight, akBottom});
  sBitBtn2->OnClick = {this, &TPathDialogForm::CancelClick};

  // Create starts disabled until TreeChange sees a folder selected.
  sBitBtn3 = Place<TsButton>(this, u"sBitBtn3", 12, 344, 75, 25);
  sBitBtn3->SetEnabled(false);
  sBitBtn3->SetAnchors({akLeft, akBottom});
  sBitBtn3->OnClick = {this, &TPathDialogForm::CreateClick};

  for (TsButton* b : {sBitBtn1, sBitBtn2, sBitBtn3}) {
    b->SkinData().SetSkinSection(u"BUTTON");
    b->ShowFocus = false;
  }
  // Tab order starts in the tree, then OK, Cancel and Create, and ends at the strip.
  sShellTreeView1->SetTabOrder(0);
  sBitBtn1->SetTabOrder(1);
  sBitBtn2->SetTabOrder(2);
  sBitBtn3->SetTabOrder(3);
  sScrollBox1->SetTabOrder(4);
  // The texts come last, once every control they caption exists.
  PrepareTexts();
  SetActiveControl(sShellTreeView1);
}

void TPathDialogForm::PrepareTexts() {
  SetCaption(LoadDialogString(kStrSelectDirectory));
  sLabel1->SetCaption(LoadDialogString(kStrRoot));
  sBitBtn1->SetCaption(LoadDialogString(kStrOk));
  sBitBtn2->SetCaption(LoadDialogString(kStrCancel));
  sBitBtn3->SetCaption(LoadDialogString(kStrCreate));
}

void TPathDialogForm::SetTreeLabel(std::u16string_view text) {
  TreeLabel->SetCaption(text);
  // The label sits 4 pixels above the tree: with the tree's top at 20 and a 13-pixel label, its
  // top is 20 - 13 - 4 = 3.
  TreeLabel->SetBounds(sShellTreeView1->Left(), sShellTreeView1->Top() - TreeLabel->Height() - 4,
                       sShellTreeView1->Width(), TreeLabel->Height());
  TreeLabel->SetVisible(!text.empty());
}

void TPathDialogForm::ShowRootButtons(bool show) {
  sLabel1->SetVisible(show);
  // Hiding only hides the label; the strip, its buttons and any earlier shift stay as they are.
  if (!show) return;
  sScrollBox1->SetVisible(true);
  sScrollBox1->SetColor(clAppWorkSpace);
  // The buttons are made only when the strip is empty, so a second call adds none.
  if (sScrollBox1->ControlCount() == 0) {
    int top = 0;
    for (const char16_t* root : {u"rfDesktop", u"rfMyComputer", u"rfPersonal", u"rfNetwork"}) {
      auto* button = new TacRootButton(this, sShellTreeView1, root);
      button->SetParent(sScrollBox1);
      button->SetBounds(0, top, sScrollBox1->Width(), kRootButtonHeight);
      top += kRootButtonHeight;
    }
  }
  // The tree keeps its width and the buttons their places beside it: the dialog grows by the
  // strip. (Widening first: the controls that follow the right edge would move or grow again.)
  const int shift = sScrollBox1->Width() + 4;
  struct Moved {
    TControl* control;
    int left, width;
  };
  // The targets are taken before widening because the controls anchored right would move or
  // stretch with the new edge; for a 101-wide strip the shift is 105, so the tree goes from 8 to
  // 113 and keeps its width of 321.
  std::vector<Moved> moved;
  for (TControl* c : {static_cast<TControl*>(sShellTreeView1), static_cast<TControl*>(sBitBtn1),
                      static_cast<TControl*>(sBitBtn2), static_cast<TControl*>(TreeLabel)})
    moved.push_back({c, c->Left() + shift, c->Width()});
  // Grows by the strip's width, the frame metric and 4 pixels, for example 350 + 101 + SM_CXFRAME
  // + 4.
  SetWidth(Width() + sScrollBox1->Width() + GetSystemMetrics(SM_CXFRAME) + 4);
  // Reapplying the saved lefts and widths undoes whatever the anchors did during the widening.
  for (const Moved& m : moved) m.control->SetBounds(m.left, m.control->Top(), m.width, m.control->Height());
}

// ---- Buttons

void TPathDialogForm::TreeChange(TObject*) {
  // OK and Create follow the selection together.
  const bool folder = sShellTreeView1->SelectedIsFolder();
  sBitBtn1->SetEnabled(folder);
  sBitBtn3->SetEnabled(folder);
}

void TPathDialogForm::OkClick(TObject*) {
  if (sShellTreeView1->IsEditing()) {
    // Ends the rename rather than closing the dialog.
    sShellTreeView1->EndEditing();  // takes the new name; the dialog stays open
    return;
  }
  SetModalResult(mrOk);
}

void TPathDialogForm::CancelClick(TObject*) {
  // A click while renaming does nothing and leaves the dialog open.
  if (sShellTreeView1->IsEditing()) return;
  SetModalResult(mrCancel);
}

std::u16string TPathDialogForm::NextNewFolder(std::u16string_view folder) {
  // An empty folder gives an empty name, which CreateClick treats as nothing to do.
  if (folder.empty()) return {};
  std::u16string base(folder);
  // A '/' is added only when it is missing: "C:/x" gives "C:/x/New folder1" (or "New folder2" if
  // that entry exists), and the root "/" gives "/New folder1".
  if (base.back() != u'/') base.push_back(u'/');
  base += u"New folder";
  // A file or a link of that name counts as taken too: making the folder there could only fail.
  for (int n = 1;; ++n) {
    std::u16string candidate = base + IntToStr(n);
    if (!EntryExists(candidate)) return candidate;
  }
}

void TPathDialogForm::CreateClick(TObject*) {
  if (!sShellTreeView1->SelectedIsFolder()) return;
  const std::u16string path = NextNewFolder(sShellTreeView1->Path());
  if (path.empty()) return;
  CreateFolder(path);
  // Success is judged by the directory existing afterwards, not by anything CreateFolder returns.
  if (!IsDirectory(path)) {
    ShowError(u"Directory " + path + u" can`t be created!");
    return;
  }
  // Refreshing and expanding bring the new child into the tree before it is selected; if the
  // selection fails, the folder stays made but no rename starts.
  sShellTreeView1->RefreshSelected();
  sShellTreeView1->ExpandSelected();
  if (!sShellTreeView1->SelectChild(path)) return;
  sShellTreeView1->SetFocus();
  // The user names the folder at once, and a following OK ends this edit instead of closing the
  // dialog.
  sShellTreeView1->EditSelected();
}

// ---- Window

void TPathDialogForm::CreateHandleDone() {
  TForm::CreateHandleDone();
  // No window means no grip.
  if (!handle_) return;
  size_grip_ = CreateSkinnedSizeGrip(handle_);
  PlaceSizeGrip();
}

void TPathDialogForm::PlaceSizeGrip() {
  if (!size_grip_ || !IsWindow(size_grip_)) return;
  RECT client = ClientRect();
  int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  // Sized to a scroll bar's width and height, over the client's bottom-right corner, above its
  // siblings.
  SetWindowPos(size_grip_, HWND_TOP, client.right - cx, client.bottom - cy, cx, cy, SWP_NOACTIVATE);
}

void TPathDialogForm::Resize() {
  TForm::Resize();
  // Runs after the base resize, so ClientRect already has the new size.
  PlaceSizeGrip();
}

void TPathDialogForm::WndProc(TMessage& msg) {
  if (msg.Msg == WM_GETMINMAXINFO) {
    // The base fills in its limits first, then each is raised to at least 275 × 250 and never
    // lowered.
    TForm::WndProc(msg);
    auto* info = reinterpret_cast<MINMAXINFO*>(msg.LParam);
    info->ptMinTrackSize.x = std::max(static_cast<int>(info->ptMinTrackSize.x), kMinWidth);
    info->ptMinTrackSize.y = std::max(static_cast<int>(info->ptMinTrackSize.y), kMinHeight);
    return;
  }
  TForm::WndProc(msg);
}

// ---- The directory edits' picker

void UseSkinnedFolderPicker() {
  SetFolderPicker([](FolderPickRequest& request) {
    // The unique_ptr deletes the dialog when the callback returns.
    std::unique_ptr<TPathDialogForm> dialog(MakeForm<TPathDialogForm>(Application));
    dialog->sBitBtn3->SetVisible(request.allowCreate);
    dialog->ShowRootButtons(request.showRootButtons);
    dialog->SetTreeLabel(request.dialogText);
    dialog->sShellTreeView1->SetRoot(request.root);
    // The start path is set only for an existing directory.
    if (!request.folder.empty() && IsDirectory(request.folder)) dialog->sShellTreeView1->SetPath(request.folder);
    const bool ok = dialog->ShowModal() == mrOk;
    // The request's folder changes only on OK.
    if (ok) request.folder = dialog->sShellTreeView1->Path();
    return ok;
  });
}

}  // namespace wt
