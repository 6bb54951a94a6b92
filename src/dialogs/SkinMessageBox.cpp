/*
 * Shows a message box through the platform's MessageBoxIndirectW with a caption chosen from the
 * message type, while two scoped guards bracket the box's life: one sets the requested screen
 * position for the skin watch and resets it to -1, -1, and one tells the application a modal
 * window is running. The box's Help button reaches one handler shared by the whole process.
 */
#include "dialogs/SkinMessageBox.h"

#include <string>

#include "dialogs/SkinWatch.h"
#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/MessageBox.h"

namespace wt {
namespace {

std::function<void(int)>& HelpHandler() {
  // One handler for the whole process; SetMessageDlgHelpHandler replaces it.
  static std::function<void(int)> handler;
  return handler;
}

void OnHelp(HELPINFO* info) {
  // An empty handler ignores Help.
  if (HelpHandler() && info != nullptr) HelpHandler()(static_cast<int>(info->dwContextId));
}

// Puts the requested position back to "none" however the box ends.
struct RequestedPosition {
  RequestedPosition(int x, int y) { SetRequestedMessageBoxPosition(POINT{x, y}); }
  ~RequestedPosition() { SetRequestedMessageBoxPosition(POINT{-1, -1}); }
};

struct ModalWindow {
  ModalWindow() { Application->ModalStarted(); }
  ~ModalWindow() { Application->ModalFinished(); }
};

}  // namespace

std::u16string_view MessageDlgCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return u"Warning";
    case mtError: return u"Error";
    case mtInformation: return u"Information";
    case mtConfirmation: return u"Confirm";
    default: return u"";
  }
}

void SetMessageDlgHelpHandler(std::function<void(int)> handler) { HelpHandler() = std::move(handler); }

int sMessageDlg(std::optional<std::u16string_view> caption, std::u16string_view text, TMsgDlgType type,
                TMsgDlgButtons buttons, int help_context, int x, int y) {
  // Copies give the null-terminated strings the platform needs, which a string_view need not have.
  std::u16string t(text);
  std::u16string c(caption ? *caption : MessageDlgCaption(type));
  MSGBOXPARAMSW p;
  p.hwndOwner = Application->Handle();
  p.lpszText = t.c_str();
  p.lpszCaption = c.c_str();
  p.dwStyle = MessageBoxTypeFor(type, buttons);
  p.dwContextHelpId = static_cast<DWORD_PTR>(help_context);
  p.lpfnMsgBoxCallback = &OnHelp;
  RequestedPosition position(x, y);
  // Declared after the position, so the modal state ends first and the position is reset last,
  // once the box has returned.
  ModalWindow modal;
  return MessageBoxIndirectW(&p);
}

int sMessageDlg(std::u16string_view text, TMsgDlgType type, TMsgDlgButtons buttons, int help_context) {
  return sMessageDlg(std::nullopt, text, type, buttons, help_context);
}

}  // namespace wt
