#pragma once
// TacMainWnd: the root of the window adapters that dress a standard control in the skin. An
// adapter takes over the window's procedure (or the framework control's WindowProc), answers the
// skin commands for the window, paints it from its skin section, and passes everything else to
// the procedure it replaced, which it puts back when the window goes or the skin is removed.
//
// The adapter stands for the window under the property "ACSBSC"; AdapterOf finds it.

#include <memory>
#include <string>

#include "framework/Messages.h"
#include "platform/user/UserTypes.h"
#include "skin/frame/AdapterFamily.h"

namespace wt {

class TsSkinManager;
class TWinControl;

// What an adapter knows of its skin: the section and its index in the loaded skin, whether its
// image must be rebuilt, whether painting is held back, the owner control when there is one.
struct TacAdapterData {
  std::u16string SkinSection;
  int SkinIndex = -1;
  bool BGChanged = true;   // the image must be rebuilt
  bool Updating = false;   // painting is held back (a parent repaints everything later)
  bool CustomFont = false;
  TWinControl* OwnerControl = nullptr;
};

inline constexpr const char16_t* kAdapterProperty = u"ACSBSC";

class TacMainWnd {
 public:
  // Hooks the window. `data` may be nullptr: the adapter then makes and owns its own.
  TacMainWnd(HWND window, int scroll_mode, std::u16string_view default_section, TsSkinManager* manager,
             TacAdapterData* data = nullptr, TacAdapterKind kind = TacAdapterKind::MainWnd);
  virtual ~TacMainWnd();
  TacMainWnd(const TacMainWnd&) = delete;
  TacMainWnd& operator=(const TacMainWnd&) = delete;

  HWND WndHandle() const { return wnd_; }
  TsSkinManager* WndManager() const { return manager_; }
  TacAdapterData& WndData() { return *data_; }
  const std::u16string& Text() const { return text_; }
  bool DialogMode() const { return dialog_mode_; }
  void SetDialogMode(bool on) { dialog_mode_ = on; }
  TacAdapterKind Kind() const { return kind_; }
  // False once the window went (WM_NCDESTROY) or the hook was taken off.
  bool Attached() const { return hooked_; }
  // The window rectangle (screen) when the adapter was made.
  const RECT& OriginalRect() const { return original_rect_; }

  // Re-reads the section index from the manager's skin and marks the image changed.
  void UpdateSkinSection();
  // Takes the hook off (the window keeps its own look from now on).
  void Unhook();
  // Redraws the window (frame, client, children).
  void Repaint();

  // The adapter standing for a window, or nullptr.
  static TacMainWnd* AdapterOf(HWND window);

 protected:
  // The adapter's message handling; the default is the family's base table.
  virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
  // Handles what the base table says for a message; *handled false passes it on.
  LRESULT BaseProc(UINT msg, WPARAM wp, LPARAM lp, bool* handled);
  // The procedure that was replaced.
  LRESULT CallPrevious(UINT msg, WPARAM wp, LPARAM lp);
  // Called when the skin changes or is refreshed (the section was looked up again).
  virtual void SkinChanged() {}
  bool SkinActive() const;
  // Follows the pointer over an enabled window (WM_MOUSEMOVE in, WM_MOUSELEAVE out); true when
  // the hot state changed with this message.
  bool TrackHot(UINT msg);
  bool Hot() const { return hot_; }

 private:
  static LRESULT HookProc(HWND, UINT, WPARAM, LPARAM);
  void HandleFromControl(TMessage& message);
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);

  HWND wnd_ = nullptr;
  TsSkinManager* manager_ = nullptr;
  std::unique_ptr<TacAdapterData> own_data_;
  TacAdapterData* data_ = nullptr;
  std::u16string text_;
  bool dialog_mode_ = false;
  TacAdapterKind kind_;
  RECT original_rect_{};
  bool hooked_ = false;
  bool printing_ = false;
  bool hot_ = false;
  HDC print_dc_ = nullptr;
  WNDPROC previous_proc_ = nullptr;   // the window procedure replaced
  TWndMethod previous_method_;        // or the framework control's WindowProc replaced
  TWinControl* control_ = nullptr;
  int depth_ = 0;                     // nested calls into the adapter
};

}  // namespace wt
