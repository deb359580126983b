// The state machine's frame and switch: the order of calls, events and log lines, redirects from
// OnEnd and OnStart, the missing class, and the kinds of transition.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/action_state_machine.h"
#include "game/actors/actor_action.h"
#include "game/actors/intentional_state_machine.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"
#include "support/kept_subscriptions.h"

namespace {

using game::ActorAction;
using game::ChangeTo;
using game::TypeOf;
using Result = ActorAction::Result;
using testing::ElementsAre;

// Shared by the states of a test and alive across tests, so SetUp has to empty it.
std::vector<std::string> trace;

// An action whose steps are set by the test; each step writes "<name>.<step>" to the trace.
class Scripted : public ActorAction {
 public:
  // An unset script makes its step return no transition, so a test sets just the steps it cares
  // about.
  std::function<Result()> onStart, onEnd, tick;

  Result OnStart() override { return Step("OnStart", onStart); }
  Result OnEnd() override { return Step("OnEnd", onEnd); }
  Result Tick() override { return Step("Tick", tick); }

 private:
  // The step is written before its script runs, so whatever the script adds to the trace comes
  // after the step's own entry.
  Result Step(const char* step, const std::function<Result()>& script) {
    trace.push_back(gameObject().name + "." + step);
    return script ? script() : std::nullopt;
  }
};
// Three classes without a body of their own are needed because the machine finds its states by
// class, not by object.
class Alpha : public Scripted {};
class Beta : public Scripted {};
class Gamma : public Scripted {};

class StateMachineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
    machine = New<game::ActionStateMachine>("Machine");
    // The order of adding counts: the first state is the one the machine starts with, and later
    // the one it looks at first when the current state is gone.
    a = machine->AddAction(New<Alpha>("A"));
    b = machine->AddAction(New<Beta>("B"));
    c = machine->AddAction(New<Gamma>("C"));
  }
  template <class S>
  static S* New(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<S>();
  }
  // "A1" when A's object is active, "A0" when not; for A, B and C.
  std::string Activity() const {
    std::string s;
    // The three pointers have different types, so the list names their common base.
    for (Scripted* state : std::initializer_list<Scripted*>{a, b, c})
      s += state->gameObject().name + (state->gameObject().activeSelf() ? "1" : "0");
    return s;
  }
  // Keeps the lines that start with "MakeTransition", leaving out the reasons that transitions
  // write for themselves. The cast is there because this method is const and log() is not.
  std::vector<std::string> SwitchLogLines() const {
    std::vector<std::string> lines;
    for (const std::string& m : const_cast<StateMachineTest*>(this)->log().Messages())
      if (m.rfind("MakeTransition", 0) == 0) lines.push_back(m);
    return lines;
  }

  game::ActionStateMachine* machine = nullptr;
  Alpha* a = nullptr;
  Beta* b = nullptr;
  Gamma* c = nullptr;
};

TEST_F(StateMachineTest, AMachineWithoutStatesTicksWithoutEffect) {
  auto* empty = New<game::ActionStateMachine>("Empty");
  EXPECT_EQ(empty->Tick(), std::nullopt);
  EXPECT_EQ(empty->CurrentAction(), nullptr);
}

TEST_F(StateMachineTest, AddedStatesAreInactiveAndTheFirstStartsAndTicksInTheFirstFrame) {
  EXPECT_EQ(Activity(), "A0B0C0");
  // A asks for Beta while being started as the first state. The machine drops that answer, so A
  // remains current and is ticked in the same frame.
  a->onStart = [] { return ChangeTo<ActorAction>(TypeOf<Beta>(), "ignored from the first start"); };
  machine->Tick();
  EXPECT_THAT(trace, ElementsAre("A.OnStart", "A.Tick"));
  EXPECT_EQ(machine->CurrentAction(), a);
  EXPECT_EQ(Activity(), "A1B0C0");
}

TEST_F(StateMachineTest, ChangeToRunsTheSwitchInOrderWithinTheTick) {
  // Writing the activity along with the event shows that the objects have already been swapped
  // when listeners are told.
  test::KeepForTest(machine->OnBehaviourChanged.Subscribe([&](game::StateMachine<ActorAction>& s) {
    trace.push_back("changed " + s.gameObject().name + " " + Activity());
  }));
  test::KeepForTest(machine->PropogateOnStart.Subscribe([&] { trace.push_back("PropogateOnStart"); }));
  test::KeepForTest(machine->PropagateOnEnd.Subscribe([&] { trace.push_back("PropagateOnEnd"); }));
  test::KeepForTest(
      machine->PropogateOnSuspendFor.Subscribe([&] { trace.push_back("PropogateOnSuspendFor"); }));
  // The comma runs push_back first and then gives nullopt, meaning no redirect.
  a->onEnd = [&] { return trace.push_back(Activity()), std::nullopt; };
  b->onStart = [&] { return trace.push_back(Activity()), std::nullopt; };
  // The first tick starts A. Its entries are cleared so that the trace below holds nothing but the
  // switch.
  machine->Tick();
  trace.clear();
  a->tick = [] { return ChangeTo<ActorAction>(TypeOf<Beta>(), "A hands over to B"); };
  log().Clear();

  machine->Tick();
  // A ends while its object is still active. The objects are then swapped, B starts as the active
  // one, and the events come last. B is not ticked in this frame; its first tick is in the next.
  EXPECT_THAT(trace, ElementsAre("A.Tick", "A.OnEnd", "A1B0C0", "B.OnStart", "A0B1C0", "changed B A0B1C0",
                                 "PropogateOnStart"));
  // The reason is logged when the transition is created, so it comes before the line of the switch
  // itself.
  EXPECT_THAT(log().Messages(), ElementsAre("A hands over to B", "MakeTransition: from Alpha to Beta"));
  EXPECT_EQ(machine->CurrentAction(), b);

  trace.clear();
  machine->Tick();
  EXPECT_THAT(trace, ElementsAre("B.Tick"));
}

TEST_F(StateMachineTest, ATransitionToTheCurrentClassSwitchesNothing) {
  a->tick = [] { return ChangeTo<ActorAction>(TypeOf<Alpha>(), "stay"); };
  for (int i = 0; i < 3; ++i) machine->Tick();
  // One start and three ticks, with no end: naming the own class does not restart the state.
  EXPECT_THAT(trace, ElementsAre("A.OnStart", "A.Tick", "A.Tick", "A.Tick"));
  EXPECT_EQ(log().Count("stay"), 3);  // each transition still writes its reason when created
  EXPECT_TRUE(SwitchLogLines().empty());
}

TEST_F(StateMachineTest, KindsOfTransition) {
  int started = 0, suspended = 0, ended = 0;
  test::KeepForTest(machine->PropogateOnStart.Subscribe([&] { ++started; }));
  test::KeepForTest(machine->PropogateOnSuspendFor.Subscribe([&] { ++suspended; }));
  test::KeepForTest(machine->PropagateOnEnd.Subscribe([&] { ++ended; }));
  machine->Tick();

  // SuspendFor ends A like any switch and leaves it on the stack, which only grows.
  a->tick = [] { return game::SuspendFor<ActorAction>(TypeOf<Beta>(), "suspend A"); };
  machine->Tick();
  // B in turn suspends for Alpha, which starts A again from OnStart instead of resuming it. A is
  // then current and on the stack at the same time.
  b->tick = [] { return game::SuspendFor<ActorAction>(TypeOf<Alpha>(), "suspend B"); };
  machine->Tick();
  ASSERT_EQ(machine->SuspendedActionStack().size(), 2u);
  EXPECT_EQ(machine->SuspendedActionStack()[0].get(), a);
  EXPECT_EQ(machine->SuspendedActionStack()[1].get(), b);
  EXPECT_EQ(suspended, 2);
  EXPECT_EQ(machine->CurrentAction(), a);

  a->tick = [] { return game::Done<ActorAction>(TypeOf<Gamma>(), "A is done"); };
  // Done also names the state to go to. It raises PropagateOnEnd and does not go back to the state
  // on top of the stack.
  machine->Tick();
  EXPECT_EQ(machine->CurrentAction(), c);
  EXPECT_EQ(ended, 1);

  // A plain transition is not a kind the machine knows: ignored.
  c->tick = [] { return game::Transition<ActorAction>(TypeOf<Alpha>(), "plain"); };
  machine->Tick();
  EXPECT_EQ(machine->CurrentAction(), c);
  // PropogateOnStart belongs to ChangeTo, which this test does not use, so the starts seen in the
  // trace leave the count at 0.
  EXPECT_EQ(started, 0);
  EXPECT_THAT(trace, ElementsAre("A.OnStart", "A.Tick", "A.Tick", "A.OnEnd", "B.OnStart", "B.Tick", "B.OnEnd",
                                 "A.OnStart", "A.Tick", "A.OnEnd", "C.OnStart", "C.Tick"));
}

TEST_F(StateMachineTest, ARedirectFromOnEndSendsTheSwitchElsewhereAndEndsTheStateAgain) {
  std::vector<std::string> changes;
  test::KeepForTest(machine->OnBehaviourChanged.Subscribe(
      [&](game::StateMachine<ActorAction>& s) { changes.push_back(s.gameObject().name); }));
  machine->Tick();
  trace.clear();
  // A answers with Gamma each time it ends. On the first end this overrides Beta; on the second
  // the switch is already going to Gamma, so it goes through.
  a->onEnd = [] { return ChangeTo<ActorAction>(TypeOf<Gamma>(), "not B: C"); };
  Result redirect = machine->MakeTransition(TypeOf<Beta>());

  // The outer call returns the redirect although it has already been carried out, so a caller need
  // not act on it again.
  ASSERT_TRUE(redirect.has_value());
  EXPECT_EQ(redirect->type, TypeOf<Gamma>());
  // The redirect is a full new switch with A still current, hence the second A.OnEnd. An OnEnd has
  // to cope with being called twice, while B is never started.
  EXPECT_THAT(trace, ElementsAre("A.OnEnd", "A.OnEnd", "C.OnStart"));
  EXPECT_THAT(SwitchLogLines(),
              ElementsAre("MakeTransition: from Alpha to Beta", "MakeTransition: from Alpha to Gamma"));
  EXPECT_THAT(changes, ElementsAre("C"));
  EXPECT_EQ(Activity(), "A0B0C1");
  EXPECT_FALSE(machine->nextBehaviour.has_value());  // the last result stored: C's OnStart, none
}

TEST_F(StateMachineTest, ARedirectFromOnStartEndsTheNewStateAndGoesOn) {
  std::vector<std::string> changes;
  test::KeepForTest(machine->OnBehaviourChanged.Subscribe(
      [&](game::StateMachine<ActorAction>& s) { changes.push_back(s.gameObject().name); }));
  machine->Tick();
  trace.clear();
  b->onStart = [] { return ChangeTo<ActorAction>(TypeOf<Gamma>(), "B sends on to C"); };
  machine->MakeTransition(TypeOf<Beta>());
  // B has already started when it sends on, so it is ended properly before C starts.
  EXPECT_THAT(trace, ElementsAre("A.OnEnd", "B.OnStart", "B.OnEnd", "C.OnStart"));
  // Listeners hear of C alone; the state passed through on the way is not announced.
  EXPECT_THAT(changes, ElementsAre("C"));
  EXPECT_EQ(Activity(), "A0B0C1");
}

TEST_F(StateMachineTest, StatesThatKeepRedirectingEachOtherStopWithAnError) {
  machine->Tick();
  // B and C send to each other from OnStart, so no state would ever settle. The machine has to
  // give up with an error instead of going on without end.
  b->onStart = [] { return ChangeTo<ActorAction>(TypeOf<Gamma>(), "to C"); };
  c->onStart = [] { return ChangeTo<ActorAction>(TypeOf<Beta>(), "to B"); };
  EXPECT_THROW(machine->MakeTransition(TypeOf<Beta>()), std::runtime_error);
}

TEST_F(StateMachineTest, SwitchingToAClassNeverAddedFailsAndKeepsTheCurrentState) {
  // A class known to this test alone, with no object added for it to the machine.
  class Missing : public Scripted {};
  machine->Tick();
  a->tick = [] { return ChangeTo<ActorAction>(TypeOf<Missing>(), "to a class not added"); };
  try {
    machine->Tick();
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "try get: Missing Null");
  }
  // A was ended before the lookup failed, and it is not started again. It stays current and active
  // all the same, so a caller that catches the error has a state that has seen its OnEnd.
  EXPECT_THAT(trace, ElementsAre("A.OnStart", "A.Tick", "A.Tick", "A.OnEnd"));
  EXPECT_EQ(machine->CurrentAction(), a);
  EXPECT_EQ(Activity(), "A1B0C0");
}

TEST_F(StateMachineTest, AddingUnderAnExistingClassReplacesItInPlaceWithoutTouchingTheCurrentState) {
  machine->Tick();
  auto* other = New<Alpha>("A2");
  machine->AddAction(other);
  // Still three entries: the class is the key, and the new object takes the old one's place at the
  // front.
  ASSERT_EQ(machine->AvailableAction().size(), 3u);
  EXPECT_EQ(machine->AvailableAction()[0].state.get(), other);
  // The running A is no longer in the list but stays current and active, while its replacement
  // waits inactive like other added states.
  EXPECT_EQ(machine->CurrentAction(), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(other->gameObject().activeSelf());
}

TEST_F(StateMachineTest, ACurrentStateDestroyedIsReplacedByTheFirstLiveState) {
  machine->Tick();
  // Moves on from A first, so that the state destroyed as current is not also the first in the
  // list.
  machine->MakeTransition(TypeOf<Beta>());
  engine::GameObject::Destroy(&b->gameObject());
  engine::GameObject::Destroy(&a->gameObject());
  // Lets both destructions go through before the machine is ticked again.
  Frames(1);
  trace.clear();
  machine->Tick();
  // A is first in the list but destroyed, so the search goes on to C, which gets a normal start.
  // The destroyed B gets no OnEnd.
  EXPECT_THAT(trace, ElementsAre("C.OnStart", "C.Tick"));
  EXPECT_EQ(machine->CurrentAction(), c);
}

TEST_F(StateMachineTest, ContainersDoNotRunAsStates) {
  auto* root = New<game::IntentionalStateMachine>("Root");
  // The machines have the steps of a state in their interface but refuse these calls with an
  // error, so such a call cannot pass unnoticed.
  EXPECT_THROW(root->OnStart(), game::NotImplementedError);
  EXPECT_THROW(root->OnEnd(), game::NotImplementedError);
  EXPECT_THROW(machine->OnSuspend(), game::NotImplementedError);
  EXPECT_THROW(machine->OnResume(), game::NotImplementedError);
}

}  // namespace
