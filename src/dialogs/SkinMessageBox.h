#pragma once
// The skin engine's own message box: the platform's box with the icon, caption and buttons of
// a message type and a button set, owned by the application window, optionally at a requested
// screen position (the watch dresses it in the skin and moves it there before it shows).

#include <functional>
#include <optional>
#include <string_view>

#include "framework/Dialogs.h"

namespace wt {

// The answer is the id of the button chosen (IDOK ...), 0 when the box could not be shown.
// x and y: the top-left corner on the screen; -1 and -1 for the platform's centring.
int sMessageDlg(std::optional<std::u16string_view> caption, std::u16string_view text, TMsgDlgType type,
                TMsgDlgButtons buttons, int help_context = 0, int x = -1, int y = -1);
int sMessageDlg(std::u16string_view text, TMsgDlgType type, TMsgDlgButtons buttons, int help_context = 0);

// The caption a type gets when none is given: "Warning", "Error", "Information", "Confirm", "".
std::u16string_view MessageDlgCaption(TMsgDlgType type);

// Called with the help context when the box's Help button is pressed.
void SetMessageDlgHelpHandler(std::function<void(int help_context)> handler);

}  // namespace wt
