/*
 * Edits INI text held in memory by byte offsets. SplitLines indexes each line once; FindSection
 * and ParseKeyLine then look at views into the original text. SetProfileValue builds the new text
 * by splicing one entry between untouched slices of the old text. The file functions read the
 * whole file, edit the text, and write the result back through WriteWholeFile, so the file is
 * swapped whole rather than patched.
 */
#include "platform/kernel/ProfileFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/kernel/FileHandle.h"
#include "platform/kernel/ReplacementFile.h"
#include "platform/kernel/TempFile.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

// The end offset excludes the CR LF or LF; next points past the '\n', or to the text's end on the
// last line.
struct Line {
  size_t begin;    // offset of the line in the text
  size_t end;      // offset of its line end (or of the end of the text)
  size_t next;     // offset of the following line
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  // A UTF-8 byte-order mark is skipped by offset only, so splicing from offset 0 keeps it in
  // rewritten text.
  size_t pos = text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    // A CR before the LF is left out of the line: "a=1\r\n" gives begin 0, end 3, next 5.
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back({pos, end, next});
    pos = next;
  }
  return lines;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Only `a` is trimmed; `b` is compared as the caller gave it, with both sides upper-cased in
// UTF-16.
bool SameName(std::string_view a, std::u16string_view b) {
  return UpperCaseUnits(Utf8ToUtf16(Trim(a))) == UpperCaseUnits(b);
}

// The section name of a "[name]" line, when the line is one.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = line.find(']');
  // A "[name" line without a closing bracket still opens a section, named by the rest of the line;
  // anything after ']' is ignored.
  return close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1);
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  std::string_view t = Trim(line);
  // Comments and section headers are never key lines, and a line without '=' is skipped.
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

// The range of lines of the first section named `section`: [first key line, end).
bool FindSection(std::string_view text, const std::vector<Line>& lines, std::u16string_view section,
                 size_t* first, size_t* last) {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto name = SectionName(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    if (!name || !SameName(*name, section)) continue;
    size_t j = i + 1;
    while (j < lines.size() && !SectionName(text.substr(lines[j].begin, lines[j].end - lines[j].begin))) ++j;
    *first = i + 1;
    *last = j;
    return true;
  }
  return false;
}

std::string CleanValue(std::u16string_view value) {
  std::string out = Utf16ToUtf8(value);
  for (char& c : out) {
    // A break inside a value would otherwise start a new line in the file.
    if (c == '\r' || c == '\n') c = ' ';  // a line break would split the entry
  }
  return out;
}

}  // namespace

std::optional<std::u16string> FindProfileValue(std::string_view text, std::u16string_view section,
                                               std::u16string_view key) {
  std::vector<Line> lines = SplitLines(text);
  size_t first, last;
  if (!FindSection(text, lines, section, &first, &last)) return std::nullopt;
  for (size_t i = first; i < last; ++i) {
    auto entry = ParseKeyLine(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    if (!entry || !SameName(entry->key, key)) continue;
    std::string_view v = entry->value;
    // Quotes are stripped only as a matching pair at both ends: 'x' gives x, while "x' is kept as
    // it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
      v = v.substr(1, v.size() - 2);
    }
    std::u16string value = Utf8ToUtf16(v);
    // The cut counts UTF-16 units, so a 3000-unit value comes back with 2047.
    if (value.size() > kProfileValueMax) value.resize(kProfileValueMax);
    return value;
  }
  return std::nullopt;
}

std::string SetProfileValue(std::string_view text, std::u16string_view section, std::u16string_view key,
                            std::u16string_view value) {
  std::vector<Line> lines = SplitLines(text);
  // One CR LF anywhere makes every added line end in CR LF.
  std::string eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::string entry = Utf16ToUtf8(key) + "=" + CleanValue(value);
  size_t first, last;
  std::string out;
  if (!FindSection(text, lines, section, &first, &last)) {
    out.assign(text);
    // A text without a final newline first gets one.
    if (!out.empty() && out.back() != '\n') out += eol;
    // A blank line separates the new section, unless the last line is already blank. "a\n" becomes
    // "a\n\n[S]\nk=v\n"; empty text becomes "[S]\nk=v\n".
    if (!out.empty() && !lines.empty() && lines.back().end > lines.back().begin) out += eol;
    out += "[" + Utf16ToUtf8(section) + "]" + eol + entry + eol;
    return out;
  }
  for (size_t i = first; i < last; ++i) {
    auto existing = ParseKeyLine(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    if (!existing || !SameName(existing->key, key)) continue;
    // Only the key's line is swapped, keeping its line end. The new line is written as
    // "key=value", with the caller's spelling of the key and no spaces.
    out.assign(text.substr(0, lines[i].begin));
    out += entry;
    out.append(text.substr(lines[i].end));
    return out;
  }
  // A new key goes after the section's last non-blank line.
  size_t after = first - 1;
  // Starting at the header line means a section with only blank lines gets the entry right after
  // its header. Trailing blank lines stay below the new entry.
  for (size_t i = first; i < last; ++i) {
    if (!Trim(text.substr(lines[i].begin, lines[i].end - lines[i].begin)).empty()) after = i;
  }
  size_t insert_at = lines[after].next;
  out.assign(text.substr(0, insert_at));
  // A last section line at the end of the text without a newline gets one before the entry.
  if (insert_at == text.size() && (out.empty() || out.back() != '\n')) out += eol;
  out += entry + eol;
  out.append(text.substr(insert_at));
  return out;
}

bool ReadWholeFile(const std::string& native_path, std::string* out, int* error) {
  FileHandle file;
  // When the open fails, e is nonzero and the loop never runs; the output is cleared in every
  // case.
  int e = FileHandle::OpenForReading(native_path, &file);
  out->clear();
  char buffer[16384];
  while (e == 0) {
    ssize_t n = file.Read(buffer, sizeof buffer, &e);
    // Zero means the end of the file; a negative count has already set e.
    if (n <= 0) break;
    out->append(buffer, static_cast<size_t>(n));
  }
  if (error) *error = e;
  return e == 0;
}

int WriteWholeFile(const std::string& native_path, std::string_view bytes) {
  struct stat st;
  // An existing file is rewritten through ReplacementFile with its present status. A short write
  // is reported as ENOSPC, both here and for the commit.
  if (stat(native_path.c_str(), &st) == 0) {
    ReplacementFile replacement;
    if (int error = replacement.Begin(native_path, st)) return error;
    if (int error = replacement.Write(bytes.data(), bytes.size())) return error == kShortWrite ? ENOSPC : error;
    ReplaceFailure failure = replacement.Commit({});
    return failure.stage == ReplaceFailure::Stage::None ? 0 : (failure.error == kShortWrite ? ENOSPC : failure.error);
  }
  FileHandle out;
  std::string temp;
  if (int error = CreateTempFileIn(NativeDirectoryOf(native_path), 0600, &out, &temp)) return error;
  // The umask can only be read by setting it, so it is restored at once. The new file then gets
  // 0666 less the umask, like a plain create, rather than the temporary file's 0600.
  mode_t mask = umask(0);
  umask(mask);
  int error = out.WriteAll(bytes.data(), bytes.size());
  if (error == 0 && fchmod(out.fd(), 0666 & ~mask) != 0) error = errno;
  if (int close_error = out.Close(); error == 0) error = close_error;
  // The rename happens only after a clean write, chmod and close, so the file never appears with
  // partial content; on any failure the temporary file is removed.
  if (error == 0 && ::rename(temp.c_str(), native_path.c_str()) != 0) error = errno;
  if (error != 0) RemoveQuietly(temp);
  return error == kShortWrite ? ENOSPC : error;
}

std::u16string GetPrivateProfileString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view default_value, std::u16string_view file) {
  std::string text;
  // The default is cut to the same limit as a value read from the file.
  if (!ReadWholeFile(PathToNative(file), &text)) return std::u16string(default_value.substr(0, kProfileValueMax));
  auto value = FindProfileValue(text, section, key);
  return value ? *value : std::u16string(default_value.substr(0, kProfileValueMax));
}

bool WritePrivateProfileString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value, std::u16string_view file, int* error) {
  std::string native = PathToNative(file);
  std::string text;
  int read_error = 0;
  // A missing file reads as empty text, so the write creates it. Any other read error stops before
  // anything is written.
  if (!ReadWholeFile(native, &text, &read_error) && read_error != ENOENT) {
    if (error) *error = read_error;
    return false;
  }
  int e = WriteWholeFile(native, SetProfileValue(text, section, key, value));
  if (error) *error = e;
  return e == 0;
}

}  // namespace wt
