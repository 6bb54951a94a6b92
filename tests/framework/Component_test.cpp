/*
 * Tests of the component ownership model. They check that an owner frees what it owns, newest
 * first, that freeing or deleting a component removes it from its owner, notifies the others and
 * clears any ComponentRef pointing at it, and that names are checked and matched without regard to
 * case. Designing state spreads from an owner to the components it owns, and InsertComponent moves
 * a component between owners. TProbe writes its destruction and every removal it hears into a
 * vector the test owns, so tests can check the order of events.
 */
#include "framework/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Exceptions.h"

namespace wt {
namespace {

// Records its own destruction and every notification it hears into a shared log.
class TProbe : public TComponent {
 public:
  // The log must outlive the probe, because the destructor writes to it.
  TProbe(TComponent* owner, std::u16string name, std::vector<std::u16string>* log)
      : TComponent(owner), log_(log) {
    SetName(name);
  }
  ~TProbe() override { log_->push_back(u"free " + std::u16string(Name())); }

  // A reference held by this probe. The tests below show it becomes null once its target is freed
  // or deleted.
  ComponentRef<TComponent> partner{this};
  std::function<void(TComponent*, TOperation)> on_notify;

 protected:
  void Notification(TComponent* c, TOperation op) override {
    // The base handling runs first and is kept; only then is the removal logged and the optional
    // hook called.
    TComponent::Notification(c, op);
    if (op == opRemove) log_->push_back(Name() + u" hears removal");
    if (on_notify) on_notify(c, op);
  }

 private:
  std::vector<std::u16string>* log_;
};

TEST(Component, OwnerFreesOwnedComponentsMostRecentFirst) {
  std::vector<std::u16string> log;
  {
    TComponent owner(nullptr);
    // The pointers are not kept: the owner takes the components and frees them when it is
    // destroyed.
    new TProbe(&owner, u"A", &log);
    new TProbe(&owner, u"B", &log);
    new TProbe(&owner, u"C", &log);
    ASSERT_EQ(owner.ComponentCount(), 3);
    // Components are indexed in insertion order: A at 0, B at 1, C at 2.
    EXPECT_EQ(owner.Components(1)->Name(), u"B");
    EXPECT_EQ(owner.Components(2)->ComponentIndex(), 2);
    // The creation-time lines are dropped. Removal lines still interleave with the frees during
    // destruction, so only the "free" lines are compared below.
    log.clear();
  }
  std::vector<std::u16string> frees;
  for (auto& line : log)
    if (line.starts_with(u"free")) frees.push_back(line);
  EXPECT_EQ(frees, (std::vector<std::u16string>{u"free C", u"free B", u"free A"}));
}

TEST(Component, FreeingOneRemovesItFromItsOwnerAndTellsTheSiblings) {
  std::vector<std::u16string> log;
  TComponent owner(nullptr);
  auto* a = new TProbe(&owner, u"A", &log);
  auto* b = new TProbe(&owner, u"B", &log);
  b->Free();
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), a);
  EXPECT_NE(std::find(log.begin(), log.end(), u"A hears removal"), log.end());
  // After B is freed only index 0 is valid, and reading past the end throws EListError.
  EXPECT_THROW(owner.Components(1), EListError);
}

// Lookup matches "BTNCONVERT" to "btnConvert". A second name that differs only in case is refused.
// Names that start with a digit, hold a space or a hyphen, or use a non-ASCII letter are rejected,
// while "_x1" is accepted.
TEST(Component, NamesAreCheckedAndFoundWithoutRegardToCase) {
  TComponent owner(nullptr);
  auto* a = Own<TComponent>(&owner);
  a->SetName(u"btnConvert");
  EXPECT_EQ(owner.FindComponent(u"BTNCONVERT"), a);
  EXPECT_EQ(owner.FindComponent(u"other"), nullptr);
  auto* b = Own<TComponent>(&owner);
  EXPECT_THROW(b->SetName(u"BtnConvert"), EComponentError);
  for (const char16_t* bad : {u"1abc", u"a b", u"a-b", u"ä"}) EXPECT_THROW(b->SetName(bad), EComponentError);
  b->SetName(u"_x1");
  EXPECT_EQ(b->Name(), u"_x1");
  // The empty name is exempt from the duplicate check, and FindComponent never returns a component
  // for it.
  b->SetName(u"");  // unnamed is allowed, also several times
  a->SetName(u"");
  EXPECT_EQ(owner.FindComponent(u""), nullptr);
}

TEST(Component, TagAndDesigningState) {
  TComponent owner(nullptr);
  auto* child = Own<TComponent>(&owner);
  child->SetTag(-98);
  EXPECT_EQ(child->Tag(), -98);
  EXPECT_FALSE(owner.Designing());
  // Setting designing on the owner marks components it already owns as well as ones it owns later.
  owner.SetDesigning(true);
  EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
  auto* late = Own<TComponent>(&owner);
  EXPECT_TRUE(late->Designing()) << "a component created on a designed owner is designed too";
}

TEST(Component, ComponentRefClearsWhenTheTargetIsFreed) {
  std::vector<std::u16string> log;
  TProbe holder(nullptr, u"Holder", &log);
  // With no owner there is no sibling broadcast, so only the reference's own link can clear it.
  auto* target = new TProbe(nullptr, u"Target", &log);  // unowned: no owner broadcast helps
  holder.partner = target;
  EXPECT_EQ(holder.partner.Get(), target);
  target->Free();
  EXPECT_EQ(holder.partner.Get(), nullptr);
}

// A holder destroyed first must unlink from its target. After the log is cleared it holds only the
// target's own free line, which shows the dead holder's Notification was not called.
TEST(Component, AHolderFreedFirstIsNeverNotifiedLater) {
  std::vector<std::u16string> log;
  auto* target = new TProbe(nullptr, u"Target", &log);
  {
    TProbe holder(nullptr, u"Holder", &log);
    holder.partner = target;
  }
  log.clear();
  target->Free();  // would touch the dead holder if the link had survived (the sanitizer sees it)
  EXPECT_EQ(log, (std::vector<std::u16string>{u"free Target"}));
}

TEST(Component, DeleteWithoutFreeStillNotifies) {
  std::vector<std::u16string> log;
  TProbe holder(nullptr, u"Holder", &log);
  auto* target = new TComponent(nullptr);
  holder.partner = target;
  // Plain delete, not only Free, clears references to the component.
  delete target;
  EXPECT_EQ(holder.partner.Get(), nullptr);
}

// C's removal reaches A, and A frees B in the middle of that broadcast. B is set to null before
// Free, so the handler frees it only once, and the broadcast must skip B after that.
TEST(Component, NotificationHandlerMayFreeOtherComponents) {
  std::vector<std::u16string> log;
  TComponent owner(nullptr);
  auto* a = new TProbe(&owner, u"A", &log);
  auto* b = new TProbe(&owner, u"B", &log);
  auto* c = new TProbe(&owner, u"C", &log);
  // When C goes, A frees B from inside its notification: the broadcast must not reach a dead B.
  a->on_notify = [&](TComponent* gone, TOperation op) {
    if (gone == c && op == opRemove && b) {
      TComponent* victim = b;
      b = nullptr;
      victim->Free();
    }
  };
  c->Free();
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), a);
}

TEST(Component, DestroyingStateIsSetOnOwnedComponentsBeforeAnyIsFreed) {
  std::vector<std::u16string> log;
  bool sibling_was_destroying = false;
  {
    TComponent owner(nullptr);
    auto* a = new TProbe(&owner, u"A", &log);
    auto* b = new TProbe(&owner, u"B", &log);
    // Linking A to B makes A hear of B's removal. Because owned components are freed newest first,
    // B goes while A is still alive, and at that moment A must already report Destroying().
    a->partner = b;  // B is freed first; A hears of it while it waits for its own turn
    a->on_notify = [&](TComponent* gone, TOperation) { sibling_was_destroying = gone == b && a->Destroying(); };
  }
  EXPECT_TRUE(sibling_was_destroying);
}

TEST(Component, ComponentPtrFreesTheFrameworkWay) {
  std::vector<std::u16string> log;
  TProbe holder(nullptr, u"Holder", &log);
  {
    // The scoped pointer frees its component when it leaves scope, which clears the reference and
    // logs "free Scoped" last.
    auto owned = MakeComponent<TProbe>(nullptr, u"Scoped", &log);
    holder.partner = owned.get();
  }
  EXPECT_EQ(holder.partner.Get(), nullptr);
  EXPECT_EQ(log.back(), u"free Scoped");
}

TEST(Component, ClassNameIsTheCppClassWithoutNamespace) {
  std::vector<std::u16string> log;
  TProbe p(nullptr, u"P", &log);
  // The class name carries no namespace, and ClassNameIs compares it without regard to case.
  EXPECT_EQ(p.ClassName(), u"TProbe");
  EXPECT_TRUE(p.ClassNameIs(u"tprobe"));
  TComponent c(nullptr);
  EXPECT_EQ(c.ClassName(), u"TComponent");
}

TEST(Component, InsertComponentMovesBetweenOwners) {
  TComponent first(nullptr), second(nullptr);
  auto* c = Own<TComponent>(&first);
  c->SetName(u"x");
  second.InsertComponent(c);
  EXPECT_EQ(first.ComponentCount(), 0);
  EXPECT_EQ(c->Owner(), &second);
  auto* clash = Own<TComponent>(&first);
  // "X" clashes with "x" in the second owner because names are compared without regard to case, so
  // the insert is refused.
  clash->SetName(u"X");
  EXPECT_THROW(second.InsertComponent(clash), EComponentError);
  EXPECT_EQ(clash->Owner(), &first) << "a refused insert leaves the component where it was";
}

}  // namespace
}  // namespace wt
