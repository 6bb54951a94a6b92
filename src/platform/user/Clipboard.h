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
};

// nullptr puts the in-process store back. The provider must outlive its use.
void SetClipboardProvider(ClipboardProvider* provider);

bool SetClipboardText(std::u16string_view text);
bool GetClipboardText(std::u16string* text);
bool ClipboardHasText();
void EmptyClipboardText();

}  // namespace wt
