/*
 * Lists a directory into memory in one pass. Open splits the argument at its last slash, keeps the
 * entries whose names match the pattern, stats each one and sorts them. Next then hands them out
 * in order, and Close frees them. The pattern test upper-cases both sides and backtracks over each
 * star. PackDosDateTime gives each entry its modification time in packed DOS form.
 */
#include "platform/kernel/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>

#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

// Matches the name from unit i against the pattern from unit j, with each star trying every split
// point of the rest of the name. For example, "A*.*" against "ABC" tries the star over 0, 1 and 2
// units and succeeds at 2 through the trailing-".*" rule.
bool MatchFrom(std::u16string_view name, size_t i, std::u16string_view pattern, size_t j) {
  while (j < pattern.size()) {
    char16_t p = pattern[j];
    if (p == u'*') {
      // A trailing ".*" may also match nothing at all, dot included.
      if (pattern.substr(j) == u"*" ) return true;
      for (size_t k = i; k <= name.size(); ++k) {
        if (MatchFrom(name, k, pattern, j + 1)) return true;
      }
      return false;
    }
    // The name is used up and only ".*" is left, so a name without a full stop still matches:
    // "README" against "R*.*" succeeds here.
    if (p == u'.' && pattern.substr(j) == u".*" && i == name.size()) return true;
    if (i >= name.size()) return false;
    if (p != u'?' && p != name[i]) return false;
    ++i;
    ++j;
  }
  return i == name.size();
}

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

}  // namespace

bool ListingPatternMatches(std::u16string_view name, std::u16string_view pattern) {
  // The two catch-all patterns skip upper-casing and matching entirely.
  if (pattern == u"*" || pattern == u"*.*") return true;
  std::u16string upper_name = UpperCaseUnits(name);
  std::u16string upper_pattern = UpperCaseUnits(pattern);
  // Collapse runs of stars so the backtracking stays linear in practice.
  std::u16string folded;
  for (char16_t c : upper_pattern) {
    if (c == u'*' && !folded.empty() && folded.back() == u'*') continue;
    folded.push_back(c);
  }
  return MatchFrom(upper_name, 0, folded, 0);
}

int32_t PackDosDateTime(int64_t unix_seconds) {
  time_t t = static_cast<time_t>(unix_seconds);
  struct tm local;
  if (!localtime_r(&t, &local)) return 0;
  int year = local.tm_year + 1900;
  if (year < 1980) return (1 << 21) | (1 << 16);  // 1980-01-01, the earliest DOS date
  // The year offset takes seven bits, so 2107 (1980 + 127) is the last year a DOS date can hold.
  if (year > 2107) year = 2107;
  uint32_t date = ((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday;
  // Seconds are stored in two-second units, so 31 becomes 15.
  uint32_t time = (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2);
  return static_cast<int32_t>((date << 16) | time);
}

bool DirectoryListing::Open(std::u16string_view path_and_pattern, int* error) {
  entries_.clear();
  next_ = 0;
  size_t slash = path_and_pattern.rfind(u'/');
  // The directory part keeps its trailing slash. Without any slash, the current directory is
  // listed and the whole argument is the pattern.
  std::u16string dir = slash == std::u16string_view::npos ? u"." : std::u16string(path_and_pattern.substr(0, slash + 1));
  std::u16string_view pattern = slash == std::u16string_view::npos ? path_and_pattern : path_and_pattern.substr(slash + 1);
  std::string native_dir = PathToNative(dir);

  std::unique_ptr<DIR, DirCloser> d(opendir(native_dir.c_str()));
  if (!d) {
    if (error) *error = errno;
    return false;
  }
  int dir_fd = dirfd(d.get());
  std::vector<std::pair<std::u16string, FindData>> others;
  FindData dot, dotdot;
  bool have_dot = false, have_dotdot = false;
  errno = 0;
  while (struct dirent* e = readdir(d.get())) {
    std::u16string name = PathFromNative(e->d_name);
    // Filtering before any stat keeps names that cannot match from costing system calls.
    if (!ListingPatternMatches(name, pattern)) continue;
    FindData data;
    struct stat lst, st;
    if (fstatat(dir_fd, e->d_name, &lst, AT_SYMLINK_NOFOLLOW) != 0) continue;  // vanished meanwhile
    bool is_link = S_ISLNK(lst.st_mode);
    if (!is_link) {
      st = lst;
    } else if (fstatat(dir_fd, e->d_name, &st, 0) != 0) {
      st = lst;  // a dangling link: neither file nor folder
    }
    bool writable = (st.st_mode & 0222) != 0 && faccessat(dir_fd, e->d_name, W_OK, 0) == 0;
    data.attributes = AttributesFromStat(name, st, is_link, writable);
    data.size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    data.last_write_unix = st.st_mtim.tv_sec;
    data.last_write_dos = PackDosDateTime(st.st_mtim.tv_sec);
    data.name = std::move(name);
    if (data.name == u".") {
      dot = std::move(data);
      have_dot = true;
    } else if (data.name == u"..") {
      dotdot = std::move(data);
      have_dotdot = true;
    } else {
      std::u16string key = UpperCaseUnits(data.name);
      others.emplace_back(std::move(key), std::move(data));
    }
  }
  // Sorting by the upper-cased key puts "b" before "C". Ties such as "a" and "A" fall back to the
  // raw units.
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second.name < b.second.name;  // names equal but for case: a stable, total order
  });
  if (have_dot) entries_.push_back(std::move(dot));
  if (have_dotdot) entries_.push_back(std::move(dotdot));
  for (auto& [key, data] : others) entries_.push_back(std::move(data));
  if (entries_.empty()) {
    if (error) *error = ENOENT;
    return false;
  }
  return true;
}

bool DirectoryListing::Next(FindData* out) {
  if (next_ >= entries_.size()) return false;
  *out = std::move(entries_[next_++]);
  return true;
}

void DirectoryListing::Close() {
  entries_.clear();
  // shrink_to_fit releases the memory of a large listing, not just its elements.
  entries_.shrink_to_fit();
  next_ = 0;
}

}  // namespace wt
