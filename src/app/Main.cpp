#include "app/Main.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "convert/Conversion.h"
#include "convert/ConversionSession.h"
#include "convert/ExtensionAllowed.h"
#include "app/ScreenPlacement.h"
#include "convert/Settings.h"
#include "dialogs/PathDialog.h"
#include "framework/Application.h"  // after CustomForm.h (through Main.h): it needs the form class
#include "framework/Color.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinManager.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/DragDrop.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/User.h"

namespace wt {

TForm1* Form1 = nullptr;

namespace {

// The grey of the window's texts (red 153, green 137, blue 137).
constexpr TColor kGreyText = 9013657;

// What the open-file dialog offers ("description|patterns").
constexpr std::u16string_view kOpenFilter =
    u"Supported Files|*.txt;*.html;*.htm;*.php;*.js;*.css;*.asp;*.aspx;*.xml;";

std::u16string& SettingsFileOverride() {
  static std::u16string path;
  return path;
}

std::u16string WithTrailingDelimiter(std::u16string path) {
  if (path.empty() || path.back() != u'/') path += u'/';
  return path;
}

template <class T>
T* Place(TForm1* form, TWinControl* parent, std::u16string_view name, int left, int top, int width, int height) {
  T* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace

void TForm1::SetSettingsFile(std::u16string path) { SettingsFileOverride() = std::move(path); }

std::u16string TForm1::SettingsFile() {
  return SettingsFileOverride().empty() ? SettingsFilePath() : SettingsFileOverride();
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  SetName(u"Form1");
  SetBorderStyle(bsSingle);
  SetBorderIcons({biSystemMenu});
  SetCaption(u"Wendtext Converter");
  SetColor(clBtnFace);
  Font().SetName(u"Tahoma");
  Font().SetHeight(-11);
  SetClientSize(395, 96);
  // The manager comes first, as in the stored form data, so that the skinned controls find
  // their sections as soon as they name them.
  CreateSkinManager();
  CreateControls();
  UseSkinnedFolderPicker();  // the folder button opens the program's folder picker

  sOpenDialog = Own<TOpenDialog>(this);
  sOpenDialog->SetName(u"sOpenDialog");
  sOpenDialog->SetTitle(u"Open file to convert");
  sOpenDialog->SetFilter(kOpenFilter);

  FileFinder = Own<TFileFinder>(this);
  FileFinder->SetName(u"FileFinder");
  FileFinder->SetFileAttr(511);
  FileFinder->SetSubFolders(true);
  FileFinder->SetProcessMessages(true);
  FileFinder->SetFilename(u"*.*");
  FileFinder->SetFuzzySearch(true);
  FileFinder->SetIgnoreCase(true);
  FileFinder->SetSStatusLabel(lblProgress);
  FileFinder->OnFileFound = {this, &TForm1::FileFinderFileFound};
  FileFinder->OnStop = {this, &TForm1::FileFinderStop};
  FileFinder->OnEnd = {this, &TForm1::FileFinderEnd};

  OnCreate = {this, &TForm1::FormCreate};
  OnCloseQuery = {this, &TForm1::FormCloseQuery};
  OnDestroy = {this, &TForm1::FormDestroy};
}

void TForm1::CreateControls() {
  bg = Place<TsPanel>(this, this, u"bg", 0, 0, 395, 96);
  bg->SetAlign(alClient);
  bg->SetBevelOuter(bvNone);
  bg->SetShowCaption(false);
  bg->SkinData().SetSkinSection(u"PANEL");

  slabel1 = Place<TsLabel>(this, bg, u"slabel1", 8, 8, 28, 13);
  slabel1->SetAutoSize(false);
  slabel1->SetTransparent(true);
  slabel1->SetCaption(u"Filter:");
  slabel1->Font().SetColor(kGreyText);

  Filter = Place<TsEdit>(this, bg, u"Filter", 42, 5, 344, 21);
  Filter->SetText(kDefaultFilter);
  Filter->SetColor(clBlack);
  Filter->Font().SetColor(kGreyText);

  btnSpecific = Place<TsButton>(this, bg, u"btnSpecific", 8, 30, 75, 41);
  btnSpecific->SetCaption(u"Convert Specific File");
  btnSpecific->SetWordWrap(true);
  btnSpecific->OnClick = {this, &TForm1::btnSpecificClick};

  sDirectoryEdit = Place<TsDirectoryEdit>(this, bg, u"sDirectoryEdit", 89, 40, 208, 21);
  sDirectoryEdit->SetColor(clBlack);
  sDirectoryEdit->Font().SetColor(kGreyText);
  sDirectoryEdit->SetDirectInput(false);  // a folder is picked, not typed

  btnConvert = Place<TsButton>(this, bg, u"btnConvert", 303, 38, 83, 25);
  btnConvert->SetCaption(u"Start Convert");
  btnConvert->OnClick = {this, &TForm1::btnConvertClick};

  lblProgress = Place<TsLabel>(this, bg, u"lblProgress", 8, 77, 201, 13);
  lblProgress->SetAutoSize(false);
  lblProgress->SetTransparent(true);
  lblProgress->SetShowAccelChar(false);  // paths may hold "&"
  lblProgress->SetEllipsisPosition(epPathEllipsis);
  lblProgress->SetCaption(u"---");
  lblProgress->Font().SetColor(kGreyText);

  chka2u = Place<TCheckBox>(this, bg, u"chka2u", 214, 76, 82, 17);
  chka2u->SetCaption(u"Ansi to Utf-8");
  chka2u->SetChecked(true);
  chka2u->OnClick = {this, &TForm1::chka2uClick};

  chkBak = Place<TsCheckBox>(this, bg, u"chkBak", 302, 75, 84, 19);
  chkBak->SetCaption(u"Create .bak");
  chkBak->SetBounds(302, 75, 84, 19);  // the stored size, whatever the automatic sizing measured
  chkBak->SetChecked(true);

  btnConvert->SetTabOrder(0);
  btnSpecific->SetTabOrder(1);
  sDirectoryEdit->SetTabOrder(2);
  chkBak->SetTabOrder(3);
  chka2u->SetTabOrder(4);
  Filter->SetTabOrder(5);
}

void TForm1::CreateSkinManager() {
  // Built as the stored form data builds it: properties first, then Loaded() loads the skin.
  // The plain controls ignore the skin; the skinned frame and controls will take it from here.
  sSkinManager = Own<TsSkinManager>(this);
  sSkinManager->SetName(u"sSkinManager");
  sSkinManager->BeginFormLoading();
  // The plain controls the skin dresses: the direction check box (and plain buttons).
  sSkinManager->SetThirdParty(tpButtons, u" \nTButton");
  sSkinManager->SetThirdParty(tpCheckBoxes, u" \nTCheckBox");
  if (AddInternalSkin(*sSkinManager)) {  // a build without the embedded package runs unskinned
    sSkinManager->SetExtendedBorders(true);
    sSkinManager->SetSkinName(kInternalSkinName);
  }
  sSkinManager->Loaded();
}

// ---- Life of the window

void TForm1::FormCreate(TObject*) {
  exe_folder_ = ExecutableFolder();
  DragAcceptFiles(Handle(), TRUE);
  const Settings defaults =
      DefaultSettings(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), Width(), Height());
  const Settings s = ReadSettings(SettingsFile(), defaults);
  RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT workArea = screen;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  const POINT placed =
      PlaceOnWorkArea(RECT{s.left, s.top, s.left + Width(), s.top + Height()}, screen, workArea);
  SetTop(placed.y);
  SetLeft(placed.x);
  Filter->SetText(s.filter);
  chka2u->SetChecked(s.a2u);
  chkBak->SetChecked(s.bak);
  chka2uClick(this);
}

void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
  FileFinder->Stop();
  Settings s;
  s.top = Top();
  s.left = Left();
  s.filter = Filter->Text();
  s.a2u = chka2u->Checked();
  s.bak = chkBak->Checked();
  WriteSettings(SettingsFile(), s);  // "Unable to write to %s" keeps the window open
  CanClose = true;
}

void TForm1::FormDestroy(TObject*) {
  if (HandleAllocated()) DragAcceptFiles(Handle(), FALSE);
  if (Form1 == this) Form1 = nullptr;
}

// ---- Jobs

void TForm1::SetBusy(bool Busy) {
  btnConvert->SetEnabled(!Busy);
  btnSpecific->SetEnabled(!Busy);
  if (!Busy) {
    sDirectoryEdit->SetText(u"");
    lblProgress->SetCaption(u"Done");
  }
}

// One job of the window (a walk, a drop, a picked file) is one run of the converter: a file met
// twice in it is converted once. A job started inside another one (a drop during a walk) joins
// the running one.
class TForm1::JobSession {
 public:
  explicit JobSession(TForm1* form) : form_(form) {
    if (!form_->session_) {
      owned_ = std::make_unique<ConversionSession>();
      form_->session_ = owned_.get();
    }
  }
  ~JobSession() {
    if (owned_ && form_->session_ == owned_.get()) form_->session_ = nullptr;
  }
  JobSession(const JobSession&) = delete;
  JobSession& operator=(const JobSession&) = delete;

 private:
  TForm1* form_;
  std::unique_ptr<ConversionSession> owned_;
};

void TForm1::Convert(const std::u16string& path, bool in_walk) {
  ConversionOptions options;
  options.direction = chka2u->Checked() ? ConversionDirection::AnsiToUtf8 : ConversionDirection::Utf8ToAnsi;
  options.backup = chkBak->Checked();
  ConversionScope scope;
  scope.session = session_;
  if (in_walk) scope.walk_root = walk_root_;
  const ConversionResult r = ConvertFile(path, options, scope);
  ShowNotices(r.notices);
  if (r.reason == SkipReason::Busy) {
    throw Error(FormatText(u"File \"%s\" is busy: another conversion is rewriting it", {FullPathName(path)}));
  }
}

void TForm1::ShowNotices(const std::vector<std::u16string>& notices) {
  for (const std::u16string& notice : notices) {
    Application->MessageBox(notice, Application->Title(), kMbOk | MB_ICONINFORMATION);
  }
}

void TForm1::Walk(const std::u16string& folder) {
  FileFinder->SetRoot(WithTrailingDelimiter(folder));
  // Links met in the walk are followed only to files inside the walked folder.
  const std::string saved = walk_root_;
  const std::string native = PathToNative(FileFinder->Root());
  std::unique_ptr<char, decltype(&std::free)> real(realpath(native.c_str(), nullptr), &std::free);
  walk_root_ = real ? std::string(real.get()) : native;
  try {
    FileFinder->Start();
  } catch (...) {
    walk_root_ = saved;
    throw;
  }
  walk_root_ = saved;
}

void TForm1::btnConvertClick(TObject*) {
  const std::u16string folder = sDirectoryEdit->Text();
  if (folder.empty()) {
    Application->MessageBox(u"Please select the folder first.", Application->Title(), kMbOk);
    return;
  }
  SetBusy(true);
  JobSession job(this);
  try {
    Walk(folder);
  } catch (...) {
    // The walk was abandoned without its end events: leave the busy state on the way out.
    SetBusy(false);
    throw;
  }
}

void TForm1::btnSpecificClick(TObject*) {
  if (!sOpenDialog->Execute()) return;
  const std::u16string path = sOpenDialog->FileName();
  SetBusy(true);
  JobSession job(this);
  try {
    Convert(path);  // whatever its extension
  } catch (...) {
    SetBusy(false);
    throw;
  }
  SetBusy(false);
}

void TForm1::chka2uClick(TObject*) { chka2u->SetCaption(chka2u->Checked() ? u"Ansi to Utf-8" : u"Utf-8 to Ansi"); }

void TForm1::FileFinderFileFound(TObject*, const std::u16string& Directory, TSearchRec SearchRec, bool& Stop) {
  if (FileFinder->Stopped()) Stop = true;
  if (SearchRec.Name.starts_with(u".wendtext-")) {
    // Work files of a run: leftovers of a killed one are dealt with even where nothing else is converted.
    ShowNotices(RecoverFolder(Directory, session_));
    return;
  }
  // Folders with a listed extension reach the conversion too, which leaves them alone.
  if (ExtensionAllowed(SearchRec.Name, Filter->Text())) Convert(Directory + SearchRec.Name, true);
}

void TForm1::FileFinderStop(TObject*) { SetBusy(false); }

void TForm1::FileFinderEnd(TObject*) { SetBusy(false); }

// ---- Dropped files

void TForm1::WndProc(TMessage& msg) {
  if (msg.Msg == WM_DROPFILES) {
    WMDropFiles(msg);
    return;
  }
  TForm::WndProc(msg);
}

void TForm1::WMDropFiles(TMessage& msg) {
  TForm::WndProc(msg);
  HDROP drop = reinterpret_cast<HDROP>(msg.WParam);
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  SetBusy(true);
  JobSession job(this);
  WeakRef<TForm1> alive(this);
  auto finish = [&] {
    DragFinish(drop);
    if (alive) SetBusy(false);
  };
  try {
    for (UINT i = 0; i < count && alive; ++i) {
      const UINT length = DragQueryFileW(drop, i, nullptr, 0);
      std::u16string path(length + 1, u'\0');
      path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
      if (!ExtractFileExt(path).empty() && ExtensionAllowed(path, Filter->Text())) {
        Convert(path);
      } else {
        // No extension, or one not listed: taken as a folder (a file there simply lists nothing).
        Walk(path);
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

}  // namespace wt
