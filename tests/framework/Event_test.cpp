/*
 * Tests the Event wrapper and its TNotifyEvent form. An event is either empty or bound to an
 * object method or a callable, and calling an empty event does nothing. By-reference arguments let
 * a handler hand an answer back to the caller. A binding to a TComponent is dropped when that
 * component is freed. The last two cases check that a handler may clear its own event, or free the
 * sender, while the call is still running.
 */
#include "framework/Event.h"

#include <gtest/gtest.h>

#include "framework/Component.h"

namespace wt {
namespace {

// Counts its calls and keeps the last sender, so a test can see that the event passed on the
// argument it was called with.
class TListener : public TComponent {
 public:
  using TComponent::TComponent;
  void Clicked(TObject* sender) {
    ++clicks;
    last_sender = sender;
  }
  int clicks = 0;
  TObject* last_sender = nullptr;
};

// A plain struct, not a TComponent, showing that a member function of any type can be bound to an
// event.
struct PlainListener {
  void Stop(TObject*, bool& stop) { stop = true; }
};

TEST(Event, UnassignedEventCallsNothing) {
  TNotifyEvent e;
  EXPECT_FALSE(e.Assigned());
  EXPECT_FALSE(e);
  e(nullptr);  // no effect, no crash
  e = nullptr;
  EXPECT_FALSE(e.Assigned());
}

TEST(Event, MethodEventPassesTheSender) {
  TListener listener(nullptr);
  TComponent sender(nullptr);
  TNotifyEvent e{&listener, &TListener::Clicked};
  ASSERT_TRUE(e.Assigned());
  EXPECT_EQ(e.Target(), &listener);
  e(&sender);
  EXPECT_EQ(listener.clicks, 1);
  EXPECT_EQ(listener.last_sender, &sender);
}

TEST(Event, ByReferenceParameterCarriesTheAnswerBack) {
  Event<TObject*, bool&> on_stop;
  PlainListener plain;
  // Assigning a braced object and member pair binds the event just as construction does.
  on_stop = {&plain, &PlainListener::Stop};
  bool stop = false;
  on_stop(nullptr, stop);
  EXPECT_TRUE(stop);

  // A lambda converts straight into an Event with the same parameter list; with s equal to "no",
  // can becomes false.
  Event<TObject*, const std::u16string&, bool&> lambda_event = [](TObject*, const std::u16string& s, bool& can) {
    can = s != u"no";
  };
  bool can = true;
  lambda_event(nullptr, u"no", can);
  EXPECT_FALSE(can);
}

TEST(Event, EventBoundToAFreedComponentBecomesUnassigned) {
  auto* listener = new TListener(nullptr);
  TNotifyEvent e{listener, &TListener::Clicked};
  // The event was bound to this component, so freeing the component must leave the event
  // unassigned.
  listener->Free();
  EXPECT_FALSE(e.Assigned());
  e(nullptr);  // would call into freed memory otherwise (sanitizer)
}

TEST(Event, HandlerMayClearTheRunningEvent) {
  TNotifyEvent e;
  int calls = 0;
  std::string big(100, 'x');  // a capture large enough to live on the heap
  e = [&e, &calls, big](TObject*) {
    e = nullptr;  // destroys the handler object while it runs
    calls += static_cast<int>(big.size());
  };
  e(nullptr);
  EXPECT_EQ(calls, 100);
  EXPECT_FALSE(e.Assigned());
}

TEST(Event, HandlerMayFreeTheSender) {
  auto* sender = new TListener(nullptr);
  WeakRef<TListener> guard(sender);
  TNotifyEvent e = [](TObject* s) { static_cast<TComponent*>(s)->Free(); };
  e(sender);
  EXPECT_FALSE(guard.Alive());
}

}  // namespace
}  // namespace wt
