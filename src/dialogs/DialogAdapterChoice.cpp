/*
 * Maps a dialog child window's class name, style bits and extended style to the adapter kind and
 * skin section it gets, or to none when the control is left as it is. Class names match without
 * regard to ASCII case. Statics, buttons, edits, scroll bars, tab controls and toolbars are
 * refined further by their style or visibility. A true third field marks the adapters made in
 * dialog mode.
 */
#include "dialogs/DialogAdapterChoice.h"

#include <string>

#include "platform/user/ControlConstants.h"
#include "platform/user/UserConstants.h"

namespace wt {
namespace {

using K = TacAdapterKind;

constexpr DWORD kStaticMetafile = 0x0D;  // SS_ENHMETAFILE
constexpr DWORD kTabControlStyleSkipped = 0x2000;
constexpr DWORD kToolBarFlat = 0x200;

// Only A to Z are folded; other characters are kept as they are. For example, "SysListView32"
// becomes "syslistview32".
std::u16string Lower(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

// Icon and bitmap statics get the edge adapter when they have a static edge, and the icon adapter
// otherwise. Metafile, gray-rect, white-rect and simple statics get nothing; every other static
// type gets the static adapter.
std::optional<DialogChildAdapter> ForStatic(DWORD style, DWORD ex_style) {
  DWORD type = style & SS_TYPEMASK;
  if (type == SS_ICON || type == SS_BITMAP) {
    if (ex_style & WS_EX_STATICEDGE) return DialogChildAdapter{K::EdgeWnd, u"EDIT"};
    return DialogChildAdapter{K::IconWnd, u"CHECKBOX"};
  }
  if (type == kStaticMetafile || type == SS_GRAYRECT || type == SS_WHITERECT || type == SS_SIMPLE) return std::nullopt;
  return DialogChildAdapter{K::StaticWnd, u"CHECKBOX"};
}

// The six check and radio types share one adapter. Push buttons and every type not listed here
// fall to BtnWnd.
std::optional<DialogChildAdapter> ForButton(DWORD style) {
  switch (style & BS_TYPEMASK) {
    case BS_GROUPBOX:
      return DialogChildAdapter{K::GroupBoxWnd, u"GROUPBOX"};
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
      return DialogChildAdapter{K::CheckBoxWnd, u"CHECKBOX"};
    default:
      return DialogChildAdapter{K::BtnWnd, u"BUTTON"};
  }
}

}  // namespace

std::optional<DialogChildAdapter> ChooseDialogChildAdapter(std::u16string_view class_name, DWORD style, DWORD ex_style,
                                                           bool visible) {
  std::u16string c = Lower(class_name);
  if (c == u"static") return ForStatic(style, ex_style);
  if (c == u"#32770") return DialogChildAdapter{K::TransPanelWnd, u"CHECKBOX"};
  if (c == u"tpanel") return DialogChildAdapter{K::PanelWnd, u"CHECKBOX"};
  if (c == u"tsilentpaintpanel") return DialogChildAdapter{K::PanelWnd, u"GROUPBOX"};
  // Hidden edit controls are left undressed.
  if (c == u"edit") return visible ? std::optional(DialogChildAdapter{K::EditWnd, u"EDIT", true}) : std::nullopt;
  if (c == u"button") return ForButton(style);
  if (c == u"combobox") return DialogChildAdapter{K::ComboBoxWnd, u"COMBOBOX", true};
  if (c == u"combolbox") return DialogChildAdapter{K::EditWnd, u"COMBOBOX"};
  if (c == u"comboboxex32") return DialogChildAdapter{K::ComboBoxWnd, u"COMBOBOX"};
  // Only size grips are dressed; ordinary scroll bars get nothing.
  if (c == u"scrollbar")
    return (style & SBS_SIZEGRIP) ? std::optional(DialogChildAdapter{K::SizerWnd, u"CHECKBOX"}) : std::nullopt;
  // Tab controls with the kTabControlStyleSkipped bit set are left undressed.
  if (c == u"systabcontrol32")
    return (style & kTabControlStyleSkipped) ? std::nullopt
                                             : std::optional(DialogChildAdapter{K::TabControlWnd, u"PAGECONTROL"});
  if (c == u"syslistview32") return DialogChildAdapter{K::ListViewWnd, u"EDIT", true};
  if (c == u"msctls_updown32") return DialogChildAdapter{K::SpinWnd, u"SPEEDBUTTON_SMALL"};
  if (c == u"msctls_trackbar32") return DialogChildAdapter{K::TrackWnd, u"TRACKBAR"};
  if (c == u"listbox") return DialogChildAdapter{K::EditWnd, u"EDIT", true};
  if (c == u"link window" || c == u"syslink") return DialogChildAdapter{K::LinkWnd, u"CHECKBOX"};
  // With the kToolBarFlat bit set, the toolbar takes the BAR section; otherwise it takes CHECKBOX.
  if (c == u"toolbarwindow32")
    return DialogChildAdapter{K::ToolBarWnd, (style & kToolBarFlat) ? std::u16string_view(u"BAR") : u"CHECKBOX"};
  if (c == u"systreeview32") return DialogChildAdapter{K::TreeViewWnd, u"EDIT", true};
  if (c == u"shbrowseforfolder") return DialogChildAdapter{K::TransPanelWnd, u"CHECKBOX"};
  // Any class not listed gets no adapter, and DressChildren then skips it.
  return std::nullopt;
}

}  // namespace wt
