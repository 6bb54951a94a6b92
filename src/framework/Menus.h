#pragma once
// TMenuItem and TPopupMenu: a tree of menu items (caption, checked and radio marks, enabled,
// visible, column breaks, default item, OnClick) shown as the platform's popup menu.

#include <string>
#include <vector>

#include "framework/Component.h"
#include "framework/Event.h"
#include "platform/user/UserTypes.h"

namespace wt {

enum TMenuBreak : std::uint8_t { mbNone, mbBreak, mbBarBreak };

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string_view caption) { caption_ = caption; }
  // The shortcut text shown at the right ("Ctrl+O").
  const std::u16string& ShortCutText() const { return shortcut_; }
  void SetShortCutText(std::u16string_view text) { shortcut_ = text; }
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  bool RadioItem() const { return radio_; }
  void SetRadioItem(bool on) { radio_ = on; }
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int index) { group_index_ = index; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  TMenuBreak Break() const { return break_; }
  void SetBreak(TMenuBreak b) { break_ = b; }
  bool Default() const { return default_; }
  void SetDefault(bool on) { default_ = on; }
  bool IsLine() const { return caption_ == u"-"; }

  // Children.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  TMenuItem* Parent() const { return parent_; }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);  // the item is no longer a child (not freed)
  void Delete(int index);        // frees the child
  void Clear();                  // frees every child
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Find(std::u16string_view caption) const;  // "&" ignored, case ignored

  virtual void Click();
  TNotifyEvent OnClick;

 private:
  std::u16string caption_;
  std::u16string shortcut_;
  bool checked_ = false;
  bool radio_ = false;
  int group_index_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  TMenuBreak break_ = mbNone;
  bool default_ = false;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  TMenuItem* Items() const { return items_; }
  // Shows the menu at a screen point and runs the chosen item's Click; returns it (nullptr when
  // the menu was cancelled).
  TMenuItem* Popup(int x, int y);
  // The control the menu was last shown for (cleared when it is freed).
  TComponent* PopupComponent() const { return popup_component_.Get(); }
  void SetPopupComponent(TComponent* c) { popup_component_ = c; }
  bool AutoPopup() const { return auto_popup_; }
  void SetAutoPopup(bool on) { auto_popup_ = on; }

  TNotifyEvent OnPopup;

 private:
  TMenuItem* items_;
  ComponentRef<TComponent> popup_component_{this};
  bool auto_popup_ = true;
};

}  // namespace wt
