/*
 * Implements the edit text model, where all text that enters through SetText or ReplaceSelection
 * passes Filter first and is then cut to the limit at a point that keeps surrogate pairs and CR LF
 * whole. Caret moves and deletions step with NextPosition, PreviousPosition and the word stops.
 * Backspace and Delete widen the selection and replace it with nothing, so they share
 * ReplaceSelection's limit, undo and modified handling. Undo swaps the text with a single saved
 * copy, so repeated Undo toggles between two states.
 */
#include "platform/user/EditBuffer.h"

#include <algorithm>

namespace wt {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Word characters for Ctrl+arrows and double clicks: everything but white space and punctuation.
bool IsWordChar(char16_t c) {
  if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') return false;
  if (c < 0x80) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
  }
  // Any non-ASCII character except the two non-ASCII spaces that IsSpace knows counts as a word
  // character, so non-ASCII punctuation joins the words around it.
  return c != 0x3000 && c != 0x00A0;
}
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x00A0 || c == 0x3000; }

char16_t UpperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
char16_t LowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

void EditBuffer::SetText(std::u16string_view text) {
  text_ = Filter(text);
  // Snap only steps back off a split pair or CR LF. With limit 3 and "ab" followed by a surrogate
  // pair, Snap(3) gives 2 and the text becomes "ab".
  if (text_.size() > limit_) text_.resize(Snap(limit_));
  anchor_ = caret_ = 0;
  undo_valid_ = false;
  modified_ = false;
}

size_t EditBuffer::Snap(size_t pos) const {
  pos = std::min(pos, text_.size());
  if (pos > 0 && pos < text_.size()) {
    // One step back is enough because a pair and a CR LF are both two units long.
    if (IsLowSurrogate(text_[pos]) && IsHighSurrogate(text_[pos - 1])) --pos;
    else if (text_[pos] == u'\n' && text_[pos - 1] == u'\r') --pos;
  }
  return pos;
}

void EditBuffer::Select(size_t anchor, size_t caret) {
  anchor_ = Snap(anchor);
  caret_ = Snap(caret);
}

void EditBuffer::MoveCaret(size_t pos, bool extend) {
  caret_ = Snap(pos);
  if (!extend) anchor_ = caret_;
}

std::u16string EditBuffer::Filter(std::u16string_view in) const {
  std::u16string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char16_t c = in[i];
    if (!options_.multiLine && (c == u'\r' || c == u'\n')) {
      // A pasted line break ends a one-line text: the rest of the first line is kept.
      break;
    }
    // With digitsOnly even line breaks are dropped in a multi-line text, because they are not
    // digits.
    if (options_.digitsOnly && !(c >= u'0' && c <= u'9')) continue;
    if (options_.upperCase) c = UpperAscii(c);
    if (options_.lowerCase) c = LowerAscii(c);
    // A bare LF becomes CR LF, so "a\nb" gives "a\r\nb". An LF that already follows a CR gets no
    // second CR, and a bare CR stays as it is.
    if (options_.multiLine && c == u'\n' && (out.empty() || out.back() != u'\r')) out.push_back(u'\r');
    out.push_back(c);
  }
  return out;
}

void EditBuffer::RememberForUndo() {
  undo_text_ = text_;
  undo_anchor_ = anchor_;
  undo_caret_ = caret_;
  undo_valid_ = true;
}

bool EditBuffer::ReplaceSelection(std::u16string_view raw, bool undoable, bool* truncated) {
  if (truncated) *truncated = false;
  std::u16string insert = Filter(raw);
  size_t start = SelStart(), end = SelEnd();
  // This is the limit minus the length left after the selection is removed. With limit 10, text 8
  // and 2 selected, room is 4. The test gives 0 instead of wrapping when the text already exceeds
  // a lowered limit.
  size_t room = limit_ > text_.size() - (end - start) ? limit_ - (text_.size() - (end - start)) : 0;
  if (insert.size() > room) {
    size_t cut = room;
    // The cut moves back one unit when it would split an inserted pair or CR LF, so the text can
    // end up shorter than the room.
    if (cut > 0 && cut < insert.size() && IsLowSurrogate(insert[cut]) && IsHighSurrogate(insert[cut - 1])) --cut;
    if (cut > 0 && cut < insert.size() && insert[cut] == u'\n' && insert[cut - 1] == u'\r') --cut;
    insert.resize(cut);
    if (truncated) *truncated = true;
  }
  // An empty insert into an empty selection returns before RememberForUndo, so the saved undo
  // state survives.
  if (start == end && insert.empty()) return false;
  if (undoable) RememberForUndo();
  text_.replace(start, end - start, insert);
  anchor_ = caret_ = start + insert.size();
  modified_ = true;
  return true;
}

size_t EditBuffer::NextPosition(size_t pos) const {
  if (pos >= text_.size()) return text_.size();
  if (IsHighSurrogate(text_[pos]) && pos + 1 < text_.size() && IsLowSurrogate(text_[pos + 1])) return pos + 2;
  if (text_[pos] == u'\r' && pos + 1 < text_.size() && text_[pos + 1] == u'\n') return pos + 2;
  return pos + 1;
}

size_t EditBuffer::PreviousPosition(size_t pos) const {
  if (pos == 0) return 0;
  pos = std::min(pos, text_.size());
  if (pos >= 2 && IsLowSurrogate(text_[pos - 1]) && IsHighSurrogate(text_[pos - 2])) return pos - 2;
  if (pos >= 2 && text_[pos - 1] == u'\n' && text_[pos - 2] == u'\r') return pos - 2;
  return pos - 1;
}

size_t EditBuffer::NextWord(size_t pos) const {
  size_t n = text_.size();
  pos = std::min(pos, n);
  // A line break is a stop of its own, and NextPosition steps over a CR LF as one unit.
  if (pos < n && (text_[pos] == u'\r' || text_[pos] == u'\n')) return NextPosition(pos);
  if (pos < n && IsWordChar(text_[pos])) {
    while (pos < n && IsWordChar(text_[pos])) ++pos;
  } else if (pos < n && !IsSpace(text_[pos])) {
    ++pos;  // one punctuation character is a stop of its own
  }
  while (pos < n && IsSpace(text_[pos]) && text_[pos] != u'\r' && text_[pos] != u'\n') ++pos;
  return pos;
}

size_t EditBuffer::PreviousWord(size_t pos) const {
  pos = std::min(pos, text_.size());
  while (pos > 0 && IsSpace(text_[pos - 1]) && text_[pos - 1] != u'\n') --pos;
  if (pos > 0 && text_[pos - 1] == u'\n') return PreviousPosition(pos);
  if (pos > 0 && IsWordChar(text_[pos - 1])) {
    while (pos > 0 && IsWordChar(text_[pos - 1])) --pos;
  } else if (pos > 0) {
    --pos;
  }
  return pos;
}

std::pair<size_t, size_t> EditBuffer::WordAt(size_t pos) const {
  size_t n = text_.size();
  pos = std::min(pos, n);
  // A position at the end looks at the last character, so a double click past the end selects the
  // last word.
  if (pos == n && pos > 0) --pos;
  if (n == 0) return {0, 0};
  auto same = [&](char16_t c) {
    if (IsWordChar(text_[pos])) return IsWordChar(c);
    if (IsSpace(text_[pos])) return IsSpace(c) && c != u'\r' && c != u'\n';
    return false;
  };
  size_t a = pos, b = pos + 1;
  // Punctuation and line breaks form a word one position wide.
  if (IsWordChar(text_[pos]) || (IsSpace(text_[pos]) && text_[pos] != u'\r' && text_[pos] != u'\n')) {
    while (a > 0 && same(text_[a - 1])) --a;
    while (b < n && same(text_[b])) ++b;
  }
  // When b = pos + 1 falls inside a pair or CR LF, Snap moves it, and NextPosition takes the whole
  // unit instead. For a CR of CR LF at pos, the result is [pos, pos + 2).
  return {a, Snap(b) == b ? b : NextPosition(a)};
}

bool EditBuffer::DeleteBackward(bool word) {
  if (HasSelection()) return ReplaceSelection(u"");
  if (caret_ == 0) return false;
  size_t from = word ? PreviousWord(caret_) : PreviousPosition(caret_);
  // The anchor is moved to the deletion start, and ReplaceSelection removes the span from there to
  // the caret.
  anchor_ = from;
  return ReplaceSelection(u"");
}

bool EditBuffer::DeleteForward(bool word) {
  if (HasSelection()) return ReplaceSelection(u"");
  if (caret_ >= text_.size()) return false;
  size_t to = word ? NextWord(caret_) : NextPosition(caret_);
  anchor_ = to;
  return ReplaceSelection(u"");
}

bool EditBuffer::Undo() {
  if (!undo_valid_) return false;
  // The swap keeps the pre-Undo text as the snapshot, and undo_valid_ stays true, so a second Undo
  // restores it.
  std::swap(text_, undo_text_);
  size_t a = anchor_, c = caret_;
  // Saved positions are clamped to the text length before use.
  anchor_ = std::min(undo_anchor_, text_.size());
  caret_ = std::min(undo_caret_, text_.size());
  undo_anchor_ = a;
  undo_caret_ = c;
  modified_ = true;
  return true;
}

}  // namespace wt
