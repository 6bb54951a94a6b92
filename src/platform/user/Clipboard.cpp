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
    if (!text_) return false;
    if (text) *text = *text_;
    return true;
  }
  void Clear() { text_.reset(); }

 private:
  std::optional<std::u16string> text_;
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
void EmptyClipboardText() {
  if (provider) provider->SetText(u"");
  else Local().Clear();
}

}  // namespace wt
