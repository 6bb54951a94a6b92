#pragma once
// TacProvider: what the watch attaches to a window that lacks a skin of its own. In form mode
// it stands for a framework form and holds the form's frame provider (made by the maker the
// frame layer installs); in dialog mode it holds a foreign dialog's window, its frame adapter
// TacDialogWnd and the adapters of the dialog's child windows.

#include <functional>
#include <memory>
#include <vector>

#include "framework/Component.h"
#include "platform/user/UserTypes.h"
#include "skin/frame/MainWnd.h"

namespace wt {

class TCustomForm;
class TsSkinManager;
class TacDialogWnd;

class TacProvider : public TComponent {
 public:
  enum class Mode { Form, Dialog };

  // Form mode.
  TacProvider(TCustomForm* form, TsSkinManager* manager);
  // Dialog mode; call Prepare once the dialog holds its controls.
  TacProvider(HWND dialog, TsSkinManager* manager);
  ~TacProvider() override;

  Mode GetMode() const { return mode_; }
  TCustomForm* Form() const { return form_.Get(); }
  HWND DialogWindow() const { return dialog_; }
  TacDialogWnd* DialogAdapter() const { return dialog_adapter_.get(); }
  const std::vector<std::unique_ptr<TacMainWnd>>& ChildAdapters() const { return children_; }
  TComponent* FrameProvider() const { return frame_provider_; }
  bool RightToLeft() const { return right_to_left_; }
  bool Prepared() const { return prepared_; }

  // Dialog mode: the frame adapter, the requested position, the child adapters, the frame and
  // the new-skin announcement. False when the dialog cannot be dressed (no skin, window gone).
  bool Prepare(POINT requested_position);
  // True once the dialog's window was destroyed (the provider can be freed).
  bool WindowGone() const;

  // The frame layer's maker of a form's frame provider (nullptr: forms get none yet).
  using FrameProviderMaker = std::function<TComponent*(TCustomForm* form, TsSkinManager* manager)>;
  static void SetFrameProviderMaker(FrameProviderMaker maker);

 private:
  void DressChildren();

  Mode mode_;
  TsSkinManager* manager_ = nullptr;
  WeakRef<TCustomForm> form_;
  TComponent* frame_provider_ = nullptr;  // owned by the form
  HWND dialog_ = nullptr;
  std::unique_ptr<TacDialogWnd> dialog_adapter_;
  std::vector<std::unique_ptr<TacMainWnd>> children_;
  bool right_to_left_ = false;
  bool prepared_ = false;
};

}  // namespace wt
