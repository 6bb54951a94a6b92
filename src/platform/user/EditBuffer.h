#pragma once
// The text model of the edit control: the text, the selection (an anchor and the caret), the
// limit, the filters of the edit styles (upper / lower case, digits only, one line) and one
// level of undo, as users of an edit box know them: Undo takes back the last change, and a second
// Undo takes back the Undo. Positions are UTF-16 code units and never split a surrogate pair or
// a CR LF line break.

#include <cstddef>
#include <string>
#include <string_view>

namespace wt {

class EditBuffer {
 public:
  struct Options {
    bool multiLine = false;
    bool upperCase = false;
    bool lowerCase = false;
    bool digitsOnly = false;
  };

  const std::u16string& Text() const { return text_; }
  size_t Size() const { return text_.size(); }
  // Replaces everything; clears undo and the selection (caret at the start).
  void SetText(std::u16string_view text);

  size_t Anchor() const { return anchor_; }
  size_t Caret() const { return caret_; }
  size_t SelStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  size_t SelEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool HasSelection() const { return anchor_ != caret_; }
  std::u16string SelectedText() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }
  // Positions are clamped and moved off the middle of a surrogate pair or CR LF.
  void Select(size_t anchor, size_t caret);
  // Moves the caret; with `extend` the anchor stays (a Shift+arrow selection).
  void MoveCaret(size_t pos, bool extend);

  void SetOptions(const Options& options) { options_ = options; }
  const Options& GetOptions() const { return options_; }
  size_t Limit() const { return limit_; }
  void SetLimit(size_t limit) { limit_ = limit; }

  // Replaces the selection with `text` after filtering it by the options and cutting it to the
  // limit. Returns false when nothing changed; `truncated` tells that the limit cut it.
  bool ReplaceSelection(std::u16string_view text, bool undoable = true, bool* truncated = nullptr);
  // Backspace / Delete: the selection, or the character (a whole pair or CR LF) before / after
  // the caret; with `word` up to the word boundary.
  bool DeleteBackward(bool word);
  bool DeleteForward(bool word);

  bool CanUndo() const { return undo_valid_; }
  bool Undo();
  void EmptyUndo() { undo_valid_ = false; }
  bool Modified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }

  // Navigation helpers.
  size_t NextPosition(size_t pos) const;
  size_t PreviousPosition(size_t pos) const;
  size_t NextWord(size_t pos) const;
  size_t PreviousWord(size_t pos) const;
  // The word around pos (for a double click): [first, second).
  std::pair<size_t, size_t> WordAt(size_t pos) const;

  // The text a filter leaves of typed or pasted text (exposed for tests).
  std::u16string Filter(std::u16string_view text) const;

 private:
  size_t Snap(size_t pos) const;
  void RememberForUndo();

  std::u16string text_;
  size_t anchor_ = 0;
  size_t caret_ = 0;
  size_t limit_ = 0x7FFFFFFE;
  Options options_;
  bool modified_ = false;
  bool undo_valid_ = false;
  std::u16string undo_text_;
  size_t undo_anchor_ = 0;
  size_t undo_caret_ = 0;
};

}  // namespace wt
