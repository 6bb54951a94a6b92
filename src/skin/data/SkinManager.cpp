/*
 * Implements TsSkinManager, the component that selects a skin by directory and name, loads it into
 * its SkinModel and tells the application's windows through the SkinManagerHost. SetSkinName
 * drives a load: LoadSkin chooses a package, a skin folder or an internal skin, each ending in
 * RunLoaders and LoadSkinModel, and TellNewSkin or RemoveSkin then publishes the result.
 * Process-wide state is the default-manager pointer, the loading flag that LoadingFlag sets around
 * each load, and two flags that only the default manager changes. The colour getters read sections
 * of the loaded model and fall back to system colours.
 */
#include "skin/data/SkinManager.h"

#include <new>
#include <algorithm>
#include <cstdio>

#include "platform/gdi/SysColors.h"
#include "platform/kernel/Error.h"
#include "platform/user/UserTypes.h"
#include "skin/data/CommonSections.h"
#include "skin/data/SkinDirectory.h"
#include "skin/data/SkinFileSystemSeam.h"
#include "skin/data/SkinLoader.h"
#include "skin/data/SkinManagerHost.h"
#include "framework/Exceptions.h"
#include "skin/data/SkinLoadPlace.h"
#include "skin/data/SkinOptions.h"
#include "skin/data/SkinPack.h"
#include "skin/data/SkinStrings.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

// The first manager constructed becomes the default; the destructor clears this only for the
// default manager.
TsSkinManager* g_default_manager = nullptr;
bool g_loading = false;
bool g_animation_running = false;
// Starts true and returns to true when the default manager goes away, so without a default the
// standard dialogs stay unskinned.
bool g_std_dialogs_unskinned = true;

constexpr std::u16string_view kThirdPartyNames[kThirdPartyCount] = {
    u"ThirdEdits", u"ThirdButtons", u"ThirdBitBtns", u"ThirdCheckBoxes", u"ThirdComboBoxes",
    u"ThirdGrids", u"ThirdGroupBoxes", u"ThirdListViews", u"ThirdPanels", u"ThirdTreeViews",
    u"ThirdWWEdits", u"ThirdGridEh", u"ThirdVirtualTrees", u"ThirdPageControl", u"ThirdTabControl",
    u"ThirdToolBar", u"ThirdStatusBar", u"ThirdSpeedButton"};

// Restores the process-wide loading flag on every way out.
class LoadingFlag {
 public:
  // Being scoped, the flag is cleared even when LoadSkin throws out of the block.
  LoadingFlag() { g_loading = true; }
  ~LoadingFlag() { g_loading = false; }
  LoadingFlag(const LoadingFlag&) = delete;
  LoadingFlag& operator=(const LoadingFlag&) = delete;
};

// A version as the skin info shows it: "." as separator, no trailing zeros ("7" for 7.00).
std::u16string VersionText(double version) {
  char buffer[64];
  // "%.15g" drops trailing zeros: 7.0 prints "7" and 7.5 prints "7.5".
  std::snprintf(buffer, sizeof buffer, "%.15g", version);
  return AsciiToUtf16(buffer);
}

}  // namespace

std::u16string_view ThirdPartyPropertyName(int index) {
  return index >= 0 && index < kThirdPartyCount ? kThirdPartyNames[index] : std::u16string_view{};
}

// Only the buttons list has a class name by default; every other index gets a single space.
std::u16string_view ThirdPartyDefault(int index) { return index == tpButtons ? u"TButton" : u" "; }

TsSkinManager* DefaultManager() { return g_default_manager; }
bool SkinLoading() { return g_loading; }
bool SkinAnimationRunning() { return g_animation_running; }
bool StandardDialogsUnskinned() { return g_std_dialogs_unskinned; }

TsSkinManager::TsSkinManager(TComponent* owner) : TComponent(owner) {
  for (auto& list : third_party_lists_) list.SetCaseSensitive(true);
  if (g_default_manager == nullptr) g_default_manager = this;
  FillThirdPartyDefaults();
  if (skin_directory_.empty()) skin_directory_ = DefaultSkinDirectory();
}

TsSkinManager::~TsSkinManager() {
  // Deactivating removes the skin from the windows unless the component is loading; the model is
  // cleared either way.
  SetActive(false);
  extended_borders_ = false;
  model_.Clear();
  if (g_default_manager == this) {
    g_default_manager = nullptr;
    g_std_dialogs_unskinned = true;
    g_animation_running = false;
  }
}

// ---- Properties -------------------------------------------------------------------------

void TsSkinManager::SetActive(bool value) {
  // Reactivating reloads the current name through SetSkinName; deactivating while the component is
  // loading leaves the skin in place.
  if (value == active_) return;
  active_ = value;
  if (value) {
    SetSkinName(skin_name_);
  } else if (!Loading()) {
    RemoveSkin();
  }
  model_.ResolveCommonIndices();
  UpdateDialogRule();
}

bool TsSkinManager::ExtendedBorders() const {
  return extended_borders_ && CurrentSkinManagerHost().LayeredWindowsAvailable();
}

void TsSkinManager::SetExtendedBorders(bool value) {
  if (value == extended_borders_) return;
  extended_borders_ = value;
  // An inactive or destroying manager only stores the flag.
  if (!active_ || Destroying()) return;
  CurrentSkinManagerHost().BuildShadowTemplates(*this);
  {
    LoadingFlag loading;
    try {
      LoadSkin();
    } catch (const Error& e) {
      NoteLoadError(e);
      CurrentSkinManagerHost().ShowError(e.Message());
    }
  }
  if (!Loading() && !Designing()) Refresh(true);
}

bool TsSkinManager::IsDefault() const { return g_default_manager == this; }

void TsSkinManager::SetIsDefault(bool value) {
  // Passing false returns at once whenever any manager is default; otherwise this manager becomes
  // the default, even for false when none exists, and its state is pushed to the windows.
  if (!value && g_default_manager != nullptr) return;
  g_default_manager = this;
  if (active_) {
    TellNewSkin(true);
  } else {
    RemoveSkin();
  }
  UpdateDialogRule();
}

void TsSkinManager::SetCommonSections(const std::vector<std::u16string>& lines) {
  common_sections_.clear();
  // The lines are normalised once here and joined again in RunLoaders; setting the name again
  // makes an active skin reload with them.
  for (const auto& line : lines) common_sections_.push_back(NormalizeCommonSectionsLine(line));
  SetSkinName(skin_name_);
}

void TsSkinManager::SetHueOffset(int value) {
  if (value == hue_offset_) return;
  hue_offset_ = value;
  ReloadAndRefresh();
}

void TsSkinManager::SetSaturation(int value) {
  if (value == saturation_) return;
  saturation_ = value;
  ReloadAndRefresh();
}

void TsSkinManager::ReloadAndRefresh() {
  if (!active_ || Loading()) return;
  {
    LoadingFlag loading;
    try {
      LoadSkin();
      // The previous error is cleared only after a successful reload, so a failed one keeps its
      // message and place.
      last_load_error_.clear();
    } catch (const Error& e) {
      NoteLoadError(e);
      CurrentSkinManagerHost().ShowError(e.Message());
    }
  }
  if (!NonAutoUpdate) Refresh(true);
}

void TsSkinManager::SetSkinDirectory(std::u16string_view value) {
  if (value == skin_directory_) return;
  skin_directory_ = std::u16string(value);
  // Only the folder in the globals changes; nothing reloads until the name is set.
  model_.SkinGlobals.SkinFolder = NormalizedSkinDirectory();
}

std::u16string TsSkinManager::SkinInfo() const {
  if (!active_) return u"N/A";
  return VersionText(model_.SkinGlobals.Version);
}

void TsSkinManager::SetSkinningRules(TacSkinningRules rules) {
  skinning_rules_ = rules;
  UpdateDialogRule();
}

bool TsSkinManager::AllowGlowing() const {
  return Effects.AllowGlowing && (CurrentSkinManagerHost().LayeredWindowsAvailable() || Designing());
}

const std::u16string& TsSkinManager::ThirdParty(int index) const {
  static const std::u16string empty;
  return index >= 0 && index < kThirdPartyCount ? third_party_[static_cast<std::size_t>(index)] : empty;
}

void TsSkinManager::SetThirdParty(int index, std::u16string_view text) {
  if (index < 0 || index >= kThirdPartyCount) return;
  third_party_[static_cast<std::size_t>(index)] = std::u16string(text);
  third_party_lists_[static_cast<std::size_t>(index)].SetText(text);
}

const TStringList& TsSkinManager::ThirdPartyList(int index) const {
  // Unlike ThirdParty, which gives an empty string for a bad index, this clamps: -1 gives list 0
  // and 99 the last list.
  return third_party_lists_[static_cast<std::size_t>(std::clamp(index, 0, kThirdPartyCount - 1))];
}

void TsSkinManager::FillThirdPartyDefaults() {
  for (int i = 0; i < kThirdPartyCount; ++i) {
    auto& text = third_party_[static_cast<std::size_t>(i)];
    if (text.empty()) text = std::u16string(ThirdPartyDefault(i));
    third_party_lists_[static_cast<std::size_t>(i)].SetText(text);
  }
}

void TsSkinManager::Loaded() {
  TComponent::Loaded();
  if (skin_directory_.empty()) skin_directory_ = DefaultSkinDirectory();
  if (MenuSupport.IcoLineSkin.empty()) MenuSupport.IcoLineSkin = u"ICOLINE";
  FillThirdPartyDefaults();
  if (active_ && !skin_name_.empty()) TellNewSkin(false);
  // A skin named while loading marked a skin-changing animation that no Refresh will finish:
  // nothing is being animated once the form data is complete, and painting must not wait for it.
  if (IsDefault()) g_animation_running = false;
  UpdateDialogRule();
}

void TsSkinManager::UpdateDialogRule() {
  if (!IsDefault()) return;
  // Only the default manager decides; dialogs are skinned when it is active and its rules contain
  // srStdDialogs.
  g_std_dialogs_unskinned = !(active_ && skinning_rules_.Contains(srStdDialogs));
}

// ---- Selecting and loading a skin -------------------------------------------------------

std::u16string TsSkinManager::NormalizedSkinDirectory() const { return NormalizeSkinDirectory(skin_directory_); }

std::u16string TsSkinManager::PackagePath() const {
  std::u16string folder = WithTrailingSeparator(skin_directory_);
  // The package is "<name>.asz" in the skin directory, found in any letter case.
  return ResolveSkinPathNoCase(folder, skin_name_ + u".asz");
}

void TsSkinManager::SetSkinName(std::u16string_view value) {
  // The old name is kept so that a failed load can restore it.
  std::u16string old_name = skin_name_;
  skin_name_ = std::u16string(value);
  if (!active_) {
    UpdateDialogRule();
    return;
  }
  OnBeforeChange(this);
  SkinManagerHost& host = CurrentSkinManagerHost();
  if (ExtendedBorders() && !NonAutoUpdate && AnimEffects.SkinChanging.Active) {
    // The animation is prepared only when the application is not minimised and the component is
    // neither loading nor being designed, yet the running flag is set for the default manager
    // whenever this branch runs.
    if (!host.ApplicationMinimized() && !Loading() && !Designing()) host.PrepareSkinChangeAnimation(*this);
    if (IsDefault()) g_animation_running = true;
  }
  {
    LoadingFlag loading;
    model_.SkinGlobals.Active = false;
    try {
      LoadSkin();
      last_load_error_.clear();
    } catch (const Error& e) {
      skin_name_ = old_name;
      NoteLoadError(e);
      host.ShowError(e.Message());
    }
    // LoadFolderOrInternalSkin sets active_ to false when there is no skin at all to load, and the
    // skin is then removed here.
    if (!active_) {
      RemoveSkin();
    } else if (!NonAutoUpdate) {
      TellNewSkin(true);
    }
  }
  OnAfterChange(this);
  UpdateDialogRule();
}

void TsSkinManager::NoteLoadError(const Error& e) {
  last_load_error_ = e.Message();
  // The place comes from this thread's loader state, which a failed load leaves where it stopped.
  last_load_error_place_ = DescribeSkinLoadPlace(CurrentSkinLoadPlace());
}

void TsSkinManager::LoadSkin() {
  // Place and warnings start afresh for each load.
  ResetSkinLoadPlace();
  last_load_had_options_ = false;
  // A package file of the name takes precedence over a skin folder of the same name.
  skin_is_packed_ = SkinFileExists(PackagePath());
  // A skin too large for the memory there is fails like any other bad skin.
  try {
    if (skin_is_packed_) {
      LoadPackageSkin();
    } else {
      LoadFolderOrInternalSkin();
    }
  } catch (const std::bad_alloc&) {
    // Memory exhaustion during a load becomes an Exception with the text "Out of memory".
    throw Exception(u"Out of memory");
  }
}

void TsSkinManager::LoadPackageSkin() {
  std::unique_ptr<TacSkinConvertor> package;
  LoadPackageFile(PackagePath(), package, true);
  // The folder is set before RunLoaders, which copies it into the request for the image loaders.
  model_.SkinGlobals.SkinFolder = NormalizedSkinDirectory();
  std::unique_ptr<SkinOptions> options;
  // A package without options still runs the loaders, which then fill only what the common
  // sections provide.
  if (package && package->Options) options = std::make_unique<SkinOptions>(SkinOptions::FromBytes(*package->Options));
  RunLoaders(options.get(), package.get());
}

void TsSkinManager::LoadFolderOrInternalSkin() {
  if (!active_) return;
  // The skin folder is the normalised directory, the name and "/", and must be set before
  // RunLoaders copies it.
  std::u16string folder = NormalizedSkinDirectory() + skin_name_ + u"/";
  model_.SkinGlobals.SkinFolder = folder;
  std::u16string options_file = ResolveSkinPathNoCase(folder, u"Options.dat");
  if (!skin_name_.empty() && SkinFileExists(options_file)) {
    SkinOptions options = SkinOptions::FromBytes(ReadSkinFile(options_file));
    RunLoaders(&options, nullptr);
    return;
  }

  model_.SkinGlobals.SkinFolder.clear();
  int index = InternalSkins.IndexOf(skin_name_);
  // An unknown name falls back to the first internal skin and the name is rewritten to it; with no
  // internal skins the manager deactivates.
  if (index < 0) {
    if (InternalSkins.Count() == 0) {
      active_ = false;  // nobody is told yet; SetSkinName removes the skin
      return;
    }
    index = 0;
    skin_name_ = InternalSkins.Items(0)->Name;
  }
  const TsStoredSkin* stored = InternalSkins.Items(index);
  std::unique_ptr<TacSkinConvertor> package;
  std::unique_ptr<SkinOptions> options;
  // An internal skin without packed data runs the loaders with neither options nor package.
  if (!stored->PackedData.empty()) {
    package = std::make_unique<TacSkinConvertor>();
    package->LendSource(stored->PackedData);
    PackageReader(package);
    if (package) {
      package->DetachSource();
      if (package->Options) options = std::make_unique<SkinOptions>(SkinOptions::FromBytes(*package->Options));
    }
  }
  RunLoaders(options.get(), package.get());
}

void TsSkinManager::RunLoaders(const SkinOptions* options, const TacSkinConvertor* package) {
  // Options without any section count as no options, a case the skin-info command reports.
  last_load_had_options_ = options != nullptr && !options->Sections().empty();
  std::unique_ptr<SkinOptions> common;
  if (!common_sections_.empty()) {
    std::u16string text;
    // Each line is joined with "\n" into one text for the options parser.
    for (const auto& line : common_sections_) text += line + u"\n";
    common = std::make_unique<SkinOptions>(SkinOptions::FromText(text));
  }
  SkinLoadRequest request;
  request.options = options;
  request.common_sections = common.get();
  request.images.package = package;
  request.images.folder = model_.SkinGlobals.SkinFolder;
  request.owner = this;
  request.hue_offset = hue_offset_;
  request.saturation = saturation_;
  // The version check runs right after [GLOBALINFO] is read, before the sections.
  request.after_globals = [this](const TsSkinData& globals) { CheckVersion(globals); };
  request.after_common_indices = [this](SkinModel&) { CurrentSkinManagerHost().BuildShadowTemplates(*this); };
  LoadSkinModel(model_, request);
}

void TsSkinManager::CheckVersion(const TsSkinData& globals) {
  SkinManagerHost& host = CurrentSkinManagerHost();
  // Versions above 7.99 always show the message, versions below 7 only in design or with the
  // "/actest" switch; versions from 7 to 7.99 show nothing.
  if (globals.Version > 7.99) {
    host.ShowMessage(
        u"This version of the skin have not complete support by used Veltrane package release.\n"
        u"Components must be updated up to latest version for using this skin.");
  } else if (globals.Version < 7 && (Designing() || HasCommandLineSwitch(u"/actest"))) {
    host.ShowMessage(u"You are using an old version of the \"" + skin_name_ +
                     u"\" skin. Please, update a skins to latest or link with the Veltrane support for "
                     u"upgrading of existing skin.\n\n"
                     u"This notification occurs in design-time only for your information and will not "
                     u"occur in real-time.");
  }
}

void TsSkinManager::GetSkinNames(std::vector<std::u16string>& names, SkinNamesMode mode,
                                 std::u16string* first_name) const {
  names.clear();
  for (int i = 0; i < InternalSkins.Count(); ++i) names.push_back(InternalSkins.Items(i)->Name);
  std::u16string directory = NormalizedSkinDirectory();
  if (SkinDirectoryExists(directory)) {
    bool folders = mode == SkinNamesMode::Folders || mode == SkinNamesMode::All;
    bool packages = mode == SkinNamesMode::Packages || mode == SkinNamesMode::All;
    for (const auto& entry : ListSkinDirectory(directory)) {
      if (entry.name.empty() || entry.name.front() == u'.') continue;
      // A folder counts as a skin only when it holds an Options.dat in any letter case.
      if (folders && entry.is_directory &&
          SkinFileExists(ResolveSkinPathNoCase(directory + entry.name + u"/", u"Options.dat"))) {
        names.push_back(entry.name);
      } else if (packages && entry.is_file) {
        auto dot = entry.name.rfind(u'.');
        // The extension must be exactly ".asz" in lower case, and the name is cut at its first
        // dot: "Blue.Night.asz" lists as "Blue".
        if (dot != std::u16string::npos && entry.name.substr(dot) == u".asz") {
          names.push_back(entry.name.substr(0, entry.name.find(u'.')));
        }
      }
    }
  }
  // first_name is taken before sorting, so it is the first internal skin when there is one,
  // otherwise the first listed entry, not the first in sorted order.
  if (first_name != nullptr) *first_name = names.empty() ? std::u16string() : names.front();
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return CompareText(a, b) < 0; });
}

// ---- Telling the windows ----------------------------------------------------------------

void TsSkinManager::TellNewSkin(bool with_refresh) {
  // During component loading nobody is told; Loaded calls this again once the form data is
  // complete.
  if (Loading()) return;
  SkinManagerHost& host = CurrentSkinManagerHost();
  host.CloseGlowWindows();
  if (with_refresh && !Designing() && !host.ApplicationMinimized()) host.PrepareSkinChangeAnimation(*this);
  // Globals report inactive while the common indices and shadow templates are rebuilt and windows
  // receive SetNewSkin, then active again.
  model_.SkinGlobals.Active = false;
  model_.ResolveCommonIndices();
  host.BuildShadowTemplates(*this);
  host.Broadcast(*this, SkinCode::SetNewSkin);
  model_.SkinGlobals.Active = true;
  if (IsDefault()) host.InstallCreationHook(*this);
  if (with_refresh) Refresh(false);
}

void TsSkinManager::Refresh(bool animate) {
  SkinManagerHost& host = CurrentSkinManagerHost();
  if (!Designing()) host.Broadcast(*this, SkinCode::StopFading);
  // During component loading the windows are only told to refresh, with no animation and without
  // clearing the animation flag.
  if (Loading()) {
    host.Broadcast(*this, SkinCode::RefreshSkin);
  } else {
    if (animate && !host.ApplicationMinimized()) host.PrepareSkinChangeAnimation(*this);
    host.Broadcast(*this, SkinCode::RefreshSkin);
    if (!host.ApplicationMinimized()) host.FinishSkinChangeAnimation(*this);
    // An animation that SetSkinName marked for the default manager ends here.
    if (IsDefault()) g_animation_running = false;
  }
  host.RedrawHookedWindows();
}

void TsSkinManager::RemoveSkin() {
  SkinManagerHost& host = CurrentSkinManagerHost();
  if (IsDefault()) g_std_dialogs_unskinned = true;
  host.CloseGlowWindows();
  if (IsDefault()) host.RemoveCreationHook(*this);
  model_.SkinGlobals.Active = false;
  // The windows are told before the model is cleared.
  host.Broadcast(*this, SkinCode::RemoveSkin);
  model_.Clear();
}

// ---- Global colours -----------------------------------------------------------------------

const TsGeneralData* TsSkinManager::Section(std::u16string_view name) const {
  int index = model_.GetSkinIndex(name);
  return index < 0 ? nullptr : &model_.SkinSectionTable[static_cast<std::size_t>(index)];
}

COLORREF TsSkinManager::GlobalColor() const {
  const TsGeneralData* g = Section(u"GLOBALINFO");
  // The global colour goes through ResolveColor and falls back to the button face colour, while
  // the hot colour below is returned as stored.
  return g != nullptr ? ResolveColor(static_cast<COLORREF>(g->Color)) : GetSysColor(COLOR_BTNFACE);
}

COLORREF TsSkinManager::GlobalFontColor() const {
  const TsGeneralData* g = Section(u"GLOBALINFO");
  // Without a GLOBALINFO section the key colour 0xFF00FF is returned.
  return g != nullptr ? static_cast<COLORREF>(g->FontColor[0]) : 0xFF00FF;
}

COLORREF TsSkinManager::GlobalHotColor() const {
  const TsGeneralData* g = Section(u"GLOBALINFO");
  return g != nullptr ? static_cast<COLORREF>(g->HotColor) : GetSysColor(COLOR_WINDOW);
}

COLORREF TsSkinManager::EditFontColor() const {
  const TsGeneralData* e = Section(u"EDIT");
  return e != nullptr ? static_cast<COLORREF>(e->Props[0].FontColor[0]) : GetSysColor(COLOR_WINDOWTEXT);
}

COLORREF TsSkinManager::HighlightColor(bool hot) const {
  if (const TsGeneralData* s = Section(u"SELECTION")) {
    // The hot state is used only when the section has more than one state; 0xFFFFFFFF and 0xFF00FF
    // fall through to the MENUITEM hot colour, which also skips 0xFFFFFF.
    auto color = static_cast<COLORREF>(s->Props[hot && s->States > 1 ? 1 : 0].Color);
    if (color != 0xFFFFFFFFu && color != 0xFF00FF) return color;
  }
  if (const TsGeneralData* m = Section(u"MENUITEM")) {
    auto color = static_cast<COLORREF>(m->HotColor);
    if (color != 0xFF00FF && color != 0xFFFFFF && color != 0xFFFFFFFFu) return color;
  }
  return GetSysColor(COLOR_HIGHLIGHT);
}

void TsSkinManager::FillSelectionColors(SELECTIONCOLORS& colors) const {
  colors.back = HighlightColor(false);
  colors.text = HighlightFontColor(false);
  // The inactive selection uses the hot variant of the SELECTION section.
  colors.inactiveBack = HighlightColor(true);
  colors.inactiveText = HighlightFontColor(true);
}

COLORREF TsSkinManager::HighlightFontColor(bool hot) const {
  if (const TsGeneralData* s = Section(u"SELECTION")) {
    // A SELECTION section's font colour is returned without any filtering.
    return static_cast<COLORREF>(s->Props[hot && s->States > 1 ? 1 : 0].FontColor[0]);
  }
  if (const TsGeneralData* m = Section(u"MENUITEM")) {
    auto color = static_cast<COLORREF>(m->HotFontColor[0]);
    if (color != 0xFFFFFFFFu && color != 0xFF00FF) return color;
  }
  return GetSysColor(COLOR_HIGHLIGHTTEXT);
}

}  // namespace wt
