#pragma once
// Inside the window system: what the queue asks of input routing, painting and the keyboard.

#include "platform/user/UserTypes.h"

namespace wt::detail {

void StampMessage(MSG* msg);  // time and pointer position
int CurrentPumpPass();

// Input routing (InputRouting.cpp): turns the next raw input event into a message.
bool TakeInputMessage(MSG* msg, HWND filter, UINT min, UINT max, bool remove);
void GetCursorPosition(POINT* p);
// The character the last press of this key produced (0: none), for TranslateMessage.
char16_t CharacterForKey(UINT virtualKey);

// Painting (Paint.cpp): a window with something to repaint (parents first); with pass >= 0,
// windows already painted in that pump pass are skipped.
HWND FindWindowToPaint(HWND filter, int pass);

}  // namespace wt::detail
