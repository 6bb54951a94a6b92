#pragma once
// The clipboard for text. Inside the process it is a plain store; a screen that talks to a real
// desktop installs a provider (the X11 screen maps it to the CLIPBOARD selection), and every
// read and write then goes through that provider.

#include <string>
#include <string_view>

namespace wt {

class ClipboardProvider {
 public:
  virtual ~ClipboardProvider() = default;
  virtual bool SetText(std::u16string_view text) = 0;
  // False when the clipboard holds no text.
  virtual bool GetText(std::u16string* text) = 0;
  // The primary selection: the text last selected anywhere, pasted with the middle button. A
  // provider without one leaves it to the in-process store (false).
  virtual bool SetPrimaryText(std::u16string_view) { return false; }
  virtual bool GetPrimaryText(std::u16string*) { return false; }
};

// nullptr puts the in-process store back. The provider must outlive its use.
void SetClipboardProvider(ClipboardProvider* provider);

bool SetClipboardText(std::u16string_view text);
bool GetClipboardText(std::u16string* text);
bool ClipboardHasText();
void EmptyClipboardText();

bool SetPrimarySelectionText(std::u16string_view text);
bool GetPrimarySelectionText(std::u16string* text);

}  // namespace wt
