/*
 * Sends text clipboard and primary-selection calls to an installed provider, or to a process-wide
 * in-memory store when none is set. Clipboard reads and writes go wholly to whichever is current.
 * A primary-selection write that the provider refuses is kept in the local store instead.
 */
#include "platform/user/Clipboard.h"

#include <optional>

namespace wt {

namespace {

class LocalClipboard final : public ClipboardProvider {
 public:
  bool SetText(std::u16string_view text) override {
    text_ = std::u16string(text);
    return true;
  }
  bool GetText(std::u16string* text) override {
    // An unset optional means nothing was stored yet or Clear ran. An empty string stored by
    // SetText still counts as text.
    if (!text_) return false;
    if (text) *text = *text_;
    return true;
  }
  void Clear() { text_.reset(); }
  bool SetPrimaryText(std::u16string_view text) override {
    primary_ = std::u16string(text);
    return true;
  }
  bool GetPrimaryText(std::u16string* text) override {
    if (!primary_) return false;
    if (text) *text = *primary_;
    return true;
  }

 private:
  std::optional<std::u16string> text_;
  std::optional<std::u16string> primary_;
};

LocalClipboard& Local() {
  static LocalClipboard local;
  return local;
}

ClipboardProvider* provider = nullptr;

ClipboardProvider& Current() { return provider ? *provider : Local(); }

}  // namespace

void SetClipboardProvider(ClipboardProvider* p) { provider = p; }
bool SetClipboardText(std::u16string_view text) { return Current().SetText(text); }
bool GetClipboardText(std::u16string* text) { return Current().GetText(text); }
bool ClipboardHasText() { return Current().GetText(nullptr); }
bool SetPrimarySelectionText(std::u16string_view text) {
  // Reads still go only to the provider while one is installed.
  return (provider && provider->SetPrimaryText(text)) || Local().SetPrimaryText(text);
}

bool GetPrimarySelectionText(std::u16string* text) {
  if (provider) return provider->GetPrimaryText(text);
  return Local().GetPrimaryText(text);
}

void EmptyClipboardText() {
  // The provider interface has no clear operation, so it gets an empty string. The local store
  // drops its text entirely, so ClipboardHasText then reports false.
  if (provider) provider->SetText(u"");
  else Local().Clear();
}

}  // namespace wt
