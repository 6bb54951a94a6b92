#pragma once
// What the skinned edits share: their cached image (the section over the parent's background,
// the text in skin colours, the disabled look) and putting it, or only its frame, on the
// window. The platform's edit keeps the typing, caret and selection; the image shows while the
// edit is not being worked in, and its frame strips always.
//
//   +--------------------------+   the frame strips (f pixels wide) come from the image;
//   | f  client: the platform  |   inside them the platform paints while the edit is worked
//   |    paints, or the image  |   in, the image otherwise
//   +--------------------------+

#include <functional>
#include <string>
#include <string_view>

#include "framework/Messages.h"
#include "platform/gdi/GdiTypes.h"
#include "skin/common/CommonData.h"
#include "skin/paint/primitives/DisabledLook.h"

namespace wt {

class TWinControl;

struct EditImageText {
  std::u16string text;  // as shown (password characters already applied)
  RECT area{};          // control coordinates
  UINT flags = 0;       // DrawText flags
};

// Builds the cached image of `edit` in `data` for the hot (active) or normal look.
void PrepareEditImage(TsCommonData& data, TWinControl& edit, bool active, const EditImageText& text,
                      TsDisabledKind disabledKind);
// Copies the frame strips, `strip` pixels wide, of the cached image to the window (its
// non-client area); the corners are refreshed from the parent first.
void ShowEditFrame(TsCommonData& data, HWND window, int strip, int state);
// Copies the whole cached image over the window (frame and client).
void ShowEditImage(TsCommonData& data, HWND window, int state);

// The colours the platform's edit paints its text area with while the edit is worked in: the
// control's Color and font colour (which the skin sets). Keeps one brush per colour in `brush`.
class EditColors {
 public:
  EditColors() = default;
  ~EditColors();
  EditColors(const EditColors&) = delete;
  EditColors& operator=(const EditColors&) = delete;
  // Answers CN_CTLCOLOREDIT / CN_CTLCOLORSTATIC: sets the context's colours, returns the brush.
  LRESULT Answer(TWinControl& edit, HDC dc);

 private:
  HBRUSH brush_ = nullptr;
  COLORREF color_ = 0;
};

// What each skinned edit supplies to the handling they share.
struct EditHooks {
  std::function<void()> prepare;  // builds the cached image
  std::function<void()> repaint;  // marks it changed and redraws the window with its frame
  std::function<bool()> active;   // worked in: the hot look
};
// The skin commands every skinned edit answers alike; true when the message is handled.
bool HandleEditSkinCommand(TsCommonData& data, TMessage& msg, const EditHooks& hooks);
// The colours of the text area and the frame strips (`strip` pixels wide); true when handled.
bool HandleEditColorsAndFrame(TsCommonData& data, TWinControl& edit, EditColors& colors, TMessage& msg,
                              const EditHooks& hooks, int strip);

}  // namespace wt
