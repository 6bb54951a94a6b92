#pragma once
// TsSkinManager: the non-visual component that owns the application's active skin. It finds a
// skin by name as a package file, a skin folder or an internal skin, loads it into its model,
// recolours it, and tells every window about the change through the skin command message. It
// also carries the application-wide skinning options the frame, the controls and the dialogs
// read.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Component.h"
#include "framework/Event.h"
#include "framework/Set.h"
#include "framework/StringList.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/data/SkinModel.h"
#include "skin/data/StoredSkins.h"

namespace wt {

struct SELECTIONCOLORS;

class Error;
class TacSkinConvertor;
class SkinOptions;

struct TacSkinEffects {
  bool AllowGlowing = true;
};

enum TacAnimType : std::uint8_t { atFading, atAero };
enum TacBtnEvent : std::uint8_t { beMouseEnter, beMouseLeave, beMouseDown, beMouseUp };

struct TacFormAnimation {
  bool Active = true;
  std::uint16_t Time = 0;
  TacAnimType Mode = atAero;
};

struct TacAnimEffects {
  struct {
    Set<TacBtnEvent> Events{beMouseEnter, beMouseLeave, beMouseDown, beMouseUp};
  } Buttons;
  TacFormAnimation DialogShow{true, 0, atAero};
  TacFormAnimation FormShow{true, 0, atAero};
  TacFormAnimation FormHide{true, 0, atAero};
  TacFormAnimation DialogHide{true, 0, atAero};
  TacFormAnimation Minimizing{true, 200, atAero};
  TacFormAnimation PageChange{true, 0, atAero};
  TacFormAnimation SkinChanging{true, 100, atFading};
  struct {
    bool Active = false;
    std::uint8_t BlendValue = 170;
    std::uint16_t Time = 1000;
  } BlendOnMoving;
};

struct TacMenuSupport {
  std::u16string IcoLineSkin;  // "ICOLINE" when empty at load
  bool UseExtraLine = false;
  int ExtraLineWidth = 32;
};

enum TacSkinningRule : std::uint8_t { srStdForms, srStdDialogs, srThirdParty };
using TacSkinningRules = Set<TacSkinningRule>;

// The class-name lists that the standard-control adapters dress as skinned controls.
enum ThirdPartyIndex : int {
  tpEdits, tpButtons, tpBitBtns, tpCheckBoxes, tpComboBoxes, tpGrids, tpGroupBoxes, tpListViews,
  tpPanels, tpTreeViews, tpWWEdits, tpGridEh, tpVirtualTrees, tpPageControl, tpTabControl,
  tpToolBar, tpStatusBar, tpSpeedButton, kThirdPartyCount
};
// The property names ("ThirdEdits", ...) and their default texts, by index.
std::u16string_view ThirdPartyPropertyName(int index);
std::u16string_view ThirdPartyDefault(int index);

// Which entries GetSkinNames lists.
enum class SkinNamesMode { Folders = 0, Packages = 1, All = 2 };

class TsSkinManager : public TComponent {
 public:
  explicit TsSkinManager(TComponent* owner);
  ~TsSkinManager() override;

  static constexpr std::u16string_view kVersion = u"7.31";

  // ---- Properties ------------------------------------------------------------------------
  TacSkinEffects Effects;
  TacAnimEffects AnimEffects;
  TacMenuSupport MenuSupport;
  TsStoredSkins InternalSkins;
  bool SkinnedPopups = true;
  TNotifyEvent OnBeforeChange;
  TNotifyEvent OnAfterChange;

  bool Active() const { return active_; }
  void SetActive(bool value);
  bool ExtendedBorders() const;
  void SetExtendedBorders(bool value);
  bool IsDefault() const;
  void SetIsDefault(bool value);
  const std::vector<std::u16string>& CommonSections() const { return common_sections_; }
  void SetCommonSections(const std::vector<std::u16string>& lines);
  int HueOffset() const { return hue_offset_; }
  void SetHueOffset(int value);
  int Saturation() const { return saturation_; }
  void SetSaturation(int value);
  const std::u16string& SkinDirectory() const { return skin_directory_; }
  void SetSkinDirectory(std::u16string_view value);
  const std::u16string& SkinName() const { return skin_name_; }
  void SetSkinName(std::u16string_view value);
  // The loaded skin's version ("7" for 7.00), or "N/A" while no skin is active.
  std::u16string SkinInfo() const;
  std::u16string_view Version() const { return kVersion; }
  TacSkinningRules SkinningRules() const { return skinning_rules_; }
  void SetSkinningRules(TacSkinningRules rules);
  // Glows show only when allowed and layered windows exist (or at design time).
  bool AllowGlowing() const;
  const std::u16string& ThirdParty(int index) const;
  void SetThirdParty(int index, std::u16string_view text);
  // The lines of a ThirdParty text, searched case-sensitively by the adapters.
  const TStringList& ThirdPartyList(int index) const;

  // ---- The loaded skin -------------------------------------------------------------------
  SkinModel& Model() { return model_; }
  const SkinModel& Model() const { return model_; }
  TsSkinData& SkinGlobals() { return model_.SkinGlobals; }
  const TsSkinData& SkinGlobals() const { return model_.SkinGlobals; }
  bool SkinIsPacked() const { return skin_is_packed_; }
  // When set, loading a skin does not tell the windows.
  bool NonAutoUpdate = false;
  // The text of the last error that ended a load (shown in the "Error" box), empty after a
  // successful load.
  const std::u16string& LastLoadError() const { return last_load_error_; }
  // Where the last failed load stopped (see SkinLoadPlace.h); empty when unknown.
  const std::u16string& LastLoadErrorPlace() const { return last_load_error_place_; }
  // Whether the last load found an options text with at least one section.
  bool LastLoadHadOptions() const { return last_load_had_options_; }

  int GetSkinIndex(std::u16string_view name) const { return model_.GetSkinIndex(name); }
  int GetMaskIndex(int section_index, std::u16string_view section, std::u16string_view key) const {
    return model_.GetMaskIndex(section_index, section, key);
  }
  int GetTextureIndex(int section_index, std::u16string_view section, std::u16string_view key) const {
    return model_.GetTextureIndex(section_index, section, key);
  }
  int GetPatternIndex(int section_index, std::u16string_view section, std::u16string_view key) const {
    return model_.GetPatternIndex(section_index, section, key);
  }
  int FindMaskExact(std::u16string_view section, std::u16string_view key) const {
    return model_.FindMaskExact(section, key);
  }

  // The names of the internal skins, then of the skin folders (with "Options.dat") and packages
  // in the skin directory, sorted; the first name added is returned in `first_name`.
  void GetSkinNames(std::vector<std::u16string>& names, SkinNamesMode mode, std::u16string* first_name = nullptr) const;
  std::u16string NormalizedSkinDirectory() const;
  std::u16string PackagePath() const;

  // ---- Global colours for standard controls ---------------------------------------------
  COLORREF GlobalColor() const;
  COLORREF GlobalFontColor() const;
  COLORREF GlobalHotColor() const;
  COLORREF EditFontColor() const;
  COLORREF HighlightColor(bool hot) const;
  COLORREF HighlightFontColor(bool hot) const;
  // The selection of a control in the skin: the normal state while the control has the focus,
  // the hot state (the same when the section has one state) without it.
  void FillSelectionColors(SELECTIONCOLORS& colors) const;

  // ---- Telling the windows --------------------------------------------------------------
  void TellNewSkin(bool with_refresh);
  void Refresh(bool animate);
  void RemoveSkin();

  // Completes the form-data load (the framework calls it once the form data is complete).
  void Loaded() override;
  // Marks the component as being built from form data (tests and the form reader).
  void BeginFormLoading() { IncludeState(csLoading); }

 private:
  void LoadSkin();  // package when the file exists, else folder or internal skin
  void LoadPackageSkin();
  void LoadFolderOrInternalSkin();
  void RunLoaders(const SkinOptions* options, const TacSkinConvertor* package);
  void CheckVersion(const TsSkinData& globals);
  void ReloadAndRefresh();
  void UpdateDialogRule();
  void FillThirdPartyDefaults();
  const TsGeneralData* Section(std::u16string_view name) const;

  SkinModel model_;
  bool active_ = true;
  bool extended_borders_ = false;
  int hue_offset_ = 0;
  int saturation_ = 0;
  std::u16string skin_directory_;
  std::u16string skin_name_;
  std::vector<std::u16string> common_sections_;
  TacSkinningRules skinning_rules_{srStdForms, srStdDialogs, srThirdParty};
  std::array<std::u16string, kThirdPartyCount> third_party_;
  std::array<TStringList, kThirdPartyCount> third_party_lists_;
  bool skin_is_packed_ = false;
  std::u16string last_load_error_;
  std::u16string last_load_error_place_;
  bool last_load_had_options_ = false;
  void NoteLoadError(const Error& e);
};

// ---- Process-wide state ---------------------------------------------------------------------
// The first manager created becomes the default one.
TsSkinManager* DefaultManager();
// True while a skin is being loaded; painting code skips work then.
bool SkinLoading();
// True while a skin-changing animation runs (set by the default manager).
bool SkinAnimationRunning();
// True when the dialog skinning must leave standard dialogs alone: unless the default manager
// is active and its rules contain srStdDialogs.
bool StandardDialogsUnskinned();

}  // namespace wt
