/*
 * Turns a script's text into ScriptLine records, one per command line, skipping blank and "#"
 * lines. Each line's first word is lower-cased and mapped by ShapeOf to an argument shape, and the
 * shape picks how the rest is parsed. Numbers, colours and flags are checked strictly. The first
 * bad line stops parsing and returns false, with its line number in the message. Lines parsed
 * before it stay in `lines`.
 */
#include "app/Script.h"

#include <charconv>
#include <cctype>
#include <set>
#include <sstream>

#include "platform/kernel/Unicode.h"

namespace wt {

namespace {

// The argument layout a command takes, shared by commands with the same arguments.
enum class Shape { Point, PointColor, Key, Text, Paths, Millis, File, NameText, NameFlag, Nothing };

// An unknown command also returns Nothing, as "close" does, so callers must check *known.
Shape ShapeOf(const std::string& command, bool* known) {
  static const std::set<std::string> points = {"click",        "dblclick",        "rightclick",
                                               "move",         "press",           "release",
                                               "screen-click", "screen-dblclick", "screen-move"};
  *known = true;
  if (points.count(command)) return Shape::Point;
  if (command == "expect-pixel") return Shape::PointColor;
  if (command == "key") return Shape::Key;
  if (command == "type" || command == "expect-menu") return Shape::Text;
  if (command == "drop") return Shape::Paths;
  if (command == "wait") return Shape::Millis;
  if (command == "snapshot" || command == "snapshot-screen") return Shape::File;
  if (command == "expect-text") return Shape::NameText;
  if (command == "expect-enabled" || command == "expect-checked") return Shape::NameFlag;
  if (command == "close") return Shape::Nothing;
  *known = false;
  return Shape::Nothing;
}

// Characters are passed to isspace as unsigned char, so bytes above 127 are valid arguments.
std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits off the first word (up to white space); `rest` keeps what follows, leading spaces gone.
std::string_view FirstWord(std::string_view s, std::string_view* rest) {
  size_t end = 0;
  while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
  *rest = TrimSpace(s.substr(end));
  return s.substr(0, end);
}

// Words separated by white space; "..." groups (with \" and \\ escapes). False on an open quote.
bool SplitWords(std::string_view s, std::vector<std::string>* words) {
  size_t i = 0;
  while (i < s.size()) {
    if (std::isspace(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    std::string word;
    // Inside quotes a backslash escapes only " or \. Any other backslash is kept, so "a\b" gives
    // a\b. "" gives an empty word.
    if (s[i] == '"') {
      ++i;
      bool closed = false;
      while (i < s.size()) {
        char c = s[i++];
        if (c == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) {
          word += s[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      // One unclosed quote fails the whole split, not just its word.
      if (!closed) return false;
    } else {
      while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) word += s[i++];
    }
    words->push_back(std::move(word));
  }
  return true;
}

// TEXT: the rest of the line, or exactly one quoted text.
bool ParseText(std::string_view rest, std::string* text) {
  // A quoted text must be one word ending the line: "a\"b" gives a"b, while "a" b fails as two
  // words.
  if (!rest.empty() && rest.front() == '"') {
    std::vector<std::string> words;
    if (!SplitWords(rest, &words) || words.size() != 1 || rest.back() != '"') return false;
    *text = words[0];
    return true;
  }
  *text = std::string(rest);
  return true;
}

bool ParseInt(std::string_view s, long long* value) {
  // The whole string must be a number: "12px", "" and "+5" fail.
  auto r = std::from_chars(s.data(), s.data() + s.size(), *value);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// RRGGBB in hexadecimal, as a colour with red in the low byte.
bool ParseRgb(std::string_view s, unsigned* color) {
  // Exactly six hex digits in either case. FF8000 is read as 0xFF8000, then swapped to 0x0080FF
  // with red in the low byte.
  if (s.size() != 6) return false;
  unsigned rgb = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), rgb, 16);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  *color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return true;
}

bool ParseFlag(std::string_view s, bool* value) {
  std::string v(s);
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Flags are matched without regard to case, so "YES" and "On" are accepted.
  if (v == "yes" || v == "true" || v == "1" || v == "on") *value = true;
  else if (v == "no" || v == "false" || v == "0" || v == "off") *value = false;
  else return false;
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  // Errors read "N: message", with N as the 1-based line being parsed.
  auto fail = [&](const std::string& message) {
    *error = std::to_string(number) + ": " + message;
    return false;
  };
  while (std::getline(in, raw)) {
    ++number;
    std::string_view line = TrimSpace(raw);
    // Only a leading "#" makes a comment; a "#" later in the line belongs to the arguments.
    if (line.empty() || line.front() == '#') continue;
    std::string_view rest;
    std::string command(FirstWord(line, &rest));
    for (char& c : command) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool known = false;
    Shape shape = ShapeOf(command, &known);
    if (!known) return fail("unknown command '" + command + "'");
    ScriptLine l;
    l.number = number;
    l.command = command;
    switch (shape) {
      case Shape::Point: {
        std::vector<std::string> w;
        long long x = 0, y = 0;
        if (!SplitWords(rest, &w) || w.size() != 2 || !ParseInt(w[0], &x) || !ParseInt(w[1], &y))
          return fail(command + " needs two whole numbers: X Y");
        l.x = static_cast<int>(x);
        l.y = static_cast<int>(y);
        break;
      }
      case Shape::PointColor: {
        std::vector<std::string> w;
        long long x = 0, y = 0;
        if (!SplitWords(rest, &w) || w.size() != 3 || !ParseInt(w[0], &x) || !ParseInt(w[1], &y) ||
            !ParseRgb(w[2], &l.color))
          return fail(command + " needs two whole numbers and a colour: X Y RRGGBB");
        l.x = static_cast<int>(x);
        l.y = static_cast<int>(y);
        break;
      }
      case Shape::Key:
      case Shape::File: {
        std::vector<std::string> w;
        if (!SplitWords(rest, &w) || w.size() != 1)
          return fail(command + (shape == Shape::Key ? " needs one key name" : " needs one file name"));
        // Key and file names are one word; quotes let a file name contain spaces.
        l.words.push_back(Utf8ToUtf16(w[0]));
        break;
      }
      case Shape::Text: {
        std::string t;
        if (!ParseText(rest, &t)) return fail(command + ": unbalanced quotes");
        l.words.push_back(Utf8ToUtf16(t));
        break;
      }
      case Shape::Paths: {
        std::vector<std::string> w;
        if (!SplitWords(rest, &w)) return fail("drop: unbalanced quotes");
        if (w.empty()) return fail("drop needs at least one path");
        // Each word is one dropped path, so a path with spaces must be quoted.
        for (const auto& p : w) l.words.push_back(PathFromNative(p));
        break;
      }
      case Shape::Millis:
        // The whole rest must be the number, so "wait 100ms" and "wait -5" fail.
        if (!ParseInt(rest, &l.ms) || l.ms < 0) return fail("wait needs a number of milliseconds");
        break;
      case Shape::NameText: {
        std::string_view text_part;
        // The name is the first word and the rest is the expected text. An empty rest expects an
        // empty text.
        std::string name(FirstWord(rest, &text_part));
        std::string t;
        if (name.empty()) return fail("expect-text needs a control name");
        if (!ParseText(text_part, &t)) return fail("expect-text: unbalanced quotes");
        l.words = {Utf8ToUtf16(name), Utf8ToUtf16(t)};
        break;
      }
      case Shape::NameFlag: {
        std::vector<std::string> w;
        bool flag = false;
        if (!SplitWords(rest, &w) || w.size() != 2 || !ParseFlag(w[1], &flag))
          return fail(command + " needs a control name and yes or no");
        // Every accepted flag spelling is stored as "yes" or "no", so "on" and "1" both become
        // "yes".
        l.words = {Utf8ToUtf16(w[0]), flag ? u"yes" : u"no"};
        break;
      }
      case Shape::Nothing:
        // Commands of this shape accept nothing after their name, not even a comment.
        if (!rest.empty()) return fail(command + " takes no arguments");
        break;
    }
    lines->push_back(std::move(l));
  }
  return true;
}

}  // namespace wt
