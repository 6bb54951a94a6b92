#pragma once
// The numbers that identify kinds of skinned controls (TsCommonData::ControlKind), the sets of
// kinds that behave alike, and the section a kind takes when none is named.

#include <string>
#include <string_view>

namespace wt {

// Kinds set by the controls of this program.
inline constexpr int kKindEdit = 3;
inline constexpr int kKindDirectoryEdit = 134;
inline constexpr int kKindCheckBox = 32;
inline constexpr int kKindRadioButton = 33;
inline constexpr int kKindPanel = 51;
inline constexpr int kKindGroupBox = 74;
inline constexpr int kKindButton = 93;
inline constexpr int kKindFrameProvider = 224;
inline constexpr int kKindAdapter = 227;  // standard controls dressed by the adapters

// Edit-like kinds take Color and the font colour from the skin and repaint their frame when
// the hot state changes.
bool IsEditLikeKind(int kind);
// Container kinds are not made hot by the mouse above them.
bool IsContainerKind(int kind);
// Kinds that show no glow window (buttons 92..94 included).
bool IsKindWithoutGlow(int kind);

// The section of a kind when SkinSection is empty: "EDIT", "BUTTON", "PANEL", ...; any other
// kind gives `owner_class_name`.
std::u16string DefaultSectionOfKind(int kind, std::u16string_view owner_class_name);

}  // namespace wt
