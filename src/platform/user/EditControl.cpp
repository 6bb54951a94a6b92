// The "edit" class: one-line and multi-line text boxes with a selection made by mouse and
// keyboard, a blinking caret, one level of undo, the clipboard, a password character, read-only
// mode, a maximum length and a formatting rectangle (EM_SETRECT). The text model is EditBuffer;
// this file lays the text out, paints it and turns input into edits.
//
// Notifications to the parent: EN_SETFOCUS, EN_KILLFOCUS, EN_UPDATE then EN_CHANGE after every
// change of the text (also by WM_SETTEXT in a one-line edit), EN_MAXTEXT when the limit cut text.

#include <algorithm>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/Clipboard.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/EditBuffer.h"
#include "platform/user/EditMenu.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Timer.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

constexpr UINT_PTR kCaretTimer = 0xED17;
constexpr UINT kCaretBlinkMs = 530;
constexpr UINT_PTR kScrollTimer = 0xED18;
constexpr char16_t kDefaultPasswordChar = 0x25CF;  // black circle

struct Line {
  size_t start = 0;
  size_t end = 0;   // the line's text ends here (before a break)
  size_t next = 0;  // the next line starts here
};

// Per-window state, created on the first message and deleted on WM_NCDESTROY. The lines cache is
// trusted only while layoutValid is set and wrapWidth still equals the width of the formatting
// rectangle.
struct EditState {
  EditBuffer buffer;
  HFONT font = nullptr;
  // In client coordinates. formatRectSet means it came from EM_SETRECT, and DefaultFormatRect then
  // leaves it alone.
  RECT formatRect{};
  bool formatRectSet = false;
  int leftMargin = 1;
  int rightMargin = 1;
  char16_t passwordChar = 0;
  bool focused = false;
  bool hot = false;
  bool caretOn = false;
  bool selecting = false;
  bool wordSelecting = false;
  // The word [first, second) picked by a double click; a word drag keeps this word selected and
  // grows the selection by whole words.
  std::pair<size_t, size_t> wordAnchor{0, 0};
  // Last client point seen during a drag; the scroll timer replays it so the selection keeps
  // following a pointer held outside the box.
  POINT lastMouse{};
  int xOffset = 0;    // horizontal scroll in pixels
  size_t topLine = 0;  // first visible line (multi-line)
  std::vector<Line> lines;
  bool layoutValid = false;
  // Refreshed from the font on every Layout call, even when the cached lines are kept.
  int lineHeight = 13;
  int wrapWidth = 0;
};

// These helpers read the style on every call, so style changes take effect at once without
// refreshing any cached copy.
DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
bool MultiLine(HWND h) { return (Style(h) & ES_MULTILINE) != 0; }
bool ReadOnly(HWND h) { return (Style(h) & ES_READONLY) != 0; }
// Returns null until the window procedure has created the state on the first message.
EditState* State(HWND h) { return GetControlState<EditState>(h); }

// A screen-sized context for measuring when no paint is going on.
class MeasureDC {
 public:
  // Creates a memory DC compatible with the screen and selects the control's font into it, or the
  // default control font when none is set, so measurements match what painting draws. The DC is
  // deleted on destruction, so keep it scoped to the measuring call.
  explicit MeasureDC(const EditState& s) : dc_(CreateCompatibleDC(nullptr)) {
    SelectObject(dc_, s.font ? s.font : DefaultControlFont());
  }
  ~MeasureDC() { DeleteDC(dc_); }
  operator HDC() const { return dc_; }

 private:
  HDC dc_;
};

// Copies the case, digit and multi-line style bits into the buffer's options. A default password
// character is set only for one-line ES_PASSWORD edits and only when none is set yet, so a
// character chosen by EM_SETPASSWORDCHAR survives a later style change.
void UpdateOptions(HWND h, EditState& s) {
  EditBuffer::Options o;
  DWORD style = Style(h);
  o.multiLine = (style & ES_MULTILINE) != 0;
  o.upperCase = (style & ES_UPPERCASE) != 0;
  o.lowerCase = (style & ES_LOWERCASE) != 0;
  o.digitsOnly = (style & ES_NUMBER) != 0;
  s.buffer.SetOptions(o);
  if ((style & ES_PASSWORD) && !s.passwordChar && !o.multiLine) s.passwordChar = kDefaultPasswordChar;
}

// Builds the formatting rectangle from the client area, inset horizontally by the margins;
// multi-line edits also drop one pixel from the top. It does nothing when EM_SETRECT chose the
// rectangle, and otherwise marks the layout stale because the width may have changed.
void DefaultFormatRect(HWND h, EditState& s) {
  if (s.formatRectSet) return;
  RECT c;
  GetClientRect(h, &c);
  s.formatRect = RECT{c.left + s.leftMargin, c.top, c.right - s.rightMargin, c.bottom};
  if (MultiLine(h)) {
    s.formatRect.top += 1;
  }
  s.layoutValid = false;
}

// Returns what is drawn and measured for [start, end): one password character per UTF-16 unit, so
// five hidden units show five symbols. Otherwise it returns the buffer's own text. All measuring
// goes through here, so hidden widths match painted widths.
std::u16string DisplayText(const EditState& s, size_t start, size_t end) {
  if (s.passwordChar) return std::u16string(end - start, s.passwordChar);
  std::u16string t = s.buffer.Text().substr(start, end - start);
  return t;
}

// Pixel offsets of every position of a line from its left edge: x[i] for position start + i.
std::vector<int> LineOffsets(HDC dc, const EditState& s, const Line& line) {
  std::u16string text = DisplayText(s, line.start, line.end);
  std::vector<int> x(text.size() + 1, 0);
  if (text.empty()) return x;
  std::vector<int> dx(text.size(), 0);
  SIZE size{};
  GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr, dx.data(), &size);
  for (size_t i = 0; i < text.size(); ++i) x[i + 1] = dx[i];
  return x;
}

// Returns zero for empty text without calling GDI.
int TextWidth(HDC dc, std::u16string_view text) {
  SIZE size{};
  if (text.empty()) return 0;
  GetTextExtentPoint32W(dc, text, &size);
  return size.cx;
}

// Keeps lineHeight at least 1 so callers can divide by it, then rebuilds the rows only when they
// are stale or the width changed. A one-line edit gets a single row covering all of the text. A
// multi-line edit is split into paragraphs at CR, LF or CRLF, and each paragraph is wrapped unless
// ES_AUTOHSCROLL is set.
void Layout(HWND h, EditState& s) {
  MeasureDC dc(s);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  s.lineHeight = std::max<int>(1, tm.tmHeight);
  int width = s.formatRect.right - s.formatRect.left;
  if (s.layoutValid && s.wrapWidth == width) return;
  s.wrapWidth = width;
  s.lines.clear();
  const std::u16string& t = s.buffer.Text();
  if (!MultiLine(h)) {
    s.lines.push_back(Line{0, t.size(), t.size()});
    s.layoutValid = true;
    return;
  }
  bool wrap = !(Style(h) & ES_AUTOHSCROLL);
  size_t pos = 0;
  while (true) {
    // A CRLF counts as one break of two units, and a lone CR or LF as one unit. For example,
    // "a\r\nb" gives brk 1, paraEnd 1 and paraNext 3.
    size_t brk = t.find_first_of(u"\r\n", pos);
    size_t paraEnd = brk == std::u16string::npos ? t.size() : brk;
    size_t paraNext = paraEnd;
    if (brk != std::u16string::npos) paraNext = (t[brk] == u'\r' && brk + 1 < t.size() && t[brk + 1] == u'\n') ? brk + 2 : brk + 1;
    // Wrap the paragraph [pos, paraEnd) at spaces to the width of the formatting rectangle.
    size_t start = pos;
    // Each pass measures the rest of the paragraph, and fit is how many units fit in the width (at
    // least 1 pixel). When everything fits, the rest is left for the row pushed after the loop.
    while (wrap && start < paraEnd) {
      std::u16string seg = DisplayText(s, start, paraEnd);
      int fit = 0;
      SIZE size{};
      GetTextExtentExPointW(dc, seg.data(), static_cast<int>(seg.size()), std::max(1, width), &fit, nullptr, &size);
      if (static_cast<size_t>(fit) >= seg.size()) break;
      // Cutting at least one unit past start makes every pass progress, even when not one
      // character fits.
      size_t cut = start + std::max(1, fit);
      // Break after the last space that fits; a word longer than the line breaks inside.
      size_t space = t.find_last_of(u" \t", cut - 1);
      size_t lineEnd = cut, nextStart = cut;
      if (space != std::u16string::npos && space >= start && space + 1 > start) {
        lineEnd = space + 1;
        nextStart = space + 1;
      }
      s.lines.push_back(Line{start, lineEnd, nextStart});
      start = nextStart;
    }
    // The paragraph's remainder, or the whole paragraph when not wrapping, runs to paraEnd and
    // then steps past the break.
    s.lines.push_back(Line{start, paraEnd, paraNext});
    if (brk == std::u16string::npos) break;
    pos = paraNext;
    // A text ending in a break gets a final empty row, so the caret can sit after the last
    // newline: "ab\r\n" gives {0,2,4} and {4,4,4}.
    if (pos >= t.size()) {
      s.lines.push_back(Line{pos, pos, pos});
      break;
    }
  }
  s.layoutValid = true;
}

// Scans linearly: a position belongs to the first row whose next exceeds it, so the end of a
// wrapped row maps to the following row, and positions past the last row clamp to it. Layout
// always produces at least one row, so callers index the result directly.
size_t LineOf(const EditState& s, size_t pos) {
  for (size_t i = 0; i < s.lines.size(); ++i) {
    const Line& l = s.lines[i];
    bool last = i + 1 == s.lines.size();
    if (pos < l.next || last) {
      // A position at the end of a wrapped line belongs to the next line, as the caret shows it.
      if (pos == l.next && !last) continue;
      return i;
    }
  }
  return s.lines.empty() ? 0 : s.lines.size() - 1;
}

// Counts the whole rows that fit in the rectangle, with a minimum of 1 so paging always moves. A
// height of 40 with rows of 13 gives 3.
int VisibleLines(const EditState& s) {
  return std::max(1, static_cast<int>((s.formatRect.bottom - s.formatRect.top) / s.lineHeight));
}

// A one-line edit centres its row vertically: a height of 21 with rows of 13 places it 4 pixels
// down. Multi-line rows are counted from topLine, so rows scrolled above the view get tops above
// the rectangle.
int LineTop(HWND h, const EditState& s, size_t line) {
  if (!MultiLine(h)) {
    int height = s.formatRect.bottom - s.formatRect.top;
    return s.formatRect.top + std::max(0, (height - s.lineHeight) / 2);
  }
  return s.formatRect.top + (static_cast<int>(line) - static_cast<int>(s.topLine)) * s.lineHeight;
}

// Whatever width the row leaves over goes to the left for ES_RIGHT and is halved for ES_CENTER.
// The result is never negative, so a row wider than the rectangle starts at its left edge. With a
// width of 100 and text of 40, ES_RIGHT gives 60 and ES_CENTER gives 30. ES_RIGHT is tested first.
int AlignOffset(HWND h, HDC dc, const EditState& s, const Line& line) {
  DWORD align = Style(h) & (ES_CENTER | ES_RIGHT);
  if (!align) return 0;
  int width = s.formatRect.right - s.formatRect.left;
  int text = TextWidth(dc, DisplayText(s, line.start, line.end));
  if (align & ES_RIGHT) return std::max(0, width - text);
  return std::max(0, (width - text) / 2);
}

// Returns the top-left client point of the caret at pos: left edge, plus alignment, plus the
// offset within the row, minus the horizontal scroll. A position among break characters is drawn
// at the row's end.
POINT PosToPoint(HWND h, EditState& s, size_t pos) {
  Layout(h, s);
  MeasureDC dc(s);
  size_t li = LineOf(s, pos);
  const Line& line = s.lines[li];
  std::vector<int> x = LineOffsets(dc, s, line);
  size_t i = std::min(pos, line.end) - line.start;
  return POINT{s.formatRect.left + AlignOffset(h, dc, s, line) + x[std::min(i, x.size() - 1)] - s.xOffset, LineTop(h, s, li)};
}

// Picks the row from y (multi-line only, counted from topLine and clamped to existing rows), then
// the nearest gap between characters: position i + 1 wins once x passes the midpoint of character
// i. With x {0,6,13} and rel 9, midpoint 3 is passed and midpoint 10 is not, so the result is
// start + 1.
size_t PointToPos(HWND h, EditState& s, POINT p) {
  Layout(h, s);
  MeasureDC dc(s);
  size_t li = 0;
  if (MultiLine(h)) {
    int row = (p.y - s.formatRect.top) / s.lineHeight;
    // Integer division truncates toward zero; this rounds down instead, so a point 1 pixel above
    // the top gives row -1 rather than 0.
    if (p.y < s.formatRect.top) row = -1 + (p.y - s.formatRect.top + 1) / s.lineHeight;
    long idx = static_cast<long>(s.topLine) + row;
    li = static_cast<size_t>(std::clamp<long>(idx, 0, static_cast<long>(s.lines.size()) - 1));
  }
  const Line& line = s.lines[li];
  std::vector<int> x = LineOffsets(dc, s, line);
  int rel = p.x - s.formatRect.left + s.xOffset - AlignOffset(h, dc, s, line);
  size_t best = 0;
  for (size_t i = 0; i + 1 < x.size(); ++i) {
    if (rel >= (x[i] + x[i + 1] + 1) / 2) best = i + 1;
  }
  size_t pos = line.start + best;
  EditBuffer& b = s.buffer;
  // Land on a valid position (not inside a surrogate pair).
  b.Select(b.Anchor(), b.Caret());
  return std::min(pos, line.end);
}

// Moves topLine as little as needed to bring the caret's row into view. Only one-line edits and
// ES_AUTOHSCROLL multi-line edits scroll sideways; others reset xOffset to 0. When the caret
// crosses an edge, the view jumps by a third of the width, capped at 30 pixels, so typing does not
// scroll on every character.
void ScrollCaretIntoView(HWND h, EditState& s) {
  Layout(h, s);
  MeasureDC dc(s);
  size_t li = LineOf(s, s.buffer.Caret());
  if (MultiLine(h)) {
    int visible = VisibleLines(s);
    if (li < s.topLine) s.topLine = li;
    else if (li >= s.topLine + static_cast<size_t>(visible)) s.topLine = li - static_cast<size_t>(visible) + 1;
  }
  const Line& line = s.lines[li];
  std::vector<int> x = LineOffsets(dc, s, line);
  int caretX = x[std::min(s.buffer.Caret(), line.end) - line.start];
  int width = s.formatRect.right - s.formatRect.left;
  bool scrollsH = MultiLine(h) ? (Style(h) & ES_AUTOHSCROLL) != 0 : true;
  if (!scrollsH) {
    s.xOffset = 0;
    return;
  }
  // For example, a width of 90, caretX 120 and xOffset 0 give 120 > 89, so xOffset becomes 120 -
  // 90 + 30 = 60 and the caret sits 60 pixels into the rectangle.
  if (caretX - s.xOffset > width - 1) s.xOffset = caretX - width + std::min(width / 3, 30) ;
  if (caretX - s.xOffset < 0) s.xOffset = std::max(0, caretX - std::min(width / 3, 30));
  // Keep the text's end at the right edge rather than leaving blank room after it.
  int total = x.back();
  if (total - s.xOffset < width - 1) s.xOffset = std::max(0, total - width + 1);
  if (s.xOffset < 0) s.xOffset = 0;
}

// Invalidates without erasing; WM_ERASEBKGND is swallowed and PaintClient fills the background
// itself.
void Repaint(HWND h) { InvalidateRect(h, nullptr, FALSE); }

// Shows the caret at once and re-arms the blink timer (SetTimer with the same id resets it), so
// the caret stays solid while typing or moving. Does nothing without focus.
void RestartCaret(HWND h, EditState& s) {
  if (!s.focused) return;
  s.caretOn = true;
  SetTimer(h, kCaretTimer, kCaretBlinkMs, nullptr);
}

// Runs after every text change: the rows are rebuilt lazily, the caret is kept in view and the
// control is repainted, then EN_UPDATE and EN_CHANGE go out. A parent's handler may destroy the
// window, so IsWindow is checked before each further notification, and EN_MAXTEXT follows only
// when the limit cut text.
void Changed(HWND h, EditState& s, bool truncated) {
  s.layoutValid = false;
  ScrollCaretIntoView(h, s);
  RestartCaret(h, s);
  Repaint(h);
  NotifyParent(h, EN_UPDATE);
  if (!IsWindow(h)) return;
  NotifyParent(h, EN_CHANGE);
  if (truncated && IsWindow(h)) NotifyParent(h, EN_MAXTEXT);
}

void SelectionMoved(HWND h, EditState& s) {
  ScrollCaretIntoView(h, s);
  RestartCaret(h, s);
  Repaint(h);
}

// Returns whether the text changed. When the limit rejected the whole insertion, the text stays
// the same and only EN_MAXTEXT is sent. EM_REPLACESEL passes undoable false when its wParam is 0.
bool Replace(HWND h, EditState& s, std::u16string_view text, bool undoable = true) {
  bool truncated = false;
  bool changed = s.buffer.ReplaceSelection(text, undoable, &truncated);
  if (changed) Changed(h, s, truncated);
  else if (truncated) NotifyParent(h, EN_MAXTEXT);
  return changed;
}

void CopySelection(EditState& s) {
  if (s.passwordChar || !s.buffer.HasSelection()) return;  // passwords never leave the box
  SetClipboardText(s.buffer.SelectedText());
}

// Text selected with the mouse or the keyboard becomes the primary selection, which a middle
// click pastes (here or in another program).
void OfferPrimary(EditState& s) {
  if (s.passwordChar || !s.buffer.HasSelection()) return;
  SetPrimarySelectionText(s.buffer.SelectedText());
}

// Read-only boxes ignore pastes, and nothing happens when the clipboard has no text. The paste
// goes through Replace, so notifications and undo follow as for typing.
void Paste(HWND h, EditState& s) {
  if (ReadOnly(h)) return;
  std::u16string text;
  if (GetClipboardText(&text)) Replace(h, s, text);
}

// ---- Painting -------------------------------------------------------------------------------

void PaintBorder(HWND h, EditState& s) {
  DWORD ex = static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE));
  bool border = (Style(h) & WS_BORDER) || (ex & WS_EX_CLIENTEDGE);
  if (!border) return;
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  RECT w;
  GetWindowRect(h, &w);
  RECT r{0, 0, w.right - w.left, w.bottom - w.top};
  COLORREF color = !IsWindowEnabled(h) ? flat::kDisabledBorder
                   : s.focused         ? flat::kAccent
                   : s.hot             ? flat::kEditHotBorder
                                       : flat::kEditBorder;
  FrameSolid(dc, r, color);
  if (ex & WS_EX_CLIENTEDGE) {
    HDC tmp = CreateCompatibleDC(dc);
    HBRUSH back = ControlColors(h, tmp, (ReadOnly(h) || !IsWindowEnabled(h)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    DeleteDC(tmp);
    InflateRect(&r, -1, -1);
    SetDCBrushColor(dc, 0);
    FrameRect(dc, &r, back);
  }
  ReleaseDC(h, dc);
}

// Paints through BufferedPaint. The background brush comes from ControlColors, using the static
// colours for read-only or disabled boxes. Drawing is clipped to the formatting rectangle so
// scrolled text stays out of the margins. A row with selected text is drawn twice: once normally,
// then in selection colours clipped to the selected span.
void PaintClient(HWND h, HDC target, EditState& s) {
  RECT client;
  GetClientRect(h, &client);
  Layout(h, s);
  BufferedPaint buffer(target, client.right, client.bottom);
  HDC dc = buffer.dc();
  SelectObject(dc, s.font ? s.font : DefaultControlFont());
  bool grey = ReadOnly(h) || !IsWindowEnabled(h);
  HBRUSH back = ControlColors(h, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  COLORREF textColor = IsWindowEnabled(h) ? GetTextColor(dc) : flat::kDisabledText;
  COLORREF backColor = GetBkColor(dc);
  FillRect(dc, &client, back);
  IntersectClipRect(dc, s.formatRect.left, s.formatRect.top, s.formatRect.right, s.formatRect.bottom);
  // The selection shows only with focus unless ES_NOHIDESEL is set, and SelectionColors is queried
  // only when something will be drawn.
  bool showSelection = s.focused || (Style(h) & ES_NOHIDESEL);
  size_t selStart = s.buffer.SelStart(), selEnd = s.buffer.SelEnd();
  const SELECTIONCOLORS selection = showSelection && selStart < selEnd ? SelectionColors(h) : SELECTIONCOLORS{};
  COLORREF selBack = s.focused ? selection.back : selection.inactiveBack;
  // Unfocused selected text uses inactiveText unless that is CLR_INVALID, in which case it keeps
  // the normal text colour.
  COLORREF selText = s.focused                                  ? selection.text
                     : selection.inactiveText != CLR_INVALID ? selection.inactiveText
                                                               : textColor;
  SetBkMode(dc, TRANSPARENT);
  size_t first = MultiLine(h) ? s.topLine : 0;
  // Multi-line draws the visible rows plus one for a partly shown row at the bottom; one-line
  // draws its only row.
  size_t last = MultiLine(h) ? std::min(s.lines.size(), s.topLine + VisibleLines(s) + 1) : 1;
  for (size_t li = first; li < last && li < s.lines.size(); ++li) {
    const Line& line = s.lines[li];
    std::u16string text = DisplayText(s, line.start, line.end);
    std::vector<int> x = LineOffsets(dc, s, line);
    int left = s.formatRect.left - s.xOffset + AlignOffset(h, dc, s, line);
    int top = LineTop(h, s, li);
    SetTextColor(dc, textColor);
    TextOutW(dc, left, top, text);
    if (showSelection && selStart < selEnd) {
      // a and b clamp the selection to this row's text. breakSelected means the selection runs
      // past a row that ends in break characters, so even an empty line inside a selection shows a
      // mark.
      size_t a = std::max(selStart, line.start), b = std::min(selEnd, line.end);
      bool breakSelected = selStart <= line.end && selEnd > line.end && line.next > line.end;
      if (a < b || breakSelected) {
        int x0 = left + x[std::min(a, line.end) - line.start];
        int x1 = left + x[std::min(b, line.end) - line.start];
        if (breakSelected) x1 += 4;  // a selected line break shows as a small block
        RECT sel{x0, top, x1, top + s.lineHeight};
        FillSolid(dc, sel, selBack);
        if (a < b) {
          int saved = SaveDC(dc);
          IntersectClipRect(dc, sel.left, sel.top, sel.right, sel.bottom);
          SetTextColor(dc, selText);
          TextOutW(dc, left, top, text);
          RestoreDC(dc, saved);
        }
      }
    }
  }
  (void)backColor;
  // The caret is 1 pixel wide and one row tall: drawn in the window text colour with no selection,
  // inverted otherwise. caretOn is toggled by the blink timer.
  if (s.focused && s.caretOn && !s.buffer.HasSelection()) {
    POINT p = PosToPoint(h, s, s.buffer.Caret());
    FillSolid(dc, RECT{p.x, p.y, p.x + 1, p.y + s.lineHeight}, GetSysColor(COLOR_WINDOWTEXT));
  } else if (s.focused && s.caretOn) {
    POINT p = PosToPoint(h, s, s.buffer.Caret());
    // The caret inverts so it stays visible over the selection.
    RECT c{p.x, p.y, p.x + 1, p.y + s.lineHeight};
    InvertRect(dc, &c);
  }
}

// ---- Keyboard ---------------------------------------------------------------------------------

size_t LineStartOf(HWND h, EditState& s, size_t pos) {
  Layout(h, s);
  return s.lines[LineOf(s, pos)].start;
}
size_t LineEndOf(HWND h, EditState& s, size_t pos) {
  Layout(h, s);
  return s.lines[LineOf(s, pos)].end;
}

// Keeps the caret's pixel x and aims at the middle of the target row, clamped to the first and
// last rows. PointToPos turns that y back into the row exactly: (li - topLine) * h + h / 2,
// divided by h, gives li - topLine.
size_t VerticalMove(HWND h, EditState& s, size_t pos, int lines) {
  Layout(h, s);
  POINT p = PosToPoint(h, s, pos);
  long li = static_cast<long>(LineOf(s, pos)) + lines;
  li = std::clamp<long>(li, 0, static_cast<long>(s.lines.size()) - 1);
  p.y = LineTop(h, s, static_cast<size_t>(li)) + s.lineHeight / 2;
  // LineTop of a line out of view can be outside the rectangle; PointToPos still maps the row.
  size_t topBefore = s.topLine;
  size_t result = PointToPos(h, s, p);
  s.topLine = topBefore;
  return result;
}

// Returns true for keys it handled so the window procedure skips DefWindowProc. Navigation keys
// move the caret, and Shift extends the selection; edits check read-only first. Ctrl shortcuts
// apply only while Alt is up.
bool KeyDown(HWND h, EditState& s, WPARAM key) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  EditBuffer& b = s.buffer;
  size_t caret = b.Caret();
  // Left or Right without Shift or Ctrl collapses an existing selection to its start or end
  // instead of stepping from the caret. Shift moves offer the new selection as the primary
  // selection.
  auto move = [&](size_t pos) {
    if (!shift && b.HasSelection() && (key == VK_LEFT || key == VK_RIGHT) && !ctrl) {
      pos = key == VK_LEFT ? b.SelStart() : b.SelEnd();
    }
    b.MoveCaret(pos, shift);
    SelectionMoved(h, s);
    if (shift) OfferPrimary(s);
  };
  switch (key) {
    case VK_LEFT: move(ctrl ? b.PreviousWord(caret) : b.PreviousPosition(caret)); return true;
    case VK_RIGHT: move(ctrl ? b.NextWord(caret) : b.NextPosition(caret)); return true;
    // In a one-line edit, or with Ctrl, Home and End go to the start or end of the whole text.
    case VK_HOME: move(ctrl || !MultiLine(h) ? 0 : LineStartOf(h, s, caret)); return true;
    case VK_END: move(ctrl || !MultiLine(h) ? b.Size() : LineEndOf(h, s, caret)); return true;
    case VK_UP:
      // A one-line edit treats Up and Down as one step back or forward.
      if (!MultiLine(h)) { move(b.PreviousPosition(caret)); return true; }
      move(VerticalMove(h, s, caret, -1));
      return true;
    case VK_DOWN:
      if (!MultiLine(h)) { move(b.NextPosition(caret)); return true; }
      move(VerticalMove(h, s, caret, 1));
      return true;
    // Pages by VisibleLines rows. One-line edits ignore the key but still report it handled.
    case VK_PRIOR:
      if (MultiLine(h)) move(VerticalMove(h, s, caret, -VisibleLines(s)));
      return true;
    case VK_NEXT:
      if (MultiLine(h)) move(VerticalMove(h, s, caret, VisibleLines(s)));
      return true;
    case VK_DELETE:
      // The copy happens even in a read-only box; the delete needs an editable box that is not a
      // password box. A password selection is neither copied nor deleted.
      if (shift && !ctrl) {  // Shift+Delete cuts
        CopySelection(s);
        if (!ReadOnly(h) && !s.passwordChar && b.HasSelection()) Replace(h, s, u"");
        return true;
      }
      if (ReadOnly(h)) return true;
      // Notifies only when the buffer reports that something was deleted.
      if (b.DeleteForward(ctrl)) Changed(h, s, false);
      return true;
    // Ctrl+Insert copies and Shift+Insert pastes.
    case VK_INSERT:
      if (ctrl && !shift) CopySelection(s);
      else if (shift && !ctrl) Paste(h, s);
      return true;
    default:
      break;
  }
  // Shortcuts are matched on virtual keys; the control codes the same keys produce as WM_CHAR are
  // dropped by Char.
  if (ctrl && !(GetKeyState(VK_MENU) < 0)) {
    switch (key) {
      case 'A':
        b.Select(0, b.Size());
        SelectionMoved(h, s);
        OfferPrimary(s);
        return true;
      case 'C': CopySelection(s); return true;
      case 'X':
        CopySelection(s);
        if (!ReadOnly(h) && !s.passwordChar && b.HasSelection()) Replace(h, s, u"");
        return true;
      case 'V': Paste(h, s); return true;
      case 'Z':
        // Ctrl+Z respects read-only, while WM_UNDO and EM_UNDO below do not check it.
        if (!ReadOnly(h) && b.Undo()) Changed(h, s, false);
        return true;
      default: break;
    }
  }
  return false;
}

// Turns typed characters into edits, each replacing the selection. Enter and Tab insert text only
// in multi-line edits, and ES_NUMBER accepts only ASCII digits. Every path returns early in
// read-only mode.
void Char(HWND h, EditState& s, char16_t c) {
  if (c == u'\b') {
    if (ReadOnly(h)) return;
    if (s.buffer.DeleteBackward(false)) Changed(h, s, false);
    return;
  }
  if (c == 0x7F) {  // Ctrl+Backspace
    if (ReadOnly(h)) return;
    if (s.buffer.DeleteBackward(true)) Changed(h, s, false);
    return;
  }
  // Both CR and LF insert a CRLF pair, so typed breaks are always two units.
  if (c == u'\r' || c == u'\n') {
    if (!MultiLine(h) || ReadOnly(h)) return;
    Replace(h, s, u"\r\n");
    return;
  }
  if (c == u'\t') {
    if (!MultiLine(h) || ReadOnly(h)) return;
    Replace(h, s, u"\t");
    return;
  }
  if (c < 0x20) return;  // control characters (Ctrl+letters are handled as keys)
  if (ReadOnly(h)) return;
  if ((Style(h) & ES_NUMBER) && !(c >= u'0' && c <= u'9')) return;
  char16_t text[1] = {c};
  Replace(h, s, std::u16string_view(text, 1));
}

// ---- Mouse ----------------------------------------------------------------------------------

void MouseSelectTo(HWND h, EditState& s, POINT p) {
  size_t pos = PointToPos(h, s, p);
  if (s.wordSelecting) {
    auto w = s.buffer.WordAt(pos);
    if (pos < s.wordAnchor.first) s.buffer.Select(s.wordAnchor.second, w.first);
    else s.buffer.Select(s.wordAnchor.first, std::max(w.second, s.wordAnchor.second));
  } else {
    s.buffer.MoveCaret(pos, true);
  }
  SelectionMoved(h, s);
}

// Null text counts as empty. The text is stored both through DefWindowProc and in the buffer, and
// the scroll is reset to the top left. EN_UPDATE and EN_CHANGE are sent only for one-line edits,
// with IsWindow checked between them. Always returns TRUE.
LRESULT SetText(HWND h, EditState& s, const char16_t* text) {
  std::u16string value = text ? std::u16string(text) : std::u16string();
  DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
  s.buffer.SetText(value);
  s.xOffset = 0;
  s.topLine = 0;
  s.layoutValid = false;
  Repaint(h);
  if (!MultiLine(h)) {
    NotifyParent(h, EN_UPDATE);
    if (IsWindow(h)) NotifyParent(h, EN_CHANGE);
  }
  return TRUE;
}

// The low word sets the left margin and the high word the right, each only when its EC_ flag is
// set. EC_USEFONTINFO picks a third of the average character width, at least 1: a width of 7 gives
// 2. Setting margins drops any EM_SETRECT rectangle and rebuilds the default one.
void ApplyMargins(HWND h, EditState& s, WPARAM which, LPARAM lp) {
  auto fontMargin = [&]() {
    MeasureDC dc(s);
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    return std::max<int>(1, tm.tmAveCharWidth / 3);
  };
  if (which & EC_LEFTMARGIN) s.leftMargin = LOWORD(static_cast<WPARAM>(lp)) == EC_USEFONTINFO ? fontMargin() : LOWORD(static_cast<WPARAM>(lp));
  if (which & EC_RIGHTMARGIN) s.rightMargin = HIWORD(static_cast<WPARAM>(lp)) == EC_USEFONTINFO ? fontMargin() : HIWORD(static_cast<WPARAM>(lp));
  if (s.formatRectSet) {
    s.formatRectSet = false;
  }
  DefaultFormatRect(h, s);
  Repaint(h);
}

}  // namespace

// The state is created lazily on the first message, before the switch, so even WM_NCCREATE finds
// it.
LRESULT EditWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  EditState* sp = State(h);
  if (!sp && msg != WM_NCDESTROY) {
    sp = new EditState;
    SetControlState(h, sp);
    UpdateOptions(h, *sp);
    if (Style(h) & ES_READONLY) {
    }
  }
  // The caret timer is killed, the state freed and detached, so State returns null afterwards.
  if (msg == WM_NCDESTROY) {
    KillTimer(h, kCaretTimer);
    delete sp;
    SetControlState(h, nullptr);
    return DefWindowProcW(h, msg, wp, lp);
  }
  EditState& s = *sp;
  switch (msg) {
    // Default handling runs first; then the creation text goes into the buffer without
    // notifications.
    case WM_NCCREATE: {
      LRESULT r = DefWindowProcW(h, msg, wp, lp);
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
      UpdateOptions(h, s);
      if (cs && cs->lpszName) s.buffer.SetText(cs->lpszName);
      return r;
    }
    // The rectangle is built once the client size exists. WM_SIZE rebuilds it unless EM_SETRECT
    // chose one, then rewraps and keeps the caret visible.
    case WM_CREATE:
      DefaultFormatRect(h, s);
      return 0;
    case WM_SIZE:
      DefaultFormatRect(h, s);
      s.layoutValid = false;
      ScrollCaretIntoView(h, s);
      Repaint(h);
      return 0;
    case WM_STYLECHANGED:
      UpdateOptions(h, s);
      s.layoutValid = false;
      Repaint(h);
      return 0;
    // Asks the dialog for characters, arrows and EM_SETSEL on focus. Enter is kept only in a
    // multi-line ES_WANTRETURN edit, when the queried message is an Enter keydown; otherwise the
    // dialog gets it.
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (MultiLine(h) && (Style(h) & ES_WANTRETURN)) {
        auto* m = reinterpret_cast<const MSG*>(lp);
        if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    // The handle is stored, not owned; a nonzero low word of lParam asks for a repaint.
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wp);
      s.layoutValid = false;
      DefaultFormatRect(h, s);
      if (LOWORD(static_cast<WPARAM>(lp))) Repaint(h);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s.font);
    case WM_SETTEXT:
      return SetText(h, s, reinterpret_cast<const char16_t*>(lp));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(s.buffer.Size());
    // wp is the buffer size including the terminator, so at most wp - 1 units are copied: wp 4
    // with "hello" gives "hel" and returns 3.
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<char16_t*>(lp);
      int max = static_cast<int>(wp);
      if (!out || max <= 0) return 0;
      int n = std::min<int>(static_cast<int>(s.buffer.Size()), max - 1);
      std::copy_n(s.buffer.Text().data(), n, out);
      out[n] = 0;
      return n;
    }
    // Returns 1 so nothing is erased behind the buffered paint, which fills the background itself.
    case WM_ERASEBKGND:
      return 1;
    // Lets the default frame paint first, then draws the border over it.
    case WM_NCPAINT: {
      LRESULT r = DefWindowProcW(h, msg, wp, lp);
      PaintBorder(h, s);
      return r;
    }
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      ControlPaint paint(h, wp);
      if (paint.dc()) PaintClient(h, paint.dc(), s);
      return 0;
    }
    // A disabled box drops its hover state; the frame is redrawn so the border colour follows.
    case WM_ENABLE:
      if (!wp) s.hot = false;
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      return 0;
    // The caret starts visible, and the frame is redrawn for the focused border colour.
    case WM_SETFOCUS:
      s.focused = true;
      RestartCaret(h, s);
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      NotifyParent(h, EN_SETFOCUS);
      return 0;
    // Losing focus stops the blink and releases the capture of a mouse selection in progress.
    case WM_KILLFOCUS:
      s.focused = false;
      s.caretOn = false;
      KillTimer(h, kCaretTimer);
      if (s.selecting && GetCapture() == h) ReleaseCapture();
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      NotifyParent(h, EN_KILLFOCUS);
      return 0;
    case WM_TIMER:
      if (wp == kCaretTimer) {
        s.caretOn = !s.caretOn;
        Repaint(h);
        return 0;
      }
      if (wp == kScrollTimer && s.selecting) {
        MouseSelectTo(h, s, s.lastMouse);
        return 0;
      }
      return 0;
    // Keys KeyDown did not handle go on to DefWindowProc.
    case WM_KEYDOWN:
      if (KeyDown(h, s, wp)) return 0;
      return DefWindowProcW(h, msg, wp, lp);
    case WM_CHAR:
      Char(h, s, static_cast<char16_t>(wp));
      return 0;
    // The first move over an enabled box marks it hot and asks for WM_MOUSELEAVE; the leave clears
    // hot, so tracking is asked for again on the next entry.
    case WM_MOUSEMOVE: {
      if (!s.hot && IsWindowEnabled(h)) {
        s.hot = true;
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = h;
        TrackMouseEvent(&track);
        RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      }
      if (s.selecting) {
        s.lastMouse = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        MouseSelectTo(h, s, s.lastMouse);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      if (s.hot) {
        s.hot = false;
        RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
      }
      return 0;
    // Focus comes first, and a focus handler may destroy the window, hence the IsWindow check.
    // Shift-click extends from the anchor. Capture plus the 100 ms scroll timer keep the selection
    // following a pointer outside the window.
    case WM_LBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      if (!IsWindow(h)) return 0;
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      size_t pos = PointToPos(h, s, p);
      s.buffer.MoveCaret(pos, (wp & MK_SHIFT) != 0);
      s.selecting = true;
      s.wordSelecting = false;
      s.lastMouse = p;
      SetCapture(h);
      SetTimer(h, kScrollTimer, 100, nullptr);
      SelectionMoved(h, s);
      return 0;
    }
    // Selects the word under the pointer and starts a word drag. No scroll timer is set, so the
    // selection follows only actual moves.
    case WM_LBUTTONDBLCLK: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      auto w = s.buffer.WordAt(PointToPos(h, s, p));
      s.buffer.Select(w.first, w.second);
      s.wordAnchor = w;
      s.selecting = true;
      s.wordSelecting = true;
      SetCapture(h);
      SelectionMoved(h, s);
      return 0;
    }
    // The drag ends and the final selection is offered as the primary selection.
    case WM_LBUTTONUP:
      if (s.selecting) {
        s.selecting = false;
        KillTimer(h, kScrollTimer);
        if (GetCapture() == h) ReleaseCapture();
        OfferPrimary(s);
      }
      return 0;
    // Pastes the primary selection at the clicked point; the caret is collapsed there first, so no
    // selection is replaced.
    case WM_MBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      if (!IsWindow(h) || ReadOnly(h)) return 0;
      std::u16string text;
      if (!GetPrimarySelectionText(&text)) return 0;
      s.buffer.MoveCaret(PointToPos(h, s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}), false);
      Replace(h, s, text);
      return 0;
    }
    // Another window took the capture: the drag ends without offering the primary selection.
    case WM_CAPTURECHANGED:
      s.selecting = false;
      KillTimer(h, kScrollTimer);
      return 0;
    // Each WHEEL_DELTA step scrolls 3 rows, up for a positive delta: 120 gives -3. topLine is
    // clamped so the last page stays full. The caret does not move, and deltas under one step
    // scroll nothing.
    case WM_MOUSEWHEEL:
      if (MultiLine(h)) {
        int lines = -GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3;
        Layout(h, s);
        long top = static_cast<long>(s.topLine) + lines;
        long maxTop = std::max<long>(0, static_cast<long>(s.lines.size()) - VisibleLines(s));
        s.topLine = static_cast<size_t>(std::clamp<long>(top, 0, maxTop));
        Repaint(h);
        return 0;
      }
      return DefWindowProcW(h, msg, wp, lp);
    case WM_CONTEXTMENU:
      ShowEditContextMenu(h, lp);
      return 0;
    case WM_CUT:
      CopySelection(s);
      if (!ReadOnly(h) && !s.passwordChar && s.buffer.HasSelection()) Replace(h, s, u"");
      return 0;
    case WM_COPY:
      CopySelection(s);
      return 0;
    case WM_PASTE:
      Paste(h, s);
      return 0;
    // Deletes the selection without touching the clipboard, password boxes included.
    case WM_CLEAR:
      if (!ReadOnly(h) && s.buffer.HasSelection()) Replace(h, s, u"");
      return 0;
    // Returns TRUE only when the buffer undid something.
    case WM_UNDO:
    case EM_UNDO:
      if (s.buffer.Undo()) {
        Changed(h, s, false);
        return TRUE;
      }
      return FALSE;
    case EM_CANUNDO:
      return s.buffer.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
      s.buffer.EmptyUndo();
      return 0;
    // Writes full values to the optional pointers; the return packs both into 16-bit words,
    // saturated at 0xFFFF.
    case EM_GETSEL: {
      auto start = static_cast<DWORD>(s.buffer.SelStart()), end = static_cast<DWORD>(s.buffer.SelEnd());
      if (wp) *reinterpret_cast<DWORD*>(wp) = start;
      if (lp) *reinterpret_cast<DWORD*>(lp) = end;
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<DWORD>(start, 0xFFFF)),
                                           static_cast<WORD>(std::min<DWORD>(end, 0xFFFF))));
    }
    // A negative start collapses the selection at the caret. A negative end means the end of the
    // text. Both ends are clamped to the text size.
    case EM_SETSEL: {
      long start = static_cast<long>(static_cast<std::intptr_t>(wp));
      long end = static_cast<long>(lp);
      size_t n = s.buffer.Size();
      if (start < 0) {
        s.buffer.MoveCaret(s.buffer.Caret(), false);
      } else {
        size_t a = static_cast<size_t>(start), c = end < 0 ? n : static_cast<size_t>(end);
        s.buffer.Select(std::min(a, n), std::min(c, n));
      }
      SelectionMoved(h, s);
      return 0;
    }
    // A nonzero wp makes the change undoable; null text counts as empty and so deletes the
    // selection.
    case EM_REPLACESEL: {
      const char16_t* text = reinterpret_cast<const char16_t*>(lp);
      Replace(h, s, text ? std::u16string_view(text) : std::u16string_view(), wp != 0);
      return 0;
    }
    // A wp of 0 restores the large default limit for the edit's kind.
    case EM_LIMITTEXT: {
      size_t limit = wp ? static_cast<size_t>(wp) : (MultiLine(h) ? 0xFFFFFFFEu : 0x7FFFFFFEu);
      s.buffer.SetLimit(limit);
      return 0;
    }
    case EM_GETLIMITTEXT:
      return static_cast<LRESULT>(s.buffer.Limit());
    case EM_GETMODIFY:
      return s.buffer.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
      s.buffer.SetModified(wp != 0);
      return 0;
    // Only the style bit changes; ReadOnly reads the style on each call, so it applies at once,
    // and the redraw picks up the static colours.
    case EM_SETREADONLY: {
      LONG style = GetWindowLongW(h, GWL_STYLE);
      SetWindowLongW(h, GWL_STYLE, wp ? (style | static_cast<LONG>(ES_READONLY)) : (style & ~static_cast<LONG>(ES_READONLY)));
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      return TRUE;
    }
    // A character of 0 clears ES_PASSWORD and shows the plain text; the layout is marked stale
    // because widths change.
    case EM_SETPASSWORDCHAR: {
      s.passwordChar = static_cast<char16_t>(wp);
      LONG style = GetWindowLongW(h, GWL_STYLE);
      SetWindowLongW(h, GWL_STYLE, wp ? (style | static_cast<LONG>(ES_PASSWORD)) : (style & ~static_cast<LONG>(ES_PASSWORD)));
      s.passwordChar = static_cast<char16_t>(wp);
      s.layoutValid = false;
      Repaint(h);
      return 0;
    }
    case EM_GETPASSWORDCHAR:
      return s.passwordChar;
    case EM_GETRECT:
      if (lp) *reinterpret_cast<RECT*>(lp) = s.formatRect;
      return 0;
    // The given rectangle is stored as is in client coordinates; null restores the default one.
    // EM_SETRECTNP does the same without repainting.
    case EM_SETRECT:
    case EM_SETRECTNP:
      if (lp) {
        s.formatRect = *reinterpret_cast<const RECT*>(lp);
        s.formatRectSet = true;
      } else {
        s.formatRectSet = false;
        DefaultFormatRect(h, s);
      }
      s.layoutValid = false;
      ScrollCaretIntoView(h, s);
      if (msg == EM_SETRECT) Repaint(h);
      return 0;
    case EM_SETMARGINS:
      ApplyMargins(h, s, wp, lp);
      return 0;
    case EM_GETMARGINS:
      return MAKELONG(static_cast<WORD>(s.leftMargin), static_cast<WORD>(s.rightMargin));
    // Empty text still counts as one line.
    case EM_GETLINECOUNT:
      Layout(h, s);
      return static_cast<LRESULT>(s.lines.size());
    // A negative wp means the caret's row; a row past the last returns -1.
    case EM_LINEINDEX: {
      Layout(h, s);
      long line = static_cast<long>(static_cast<std::intptr_t>(wp));
      if (line < 0) line = static_cast<long>(LineOf(s, s.buffer.Caret()));
      if (line >= static_cast<long>(s.lines.size())) return -1;
      return static_cast<LRESULT>(s.lines[static_cast<size_t>(line)].start);
    }
    // wp is a character position, not a row number; the length leaves out the break characters.
    case EM_LINELENGTH: {
      Layout(h, s);
      long pos = static_cast<long>(static_cast<std::intptr_t>(wp));
      size_t li = LineOf(s, pos < 0 ? s.buffer.Caret() : static_cast<size_t>(pos));
      return static_cast<LRESULT>(s.lines[li].end - s.lines[li].start);
    }
    case EM_LINEFROMCHAR: {
      Layout(h, s);
      long pos = static_cast<long>(static_cast<std::intptr_t>(wp));
      return static_cast<LRESULT>(LineOf(s, pos < 0 ? s.buffer.Caret() : static_cast<size_t>(pos)));
    }
    // On input the first WORD of the buffer holds its capacity. Up to that many units of row wp
    // are copied, with no terminator, and the count is returned.
    case EM_GETLINE: {
      Layout(h, s);
      auto* out = reinterpret_cast<char16_t*>(lp);
      if (!out || wp >= s.lines.size()) return 0;
      size_t max = static_cast<WORD>(out[0]);
      const Line& l = s.lines[wp];
      size_t n = std::min(max, l.end - l.start);
      std::copy_n(s.buffer.Text().data() + l.start, n, out);
      return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE:
      return MultiLine(h) ? static_cast<LRESULT>(s.topLine) : 0;
    // lp scrolls rows, clamped to the last row; wp scrolls 6 pixels per unit horizontally, never
    // below 0. One-line edits return FALSE.
    case EM_LINESCROLL:
      if (MultiLine(h)) {
        Layout(h, s);
        long top = static_cast<long>(s.topLine) + static_cast<long>(lp);
        s.topLine = static_cast<size_t>(std::clamp<long>(top, 0, std::max<long>(0, static_cast<long>(s.lines.size()) - 1)));
        s.xOffset = std::max(0, s.xOffset + static_cast<int>(static_cast<std::intptr_t>(wp)) * 6);
        Repaint(h);
        return TRUE;
      }
      return FALSE;
    case EM_SCROLLCARET:
      ScrollCaretIntoView(h, s);
      Repaint(h);
      return TRUE;
    // wp may equal the text size, meaning the end of the text; any larger value returns -1.
    case EM_POSFROMCHAR: {
      if (wp > s.buffer.Size()) return -1;
      POINT p = PosToPoint(h, s, wp);
      return MakePointLParam(p.x, p.y);
    }
    // The low word is the position, saturated at 0xFFFF; the high word is its row index.
    case EM_CHARFROMPOS: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      size_t pos = PointToPos(h, s, p);
      return MAKELONG(static_cast<WORD>(std::min<size_t>(pos, 0xFFFF)), static_cast<WORD>(LineOf(s, pos)));
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wt
