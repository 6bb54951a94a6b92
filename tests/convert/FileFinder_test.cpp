/*
 * Tests TFileFinder by walking a small temporary tree and recording every callback as a string, so
 * each test compares the whole sequence of reported entries and the stop and end events. Recorder
 * hooks OnFileFound, OnStop and OnEnd, and Tree builds a folder holding a file, a subfolder and a
 * dot folder. Each test sets Root, Filename and options before Start and then checks one
 * behaviour: walk order, stopping from the handler, from the pump or from a queued window message,
 * the attribute mask, links, a nested Start, exceptions, or ownership of labels.
 */
#include "convert/FileFinder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/kernel/TempDir.h"
#include "platform/user/Message.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

using testing::TempDir;
using testing::WriteBytes;

struct Recorder {
  std::vector<std::u16string> events;  // "dir|name", "stop", "end"
  std::u16string root;

  void Attach(TFileFinder& f) {
    f.OnFileFound = [this](TFileFinder*, const std::u16string& dir, TSearchRec rec, bool&) {
      // The root prefix is cut off the folder, so a top-level entry records as "|name" and one in
      // the subfolder as "sub/|name"; the recorder only fits finders whose reported folders begin
      // with root.
      events.push_back(dir.substr(root.size()) + u"|" + rec.Name);
    };
    f.OnStop = [this](TObject*) { events.push_back(u"stop"); };
    f.OnEnd = [this](TObject*) { events.push_back(u"end"); };
  }
};

// data/ holds a.txt, sub/b.txt and .git/c.txt.
struct Tree {
  TempDir dir;
  std::u16string root;
  Tree() {
    mkdir((dir / "sub").c_str(), 0755);
    mkdir((dir / ".git").c_str(), 0755);
    WriteBytes(dir / "a.txt", "");
    WriteBytes(dir / "sub/b.txt", "");
    WriteBytes(dir / ".git/c.txt", "");
    // The trailing "/" makes root a prefix of every folder the finder reports, which Recorder
    // relies on.
    root = PathFromNative(dir.path()) + u"/";
  }
};

TEST(FileFinder, WalksDepthFirstInListingOrderAndNeverEntersDotFolders) {
  Tree t;
  TFileFinder f;
  // Defaults before any setter: root "/" and an attribute mask with all nine low bits set.
  EXPECT_EQ(f.Root(), u"/");
  EXPECT_EQ(f.FileAttr(), 511);
  f.SetRoot(t.root);
  f.SetFilename(u"*.*");
  // With fuzzy search the filename works as a wildcard pattern, so "*.*" also matches ".", ".."
  // and ".git"; "sub" has no dot and is not reported, yet it is walked.
  f.SetFuzzySearch(true);
  Recorder r{{}, t.root};
  r.Attach(f);
  f.Start();
  // ".git" is reported but not entered, sub/ is walked only after the top level's own entries, and
  // OnStop and OnEnd each fire once after the whole walk.
  std::vector<std::u16string> expected = {u"|.", u"|..", u"|.git", u"|a.txt", u"sub/|.", u"sub/|..", u"sub/|b.txt",
                                          u"stop", u"end"};
  EXPECT_EQ(r.events, expected);
}

TEST(FileFinder, StopFromTheHandlerEndsAtOnceWithBothEvents) {
  Tree t;
  TFileFinder f;
  f.SetRoot(t.root);
  f.SetFilename(u"*.*");
  f.SetFuzzySearch(true);
  Recorder r{{}, t.root};
  r.Attach(f);
  // Replaces the Recorder's handler: the very first entry sets stop, so nothing after "." is
  // reported, yet both events still fire.
  f.OnFileFound = [&](TFileFinder*, const std::u16string&, TSearchRec rec, bool& stop) {
    r.events.push_back(rec.Name);
    stop = true;
  };
  f.Start();
  EXPECT_EQ(r.events, (std::vector<std::u16string>{u".", u"stop", u"end"}));
  EXPECT_TRUE(f.Stopped());
}

TEST(FileFinder, StopFromTheMessagePumpEndsBeforeTheNextEntry) {
  Tree t;
  TFileFinder f;
  f.SetRoot(t.root);
  f.SetFilename(u"*.*");
  f.SetFuzzySearch(true);
  Recorder r{{}, t.root};
  r.Attach(f);
  int pumps = 0;
  // The pump runs after each entry; its second call, after "..", stops the walk before ".git" is
  // reported.
  f.MessagePump = [&] {
    if (++pumps == 2) f.Stop();
  };
  f.Start();
  EXPECT_EQ(r.events, (std::vector<std::u16string>{u"|.", u"|..", u"stop", u"end"}));
}

TEST(FileFinder, MissingRootEmptyFilenameAndAttributeMask) {
  Tree t;
  {
    TFileFinder f;
    // A root that does not exist yields no entries but still fires OnStop then OnEnd.
    f.SetRoot(t.root + u"missing/");
    f.SetFilename(u"*.*");
    Recorder r{{}, t.root};
    r.Attach(f);
    f.Start();
    EXPECT_EQ(r.events, (std::vector<std::u16string>{u"stop", u"end"}));
  }
  {
    // No name test: nothing reported, but the labels still show every folder.
    TControl label(nullptr);
    TFileFinder f;
    f.SetRoot(t.root);
    f.SetSStatusLabel(&label);
    Recorder r{{}, t.root};
    r.Attach(f);
    f.Start();
    EXPECT_EQ(r.events, (std::vector<std::u16string>{u"stop", u"end"}));
    // The skinned label ends up showing the last folder entered, which proves the folders are
    // walked even though no name is ever reported.
    EXPECT_EQ(label.Caption(), t.root + u"sub/");
  }
  {
    TFileFinder f;
    f.SetRoot(t.root);
    f.SetFilename(u"*.*");
    f.SetFuzzySearch(true);
    f.SetFileAttr(511 & ~0x10);  // no folders: neither reported nor entered
    Recorder r{{}, t.root};
    r.Attach(f);
    f.Start();
    // With the folder bit masked out, ".", "..", ".git" and sub/ all disappear, leaving only
    // a.txt.
    EXPECT_EQ(r.events, (std::vector<std::u16string>{u"|a.txt", u"stop", u"end"}));
  }
  {
    TFileFinder f;
    f.SetRoot(t.root);
    f.SetFilename(u"B.TXT");  // plain comparison, ASCII case ignored
    Recorder r{{}, t.root};
    r.Attach(f);
    f.Start();
    EXPECT_EQ(r.events, (std::vector<std::u16string>{u"sub/|b.txt", u"stop", u"end"}));
  }
}

TEST(FileFinder, LinksToFoldersAreReportedButNotWalked) {
  Tree t;
  // The link points back at the tree's own root, so following it would recurse without end.
  symlink(t.dir.path().c_str(), (t.dir / "loop").c_str());
  TFileFinder f;
  f.SetRoot(t.root);
  f.SetFilename(u"*");
  f.SetFuzzySearch(true);
  Recorder r{{}, t.root};
  r.Attach(f);
  f.Start();
  EXPECT_NE(std::find(r.events.begin(), r.events.end(), u"|loop"), r.events.end());
  EXPECT_EQ(std::count_if(r.events.begin(), r.events.end(), [](auto& e) { return e.starts_with(u"loop/"); }), 0);
}

TEST(FileFinder, NestedStartAndErrorsFromTheHandler) {
  Tree t;
  TFileFinder f;
  f.SetRoot(t.root);
  f.SetFilename(u"*.*");
  f.SetFuzzySearch(true);
  Recorder r{{}, t.root};
  r.Attach(f);
  // The outer handler keeps calling the Recorder's handler so that events from both walks land in
  // one list; nested makes the inner Start run only once.
  auto outer_found = f.OnFileFound;
  bool nested = false;
  f.OnFileFound = [&](TFileFinder* s, const std::u16string& d, TSearchRec rec, bool& stop) {
    outer_found(s, d, rec, stop);
    if (!nested && rec.Name == u"a.txt") {
      nested = true;
      f.SetRoot(t.root + u"sub/");
      f.Start();  // runs to its end with its own events
    }
  };
  f.Start();
  // The outer walk goes on into sub/, which now equals Root (so OnStop fires there); its top level
  // no longer equals Root and ends with OnEnd only.
  std::vector<std::u16string> expected = {u"|.", u"|..", u"|.git", u"|a.txt", u"sub/|.", u"sub/|..", u"sub/|b.txt",
                                          u"stop", u"end", u"sub/|.", u"sub/|..", u"sub/|b.txt", u"stop", u"end"};
  EXPECT_EQ(r.events, expected);

  TFileFinder g;
  g.SetRoot(t.root);
  g.SetFilename(u"*.*");
  g.SetFuzzySearch(true);
  Recorder r2{{}, t.root};
  r2.Attach(g);
  g.OnFileFound = [](TFileFinder*, const std::u16string&, TSearchRec, bool&) { throw std::runtime_error("x"); };
  // An exception thrown by the handler propagates out of Start, and it skips both closing events.
  EXPECT_THROW(g.Start(), std::runtime_error);
  EXPECT_TRUE(r2.events.empty());  // neither OnStop nor OnEnd
}

TEST(FileFinder, IsAComponentWhoseLabelsClearThemselves) {
  Tree t;
  TComponent owner(nullptr);
  // The finder and both labels are owned by one component, which is why the count below is three.
  auto* f = Own<TFileFinder>(&owner);
  auto* label = Own<TControl>(&owner);
  auto* skinned = Own<TControl>(&owner);
  f->SetStatusLabel(label);
  f->SetSStatusLabel(skinned);
  EXPECT_EQ(owner.ComponentCount(), 3);
  skinned->Free();  // the finder hears of it and forgets the label
  EXPECT_EQ(f->SStatusLabel(), nullptr);
  EXPECT_EQ(f->StatusLabel(), label);
  f->SetRoot(t.root);
  f->Start();
  // The plain status label also shows the last folder entered.
  EXPECT_EQ(label->Caption(), t.root + u"sub/");
}

// Without a pump of its own the finder handles the application's queue after every entry, so a
// message posted before the walk runs in the middle of it.
TEST(FileFinder, PumpsTheApplicationQueueBetweenEntries) {
  Tree t;
  HeadlessScreen screen;
  Application->Initialize();
  TForm* form = MakeForm<TForm>(Application);
  TFileFinder& f = *Own<TFileFinder>(form);
  f.SetRoot(t.root);
  f.SetFilename(u"*.*");
  f.SetFuzzySearch(true);
  Recorder r{{}, t.root};
  r.Attach(f);
  // A message number above WM_USER that only the wrapped window procedure below reacts to.
  constexpr UINT kStopNow = WM_USER + 7;
  TWndMethod previous = form->WindowProc();
  form->SetWindowProc([&](TMessage& m) {
    if (m.Msg == kStopNow) {
      r.events.push_back(u"pumped");
      f.Stop();
      return;
    }
    previous(m);
  });
  // Posted before the walk starts, the message is handled after the first entry, when the finder
  // first pumps the queue.
  PostMessageW(form->Handle(), kStopNow, 0, 0);
  f.Start();
  EXPECT_EQ(r.events, (std::vector<std::u16string>{u"|.", u"pumped", u"stop", u"end"}));

  // Switched off, nothing is pumped: the posted message waits for the loop.
  PostMessageW(form->Handle(), kStopNow, 0, 0);
  r.events.clear();
  f.SetProcessMessages(false);
  f.Start();
  // The full walk gives nine events, so the queued message was never handled during it.
  EXPECT_EQ(r.events.size(), 9u);
  EXPECT_EQ(r.events.back(), u"end");
  // The original window procedure is restored before the components are destroyed.
  form->RestoreWindowProc();
  Application->DestroyComponents();
}

}  // namespace
}  // namespace wt
