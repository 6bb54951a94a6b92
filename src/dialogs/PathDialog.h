#pragma once
// TPathDialogForm: the modal folder picker. A tree of the shell's namespace (TsShellTreeView),
// OK and Cancel, a Create button that makes "New folder", "New folder1", ... under the selected
// folder and lets the user name it at once, and an optional strip of buttons for four
// well-known roots. OK and Create are enabled only while the selection is an existing folder.
//
// Layout (client pixels; resizing the dialog resizes the tree):
//
//   +------------------------------------+
//   | Root :  (label of the root strip)  |   tree 8,20 321x319 follows right and bottom
//   | [tree .......................... ] |   strip 8,20 101x318 follows the bottom
//   |                                    |
//   | [Create]          [OK]  [Cancel]  .|   Create follows left and bottom, OK and Cancel
//   +------------------------------------+   right and bottom; size grip bottom right

#include <string>

#include "dialogs/ShellTreeView.h"
#include "framework/CustomForm.h"
#include "framework/ExtCtrls.h"
#include "framework/StdCtrls.h"
#include "skin/controls/Button.h"
#include "skin/controls/FolderPicker.h"
#include "skin/controls/Label.h"
#include "skin/controls/Panel.h"

namespace wt {

class TPathDialogForm : public TForm {
 public:
  explicit TPathDialogForm(TComponent* owner);

  TsLabel* sLabel1;                  // "Root :"
  TsShellTreeView* sShellTreeView1;  // the folder tree
  TsLabel* TreeLabel;                // the tree's bound label (the dialog text), above the tree
  TsPanel* sScrollBox1;              // the root-button strip (skin section "BAR")
  TsButton* sBitBtn1;                // OK
  TsButton* sBitBtn2;                // Cancel
  TsButton* sBitBtn3;                // Create

  // Sets the five texts from the string resources (done by the constructor; again after a
  // change of language).
  void PrepareTexts();
  // Shows the root-button strip and its label, moving the tree and the dialog buttons right
  // and widening the dialog; or hides the strip's label.
  void ShowRootButtons(bool show);
  // The text above the tree; hidden when empty.
  void SetTreeLabel(std::u16string_view text);

  // Button actions (also what the buttons do when clicked).
  void OkClick(TObject* Sender);
  void CancelClick(TObject* Sender);
  void CreateClick(TObject* Sender);
  void TreeChange(TObject* Sender);

  // The name the next Create uses below `folder` ("/": the root): folder + "New folder" + n for
  // the first n from 1 whose entry does not exist yet; empty for an empty folder.
  static std::u16string NextNewFolder(std::u16string_view folder);

 protected:
  void WndProc(TMessage& msg) override;
  void CreateHandleDone() override;
  void Resize() override;

 private:
  void PlaceSizeGrip();
  HWND size_grip_ = nullptr;
};

// Makes the directory edits open this picker (owned by the application) instead of the plain
// folder chooser.
void UseSkinnedFolderPicker();

}  // namespace wt
