// What a conversion must never do, whatever happens around it: lose data when it is killed,
// convert one file twice, rewrite a file another run works on or that changed meanwhile, drop
// metadata, skip unreachable files in silence, or hand out rights nobody granted.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "convert/Conversion.h"
#include "convert/ConversionSession.h"
#include "ConvertCommandRun.h"
#include "platform/kernel/BackgroundCloser.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/FileCopy.h"
#include "platform/kernel/FileFaults.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

using testing::CommandRun;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr uid_t kNobody = 65534;

ConversionOptions Options(bool backup = false) {
  ConversionOptions o;
  o.code_page = CodePage::Get(1252);
  o.backup = backup;
  return o;
}

std::u16string U(const std::string& native) { return PathFromNative(native); }

// The names in a folder that the program's work files carry.
std::vector<std::string> WorkFiles(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (std::string(e->d_name).starts_with(".wendtext-")) names.push_back(e->d_name);
    }
    closedir(d);
  }
  return names;
}

CommandRun Command(std::vector<std::string> args) { return testing::Convert(std::move(args)); }

// Runs `body` in a child process and returns how it ended (waitpid status). With `uid`, the
// child runs as that user.
int InChild(const std::function<int()>& body, uid_t uid = 0) {
  BackgroundCloser::SetEnabled(false);  // no closer thread may be inside the allocator at the fork
  pid_t pid = fork();
  if (pid == 0) {
    if (uid != 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(99);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// The program itself, run as `uid` (0: as we are) in a process of its own (a child that only
// forked would inherit locks other threads held at that moment); its output comes back through
// files.
CommandRun CommandAs(uid_t uid, const TempDir& scratch, std::vector<std::string> args) {
  const std::string out_path = scratch / "out.log", err_path = scratch / "err.log";
  args.insert(args.begin(), {WT_BINARY_DIR "/wendtext", "convert", "--codepage=1252"});
  int status = InChild(
      [&] {
        freopen(out_path.c_str(), "w", stdout);
        freopen(err_path.c_str(), "w", stderr);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        return 127;
      },
      uid);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out_path), ReadBytes(err_path)};
}

TempDir OpenDir() {
  TempDir dir;
  chmod(dir.path().c_str(), 0777);
  return dir;
}

TEST(ConversionSafety, AKillDuringAnInPlaceRewriteIsUndoneByTheNextRun) {
  std::string old_text;
  for (int i = 0; i < 300; ++i) old_text += "caf\xE9 line\n";
  std::string new_text = "\xEF\xBB\xBF";
  for (int i = 0; i < 300; ++i) new_text += "caf\xC3\xA9 line\r\n";
  // Writes: the new content to a temporary file, the old one to the journal, the new one over
  // the file; a kill at any byte of them, or after the last.
  const int64_t total = static_cast<int64_t>(new_text.size() * 2 + old_text.size());
  for (int64_t budget = 0; budget <= total; budget += 397) {
    for (int64_t at : {budget, std::min(total, budget + 1)}) {
      TempDir dir;
      WriteBytes(dir / "a.txt", old_text);
      ASSERT_EQ(link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
      int status = InChild([&] {
        FileFaults faults;
        faults.write_budget = at;
        faults.kill_when_spent = true;
        ScopedFileFaults scoped(faults);
        ConvertFile(U(dir / "a.txt"), Options());
        return 0;
      });
      const std::string left = ReadBytes(dir / "a.txt");
      // The next run over the folder finds the file whole, converts it once, and leaves nothing.
      ConversionSession session;
      ConversionResult r = ConvertFile(U(dir / "b.txt"), Options(), {&session, {}});
      if (WIFSIGNALED(status) && left != old_text) {
        ASSERT_EQ(r.notices.size(), 1u) << at;
        EXPECT_NE(Utf16ToUtf8(r.notices[0]).find("has been undone"), std::string::npos);
      }
      EXPECT_EQ(ReadBytes(dir / "a.txt"), new_text) << "kill after " << at;
      EXPECT_EQ(ReadBytes(dir / "b.txt"), ReadBytes(dir / "a.txt"));
      EXPECT_TRUE(WorkFiles(dir.path()).empty()) << at;
      struct stat st;
      ASSERT_EQ(stat((dir / "a.txt").c_str(), &st), 0);
      EXPECT_EQ(st.st_nlink, 2u);
      if (!WIFSIGNALED(status)) break;  // the budget outlasted the conversion
    }
  }
}

TEST(ConversionSafety, AKilledRunsTemporaryFilesAreRemovedButALiveRunsAreNot) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "a");
  WriteBytes(dir / "b.txt", "b");
  // A killed run left its half-written replacement of a.txt behind.
  int status = InChild([&] {
    FileFaults faults;
    faults.write_budget = 2;
    faults.kill_when_spent = true;
    ScopedFileFaults scoped(faults);
    ConvertFile(U(dir / "a.txt"), Options());
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WorkFiles(dir.path()).size(), 1u);
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "a");
  // A running conversion's work file (locked) stays; the dead one's goes.
  WriteBytes(dir / ".wendtext-1-1.tmp", "live");
  int live = open((dir / ".wendtext-1-1.tmp").c_str(), O_RDONLY);
  ASSERT_EQ(flock(live, LOCK_EX), 0);
  Command({"-q", dir / "b.txt"});
  EXPECT_EQ(WorkFiles(dir.path()), std::vector<std::string>{".wendtext-1-1.tmp"});
  close(live);
}

TEST(ConversionSafety, AWalkCleansUpAfterKilledRunsEvenWhereItConvertsNothing) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "a");
  ASSERT_EQ(link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
  int status = InChild([&] {
    FileFaults faults;
    faults.write_budget = 6 + 1 + 2;  // the new content, the journal, then two bytes over the file
    faults.kill_when_spent = true;
    ScopedFileFaults scoped(faults);
    ConvertFile(U(dir / "a.txt"), Options());
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WorkFiles(dir.path()).size(), 2u);  // the new content and the journal
  CommandRun r = Command({"--filter", ".none", dir.path()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "\"" + dir / "a.txt" + "\": a conversion that was interrupted has been undone; the file holds its previous content\n");
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "a");
  EXPECT_TRUE(WorkFiles(dir.path()).empty());
}

TEST(ConversionSafety, OnlyAJournalOfTheRunningUserIsBelieved) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "a");
  ASSERT_EQ(link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
  int status = InChild([&] {
    FileFaults faults;
    faults.write_budget = 6 + 1 + 2;
    faults.kill_when_spent = true;
    ScopedFileFaults scoped(faults);
    ConvertFile(U(dir / "a.txt"), Options());
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string left = ReadBytes(dir / "a.txt");
  for (const std::string& name : WorkFiles(dir.path())) {
    if (name.ends_with(".journal")) {
      ASSERT_EQ(chown((dir / name).c_str(), kNobody, kNobody), 0);
    }
  }
  // Someone else's journal could name any file with any bytes: it is left alone, and so is the
  // file, which could not be given a journal of its own.
  ConversionSession session;
  EXPECT_THROW(ConvertFile(U(dir / "b.txt"), Options(), {&session, {}}), Error);
  EXPECT_EQ(ReadBytes(dir / "a.txt"), left);
  EXPECT_EQ(WorkFiles(dir.path()).size(), 1u);
}

TEST(ConversionSafety, AFileUnderTwoNamesIsConvertedOnce) {
  for (const char* jobs : {"1", "4"}) {
    TempDir dir;
    WriteBytes(dir / "a.txt", "caf\xE9");
    ASSERT_EQ(link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
    ASSERT_EQ(symlink("a.txt", (dir / "c.txt").c_str()), 0);
    WriteBytes(dir / "d.txt", "caf\xE9");
    ASSERT_EQ(symlink("d.txt", (dir / "e.txt").c_str()), 0);
    CommandRun r = Command({"--no-mark", "-v", "--jobs", jobs, dir.path(), dir / "b.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "caf\xC3\xA9\r\n");
    EXPECT_EQ(ReadBytes(dir / "d.txt"), "caf\xC3\xA9\r\n");
    EXPECT_NE(r.out.find("2 converted, 4 skipped, 0 failed"), std::string::npos) << r.out;
    size_t same = 0;
    for (size_t at = 0; (at = r.out.find("(the same file as one converted before", at)) != std::string::npos; ++at) ++same;
    EXPECT_EQ(same, 4u) << r.out;
  }
}

TEST(ConversionSafety, AFileAnotherRunIsConvertingIsReportedBusyAndLeftAlone) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "caf\xE9");
  WriteBytes(dir / "b.txt", "b");
  int other_run = open((dir / "a.txt").c_str(), O_RDONLY);
  ASSERT_EQ(flock(other_run, LOCK_EX), 0);
  CommandRun r = Command({dir.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("failed: " + dir / "a.txt: busy: another run is converting it"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "caf\xE9");
  EXPECT_EQ(ReadBytes(dir / "b.txt"), "\xEF\xBB\xBF" "b\r\n");
  close(other_run);
  // Two runs started on the same file: one converts it, the other finds it busy or converted.
  WriteBytes(dir / "c.txt", std::string(3 << 20, 'x'));
  const std::string c_txt = dir / "c.txt";
  BackgroundCloser::SetEnabled(false);
  pid_t first = fork();
  if (first == 0) {
    execl(WT_BINARY_DIR "/wendtext", "wendtext", "convert", "--codepage=1252", "-q", "--no-mark", c_txt.c_str(), nullptr);
    _exit(127);
  }
  CommandRun second = Command({"-q", "--no-mark", dir / "c.txt"});
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(ReadBytes(dir / "c.txt").size(), (3u << 20) + 2);
  EXPECT_TRUE(WorkFiles(dir.path()).empty());
  EXPECT_TRUE(second.status == 0 || second.err.find("busy") != std::string::npos) << second.err;
}

TEST(ConversionSafety, AFileThatChangesWhileConvertingIsNotReplaced) {
  for (bool hard_linked : {false, true}) {
    TempDir dir;
    WriteBytes(dir / "a.txt", "one\n");
    if (hard_linked) {
      ASSERT_EQ(link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
    }
    FileFaults faults;
    faults.before_commit = [&] {
      std::ofstream f(dir / "a.txt", std::ios::app | std::ios::binary);
      f << "two\n";
    };
    ScopedFileFaults scoped(faults);
    try {
      ConvertFile(U(dir / "a.txt"), Options(true));
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_NE(Utf16ToUtf8(e.Message()).find("changed while converting"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "one\ntwo\n");
    EXPECT_TRUE(WorkFiles(dir.path()).empty());
  }
}

TEST(ConversionSafety, ExtendedAttributesAclsAndPermissionsAreCarriedOver) {
  // An ACL: owner rw, user 1000 rw, owning group r, mask rw, others none.
  struct Entry {
    uint16_t tag, perm;
    uint32_t id;
  };
  const uint32_t header = 2;
  const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, 1000}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
  std::string acl(reinterpret_cast<const char*>(&header), 4);
  acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
  for (bool hard_linked : {false, true}) {
    TempDir dir;
    const std::string file = dir / "a.txt";
    WriteBytes(file, "x");
    chmod(file.c_str(), 0640);
    ASSERT_EQ(setxattr(file.c_str(), "user.origin", "scanner", 7, 0), 0);
    ASSERT_EQ(setxattr(file.c_str(), "trusted.note", "kept", 4, 0), 0);
    ASSERT_EQ(setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
    struct stat before, after;
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    if (hard_linked) {
      ASSERT_EQ(link(file.c_str(), (dir / "b.txt").c_str()), 0);
    }
    ConvertFile(U(file), Options(true));
    EXPECT_EQ(ReadBytes(file), "\xEF\xBB\xBFx\r\n");
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    for (const std::string& f : {file, file + ".bak"}) {
      char value[256];
      ssize_t n = getxattr(f.c_str(), "user.origin", value, sizeof value);
      EXPECT_EQ(std::string(value, n > 0 ? n : 0), "scanner") << f;
      n = getxattr(f.c_str(), "trusted.note", value, sizeof value);
      EXPECT_EQ(std::string(value, n > 0 ? n : 0), "kept") << f;
      n = getxattr(f.c_str(), "system.posix_acl_access", value, sizeof value);
      EXPECT_EQ(std::string(value, n > 0 ? n : 0), acl) << f;
    }
  }
}

TEST(ConversionSafety, AFileWhoseAttributesCannotBeCarriedOverIsLeftAsItWas) {
  // A capability (bind to low ports) that only a privileged user may give a file.
  const uint32_t capability[5] = {0x02000001u, 1u << 10, 0, 0, 0};
  TempDir scratch = OpenDir();
  TempDir dir = OpenDir();
  WriteBytes(dir / "tool.txt", "x");
  ASSERT_EQ(chown((dir / "tool.txt").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(setxattr((dir / "tool.txt").c_str(), "security.capability", capability, sizeof capability, 0), 0);
  CommandRun r = CommandAs(kNobody, scratch, {dir / "tool.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot carry over the extended attribute \"security.capability\" of file \"" + dir / "tool.txt" +
                       "\". Operation not permitted"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(ReadBytes(dir / "tool.txt"), "x");
  EXPECT_TRUE(WorkFiles(dir.path()).empty());
}

TEST(ConversionSafety, FoldersThatCannotBeListedOrReachedAreReported) {
  TempDir scratch = OpenDir();
  TempDir dir = OpenDir();
  mkdir((dir / "locked").c_str(), 0700);  // root's, so nobody cannot list it
  WriteBytes(dir / "locked/x.txt", "x");
  WriteBytes(dir / "a.txt", "a");
  chmod((dir / "a.txt").c_str(), 0666);
  CommandRun r = CommandAs(kNobody, scratch, {dir.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("failed: " + dir / "locked: Permission denied"), std::string::npos) << r.err;
  r = CommandAs(kNobody, scratch, {dir / "locked"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("failed: " + dir / "locked: Permission denied"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "\xEF\xBB\xBF" "a\r\n");

  // A tree deeper than the longest path the system takes.
  TempDir deep;
  std::string name(200, 'd');
  int fd = open(deep.path().c_str(), O_RDONLY | O_DIRECTORY);
  for (int level = 0; level < 24; ++level) {
    mkdirat(fd, name.c_str(), 0755);
    int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
  }
  close(openat(fd, "z.txt", O_CREAT | O_WRONLY, 0644));
  close(fd);
  r = Command({deep.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("File name too long"), std::string::npos);
  // The folder's own clean-up cannot reach that deep either.
  std::function<void(int)> remove_below = [&](int at) {
    int sub = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY);
    if (sub < 0) return;
    remove_below(sub);
    unlinkat(sub, "z.txt", 0);
    close(sub);
    unlinkat(at, name.c_str(), AT_REMOVEDIR);
  };
  int top = open(deep.path().c_str(), O_RDONLY | O_DIRECTORY);
  remove_below(top);
  close(top);
}

TEST(ConversionSafety, NoBackupNoConversion) {
  TempDir dir;
  const std::string file = dir / (std::string(248, 'n') + ".txt");  // the ".bak" name is too long
  WriteBytes(file, "old");
  CommandRun r = Command({"--bak", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot create file \"" + file + ".bak\". File name too long"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(file), "old");
  // A folder that takes no new files, a file that may be written: the same.
  TempDir scratch = OpenDir();
  TempDir ro = OpenDir();
  WriteBytes(ro / "a.txt", "old");
  chmod((ro / "a.txt").c_str(), 0666);
  chmod(ro.path().c_str(), 0755);
  r = CommandAs(kNobody, scratch, {"--bak", ro / "a.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot create file \"" + ro / "a.txt.bak\". Permission denied"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(ro / "a.txt"), "old");
  EXPECT_TRUE(WorkFiles(ro.path()).empty());
}

TEST(ConversionSafety, AWalkFollowsLinksOnlyInsideItsFolder) {
  TempDir dir;
  mkdir((dir / "walk").c_str(), 0755);
  WriteBytes(dir / "secret.txt", "root only");
  WriteBytes(dir / "walk/inside.txt", "in");
  symlink((dir / "secret.txt").c_str(), (dir / "walk/notes.txt").c_str());
  symlink("inside.txt", (dir / "walk/link.txt").c_str());
  CommandRun r = Command({dir / "walk"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("skipped: " + dir / "walk/notes.txt (link leads outside the folder)"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(dir / "secret.txt"), "root only");
  EXPECT_EQ(ReadBytes(dir / "walk/inside.txt"), "\xEF\xBB\xBFin\r\n");
  // Named, the link is followed.
  r = Command({dir / "walk/notes.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ReadBytes(dir / "secret.txt"), "\xEF\xBB\xBFroot only\r\n");
}

TEST(ConversionSafety, BackupsAndReplacementsKeepTheOwnerOrLoseTheSetIdBits) {
  for (bool hard_linked : {false, true}) {
    TempDir dir;
    const std::string file = dir / "tool.txt";
    WriteBytes(file, "x");
    ASSERT_EQ(chown(file.c_str(), 1000, 1000), 0);
    ASSERT_EQ(chmod(file.c_str(), 06755), 0);
    if (hard_linked) {
      ASSERT_EQ(link(file.c_str(), (dir / "other.txt").c_str()), 0);
    }
    ConvertFile(U(file), Options(true));
    for (const std::string& f : {file, file + ".bak"}) {
      struct stat st;
      ASSERT_EQ(stat(f.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, 1000u) << f;
      EXPECT_EQ(st.st_gid, 1000u) << f;
      EXPECT_EQ(st.st_mode & 07777, 06755u) << f;
    }
  }
  // Someone who cannot give a copy the owner's identity gets no set-id bits on it.
  TempDir scratch = OpenDir();
  TempDir dir = OpenDir();
  WriteBytes(dir / "su.txt", "x");
  ASSERT_EQ(chmod((dir / "su.txt").c_str(), 06755), 0);
  int status = InChild([&] { return CopyFileNative(dir / "su.txt", dir / "copy.txt", false); }, kNobody);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  struct stat st;
  ASSERT_EQ(stat((dir / "copy.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST(ConversionSafety, ALoopOfLinksIsReportedAsSuch) {
  TempDir dir;
  symlink("b.txt", (dir / "a.txt").c_str());
  symlink("a.txt", (dir / "b.txt").c_str());
  CommandRun r = Command({dir / "a.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("failed: " + dir / "a.txt: Too many levels of symbolic links"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace wt
