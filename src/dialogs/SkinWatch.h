#pragma once
// The watch: the default skin manager's window hook on the user-interface thread. It hears
// windows being created, activated and destroyed, and gives the windows its rules select a
// TacProvider (framework forms without a skin of their own, foreign "#32770" dialogs such as
// message boxes and the open-file dialog), popup menus and hints their skinned look.
//
// InstallSkinWatch connects the watch to the framework's skin host once at program start; the
// hook itself comes and goes with the default manager's activity.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/user/UserTypes.h"

namespace wt {

class TacProvider;
class TsSkinManager;

void InstallSkinWatch();
// Takes the watch off the host and frees every provider (tests, program end).
void RemoveSkinWatch();

// The providers the watch made, in creation order; a freed one leaves an empty place.
const std::vector<std::unique_ptr<TacProvider>>& WatchProviders();
// The provider of a window (dialog window or form window), or nullptr.
TacProvider* ProviderOfWindow(HWND window);

// The class names never given a provider.
bool InWatchExclusionList(std::u16string_view class_name);
// A form's Tag that keeps it from being skinned: -98 with the bits 0x01, 0x20 and 0x40 ignored.
bool TagRefusesSkin(std::intptr_t tag);

// The position a message box of the skin engine asks for; (-1, -1) for none.
void SetRequestedMessageBoxPosition(POINT position);
POINT RequestedMessageBoxPosition();

}  // namespace wt
