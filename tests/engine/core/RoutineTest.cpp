/*
 * Runs coroutines through the routine scheduler and checks when each wait resumes, how a routine
 * ends and when its frame is freed. Most tests build a Loop, start small marker routines on it and
 * step it by whole frames, and each marker writes the frame and phase it ran in to the loop's
 * trace, which is then compared as a list. FrameProbe counts the frames still allocated, and
 * LogCapture collects what failing routines log. Time is static state, so a Loop resets it at both
 * ends of its life. A Loop must outlive its routines, which hold references to it.
 */
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/LogType.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Held as a local by the test routines: a frame freed at a suspension point destroys its locals, so
// `alive` counts frames that are still allocated.
struct FrameProbe {
    // One counter for the whole program. Tests compare it with absolute numbers, so a frame leaked
    // by one test would upset the counts of those that run after it in the same process.
    static inline int alive = 0;
    FrameProbe() { ++alive; }
    ~FrameProbe() { --alive; }
    // A copy would be counted down at its end without ever having been counted up, so copying is
    // ruled out.
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
};

// Lets a test take an object through the two steps of its destruction one at a time, to look at
// what its routines do in between.
class TestObject : public Object {
public:
    void BeginDestroy() { BeginDestroying(); }
    void FinishDestroy() { FinishDestroying(); }
};

// Drives the scheduler in the main loop's order and records where in the loop each mark happens, as
// "<frame> <phase>" (frame 0 is before the first frame).
struct Loop {
    std::vector<std::string> trace;
    std::function<void()> onUpdate;  // stands in for the behaviours' Update, just before the routine phase
    std::string phase = "setup";
    // With two steps a frame, a test can tell a routine that resumes later in the same frame from
    // one that has to wait for the next.
    int physicsStepsPerFrame = 2;
    RoutineScheduler routines;  // last, so routines are freed before the trace they write to

    Loop() { Time::Reset(); }
    // Stops the routines while every member is still alive, since the destructors of their locals
    // run at this point.
    ~Loop() {
        routines.StopAll();
        Time::Reset();
    }

    // Time moves first, so all phases of a frame see the same frame count. The default delta of
    // 0.25 is exact in binary, so sums such as 0.5 and 0.75 are exact too, and waits that fall due
    // right on a frame do not slip by rounding.
    void Frame(float unscaledDelta = 0.25f) {
        Time::BeginFrame(unscaledDelta);
        for (int step = 1; step <= physicsStepsPerFrame; ++step) {
            Time::BeginPhysicsStep();
            phase = "physics" + std::to_string(step);
            routines.RunPhysicsPhase();
            Time::EndPhysicsStep();
        }
        phase = "update";
        if (onUpdate) onUpdate();
        phase = "routines";
        routines.RunFramePhase();
        phase = "frameEnd";
        routines.RunFrameEndPhase();
        // Code that marks after a frame has ended shows up as "between" and cannot pass for the
        // frame end phase.
        phase = "between";
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // For example "2 physics1" in the first physics step of frame 2, or "0 setup" before any frame
    // has run.
    std::string Where() const { return std::to_string(Time::frameCount()) + " " + phase; }
    void Mark() { trace.push_back(Where()); }
    // Puts the label in front, as in "ran@0 setup", for tests in which several routines write to
    // one trace.
    void Mark(const std::string& label) { trace.push_back(label + "@" + Where()); }
};

// Subscribed for one test; keeps the stderr sink quiet meanwhile.
struct LogCapture {
    struct Entry {
        std::string message;
        LogType type;
    };
    std::vector<Entry> entries;

    LogCapture() {
        Log::SetDefaultSinkEnabled(false);
        // The handler holds `this`, and the key made from the same address is what the destructor
        // unsubscribes with, so the object has to stay where it was built. The message arrives as
        // a view and is copied to outlast the call.
        Log::Subscribe(HandlerKey(this), [this](std::string_view message, std::string_view, LogType type) {
            entries.push_back({std::string(message), type});
        });
    }
    ~LogCapture() {
        Log::Unsubscribe(HandlerKey(this));
        Log::SetDefaultSinkEnabled(true);
    }
};

template <class Wait>
Routine MarkAfter(Loop& loop, Wait wait) {
    // The probe is a local, so it counts from the moment the body starts to run. The wait is a
    // parameter by value and therefore lives in the coroutine frame too, where it is still there
    // to be moved from when the body begins.
    FrameProbe probe;
    co_await std::move(wait);
    loop.Mark();
}

Routine MarkAfterOperation(Loop& loop, AsyncOperation& operation) {
    // Takes the operation by reference, unlike MarkAfter, because the tests complete or destroy
    // the very object that is being awaited.
    FrameProbe probe;
    co_await operation;
    loop.Mark();
}

Routine MarkNow(Loop& loop, std::string label) {
    FrameProbe probe;
    loop.Mark(label);
    // With no wait in the body, this statement is what makes the function a coroutine.
    co_return;
}

Routine MarkEachFrame(Loop& loop, std::string label) {
    FrameProbe probe;
    // Never ends by itself: it takes a Stop, the end of its owner or the end of the scheduler.
    // Started before the first frame, it marks first in frame 1.
    for (;;) {
        co_await NextFrame{};
        loop.Mark(label);
    }
}

// The values index `startNames` in the wait test, so the two must keep the same order.
enum class StartAt { Update, RoutinePhase, PhysicsStep, FrameEnd };

// Started before the first frame; starts `make`'s routine from inside the given phase of frame 1, as
// a routine resumed there would.
Routine StartFrom(Loop& loop, StartAt at, std::function<Routine(Loop&)> make) {
    // Each of these waits, begun before the first frame, resumes in frame 1. Update has no branch
    // here, because the test starts those cases from the loop's `onUpdate` instead.
    if (at == StartAt::RoutinePhase) co_await NextFrame{};
    if (at == StartAt::PhysicsStep) co_await NextPhysicsStep{};
    if (at == StartAt::FrameEnd) co_await FrameEnd{};
    // The scheduler is in the middle of resuming this routine when the new one is started, and the
    // new one's first step runs inside this call.
    loop.routines.Start(make(loop));
}

TEST(RoutineStart, RunsTheFirstStepInsideTheStartCall) {
    Loop loop;
    bool firstStepRan = false;
    bool secondStepRan = false;
    // The flags come in as parameters and not as captures, because the captures of a coroutine
    // lambda live in the closure object and not in the coroutine frame.
    auto routine = [](bool& first, bool& second) -> Routine {
        first = true;
        co_await NextFrame{};
        second = true;
    };
    const RoutineHandle handle = loop.routines.Start(routine(firstStepRan, secondStepRan));
    EXPECT_TRUE(firstStepRan);
    EXPECT_FALSE(secondStepRan);
    EXPECT_TRUE(loop.routines.IsRunning(handle));
    EXPECT_EQ(loop.routines.RunningCount(), 1u);

    loop.Frame();
    EXPECT_TRUE(secondStepRan);
    EXPECT_FALSE(loop.routines.IsRunning(handle));
    EXPECT_EQ(loop.routines.RunningCount(), 0u);
    // A default handle stands for no routine and may be asked about like any other.
    EXPECT_FALSE(loop.routines.IsRunning(RoutineHandle{}));
}

TEST(RoutineStart, ARoutineWithoutWaitsEndsInsideTheStartCall) {
    Loop loop;
    const RoutineHandle handle = loop.routines.Start(MarkNow(loop, "ran"));
    EXPECT_EQ(loop.trace, std::vector<std::string>{"ran@0 setup"});
    // The routine is over before the caller gets its handle, so a handle returned by Start need
    // not be a running one.
    EXPECT_FALSE(loop.routines.IsRunning(handle));
    EXPECT_EQ(FrameProbe::alive, 0);
}

// Frames are 0.25 s apart with two physics steps each, so frame n runs at time 0.25 n.
TEST(RoutineWaits, EachWaitResumesInItsPhase) {
    // Completed before any case runs, to show that awaiting a finished operation does not suspend
    // at all: the mark falls in "1 update", the phase of the start.
    AsyncOperation done;
    done.Complete();
    struct Case {
        const char* wait;
        StartAt at;
        std::function<Routine(Loop&)> make;
        const char* resumesAt;
    };
    // Resumes in the routine phase of a later frame, never of the same one: awaited anywhere in
    // frame 1, it gives "2 routines", even from a physics step that comes before frame 1's routine
    // phase.
    const auto nextFrame = [](Loop& loop) { return MarkAfter(loop, NextFrame{}); };
    // Resumes in the next physics step to run. From the first step of frame 1 that is the second
    // step of the same frame, and from any later phase it is the first step of frame 2.
    const auto physicsStep = [](Loop& loop) { return MarkAfter(loop, NextPhysicsStep{}); };
    // Resumes at the end of the current frame, unless that phase is already running: then it is
    // the end of the next frame.
    const auto frameEnd = [](Loop& loop) { return MarkAfter(loop, FrameEnd{}); };
    // Resumes in the next routine phase to begin, which may be in the same frame. Awaited inside
    // that phase it waits for frame 2, so a loop over zero seconds cannot hold up a frame for
    // ever.
    const auto noSeconds = [](Loop& loop) { return MarkAfter(loop, Seconds{0}); };
    // A condition that already holds still costs a frame: awaited in frame 1's update, it resumes
    // in frame 2 and not in the routine phase that follows at once.
    const auto alreadyTrue = [](Loop& loop) { return MarkAfter(loop, Until{[] { return true; }}); };
    // The timed cases count from the time of the await: half a second awaited in frame 1, at 0.25,
    // is due at 0.75, which is frame 3. A negative time behaves like zero.
    const Case cases[] = {
        {"NextFrame", StartAt::Update, nextFrame, "2 routines"},
        {"Seconds 0.5", StartAt::Update, [](Loop& l) { return MarkAfter(l, Seconds{0.5f}); }, "3 routines"},
        {"Seconds 0", StartAt::Update, noSeconds, "1 routines"},
        {"Seconds -1", StartAt::Update, [](Loop& l) { return MarkAfter(l, Seconds{-1}); }, "1 routines"},
        {"RealSeconds 0.5", StartAt::Update, [](Loop& l) { return MarkAfter(l, RealSeconds{0.5f}); },
         "3 routines"},
        {"NextPhysicsStep", StartAt::Update, physicsStep, "2 physics1"},
        {"FrameEnd", StartAt::Update, frameEnd, "1 frameEnd"},
        {"Until already true", StartAt::Update, alreadyTrue, "2 routines"},
        {"Until time >= 0.75", StartAt::Update,
         [](Loop& l) { return MarkAfter(l, Until{[] { return Time::time() >= 0.75f; }}); }, "3 routines"},
        {"AsyncOperation already done", StartAt::Update,
         [&done](Loop& l) { return MarkAfterOperation(l, done); }, "1 update"},

        {"NextFrame", StartAt::RoutinePhase, nextFrame, "2 routines"},
        {"Seconds 0", StartAt::RoutinePhase, noSeconds, "2 routines"},
        {"Until already true", StartAt::RoutinePhase, alreadyTrue, "2 routines"},
        {"NextPhysicsStep", StartAt::RoutinePhase, physicsStep, "2 physics1"},
        {"FrameEnd", StartAt::RoutinePhase, frameEnd, "1 frameEnd"},

        {"NextPhysicsStep", StartAt::PhysicsStep, physicsStep, "1 physics2"},
        {"NextFrame", StartAt::PhysicsStep, nextFrame, "2 routines"},
        {"Seconds 0", StartAt::PhysicsStep, noSeconds, "1 routines"},
        {"FrameEnd", StartAt::PhysicsStep, frameEnd, "1 frameEnd"},

        {"FrameEnd", StartAt::FrameEnd, frameEnd, "2 frameEnd"},
        {"NextFrame", StartAt::FrameEnd, nextFrame, "2 routines"},
        {"NextPhysicsStep", StartAt::FrameEnd, physicsStep, "2 physics1"},
    };
    const char* startNames[] = {"Update", "routine phase", "physics step", "frame end"};

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wait) + " awaited from frame 1's " + startNames[static_cast<int>(c.at)]);
        Loop loop;
        if (c.at == StartAt::Update) {
            loop.onUpdate = [&loop, &c] {
                // The hook runs in every frame, so without this check each frame would start
                // another routine.
                if (Time::frameCount() == 1) loop.routines.Start(c.make(loop));
            };
        } else {
            loop.routines.Start(StartFrom(loop, c.at, c.make));
        }
        // The latest resume expected is in frame 3, so the fourth frame would show a routine that
        // came late or marked twice.
        loop.Frames(4);
        EXPECT_EQ(loop.trace, std::vector<std::string>{c.resumesAt});
        EXPECT_EQ(loop.routines.RunningCount(), 0u);
        EXPECT_EQ(FrameProbe::alive, 0);
    }
}

TEST(RoutineWaits, SecondsStandStillAtTimeScaleZeroWhileRealSecondsPass) {
    Loop loop;
    Time::SetTimeScale(0);
    loop.Frames(2);  // unscaled time 0.5, scaled time still 0
    // Started at an unscaled time of 0.5, the real wait is due at 1.0, which is frame 4. The
    // scaled wait is due at 0.1 while scaled time stands at 0.
    const RoutineHandle scaled = loop.routines.Start(MarkAfter(loop, Seconds{0.1f}));
    const RoutineHandle real = loop.routines.Start(MarkAfter(loop, RealSeconds{0.5f}));
    loop.Frames(40);
    EXPECT_EQ(loop.trace, std::vector<std::string>{"4 routines"});
    EXPECT_FALSE(loop.routines.IsRunning(real));
    EXPECT_TRUE(loop.routines.IsRunning(scaled));

    // Still waiting, not lost: it elapses once scaled time moves again.
    Time::SetTimeScale(1);
    loop.Frame();
    // After 42 frames at scale zero, frame 43 is the first to move scaled time, from 0 to 0.25,
    // and that is past 0.1.
    EXPECT_EQ(loop.trace.back(), "43 routines");
    EXPECT_FALSE(loop.routines.IsRunning(scaled));
}

Routine ThrowsAtFirstStep(Loop& loop) {
    FrameProbe probe;
    // The wait after the throw is never reached, but it makes this function a coroutine. Without
    // it the exception would leave the plain call, before Start had a routine to guard.
    throw std::runtime_error("boom at start");
    co_await NextFrame{};
    loop.Mark("after throw");
}

template <class Wait>
Routine ThrowsAfter(Loop& loop, Wait wait) {
    FrameProbe probe;
    co_await std::move(wait);
    throw std::runtime_error("boom after wait");
    co_await NextFrame{};
    // This mark would appear in the trace if a routine were carried on after its exception.
    loop.Mark("after throw");
}

Routine ThrowsNonStandard(Loop& loop) {
    FrameProbe probe;
    co_await NextFrame{};
    // An int is no std::exception, so a handler for that type alone would let it through.
    throw 42;
    loop.Mark("after throw");
}

Routine UntilThrows(Loop& loop) {
    FrameProbe probe;
    // The exception comes out of the condition while it is being checked, not out of the routine's
    // own statements. The return type is written out because a body that only throws would be
    // deduced as void.
    co_await Until{[]() -> bool { throw std::runtime_error("boom in condition"); }};
    loop.Mark("after throw");
}

TEST(RoutineFailures, AnExceptionEndsTheRoutineIsLoggedAndGoesNoFurther) {
    struct Case {
        const char* where;
        std::function<Routine(Loop&)> make;
        const char* message;  // null: not a std::exception, only the type is checked
    };
    const Case cases[] = {
        {"first step, inside Start", ThrowsAtFirstStep, "boom at start"},
        {"after NextFrame", [](Loop& l) { return ThrowsAfter(l, NextFrame{}); }, "boom after wait"},
        {"after NextPhysicsStep", [](Loop& l) { return ThrowsAfter(l, NextPhysicsStep{}); },
         "boom after wait"},
        {"after FrameEnd", [](Loop& l) { return ThrowsAfter(l, FrameEnd{}); }, "boom after wait"},
        {"non-standard exception", ThrowsNonStandard, nullptr},
        {"Until condition", UntilThrows, "boom in condition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Declared before the loop and so destroyed after it, which means that whatever the loop's
        // end might log is caught as well.
        LogCapture log;
        Loop loop;
        RoutineHandle handle;
        EXPECT_NO_THROW(handle = loop.routines.Start(c.make(loop)));
        // All the cases have failed by the end of frame 1. The further frames would show a second
        // resume or a second log entry.
        EXPECT_NO_THROW(loop.Frames(3));
        EXPECT_FALSE(loop.routines.IsRunning(handle));
        EXPECT_TRUE(loop.trace.empty());
        EXPECT_EQ(FrameProbe::alive, 0);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].type, LogType::Exception);
        if (c.message) {
            EXPECT_EQ(log.entries[0].message, c.message);
        }
    }
}

TEST(RoutineFailures, OneRoutineFailingLeavesTheOthersRunning) {
    LogCapture log;
    Loop loop;
    // Started first and so resumed first: its exception comes up in the same pass in which the
    // other routine is still due.
    loop.routines.Start(ThrowsAfter(loop, NextFrame{}));
    const RoutineHandle other = loop.routines.Start(MarkEachFrame(loop, "other"));
    loop.Frames(2);
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"other@1 routines", "other@2 routines"}));
    EXPECT_TRUE(loop.routines.IsRunning(other));
}

// The handle comes by reference because Start returns it only after the first step has run. The
// body reads it after a wait, when the caller's variable has been filled, while a copy would have
// stayed empty.
Routine StopsItself(Loop& loop, const RoutineHandle& self) {
    FrameProbe probe;
    co_await NextFrame{};
    loop.routines.Stop(self);
    // Stop does not cut into a running step. The statements up to the next await still run, so
    // this mark is expected in the trace.
    loop.Mark("after Stop");
    co_await MarkNow(loop, "child");  // a stopped routine starts no child
    loop.Mark("never");
}

TEST(RoutineStop, StoppingFromInsideEndsAtTheNextAwait) {
    Loop loop;
    RoutineHandle self;
    self = loop.routines.Start(StopsItself(loop, self));
    loop.Frame();
    EXPECT_EQ(loop.trace, std::vector<std::string>{"after Stop@1 routines"});
    EXPECT_FALSE(loop.routines.IsRunning(self));
    EXPECT_EQ(FrameProbe::alive, 0);
    loop.Frames(2);
    EXPECT_EQ(loop.trace.size(), 1u);
}

Routine StopsAllInFirstStep(Loop& loop, const Object& owner) {
    FrameProbe probe;
    // Within the first step the caller has no handle yet, so the routine is reached through its
    // owner.
    loop.routines.StopAllOwnedBy(&owner);
    loop.Mark("after Stop");
    co_await NextFrame{};
    loop.Mark("never");
}

TEST(RoutineStop, StoppingInsideTheFirstStepEndsItBeforeStartReturns) {
    Loop loop;
    TestObject owner;
    const RoutineHandle handle = loop.routines.Start(StopsAllInFirstStep(loop, owner), &owner);
    // The stop takes effect at the first await, still inside Start, so the handle comes back
    // already ended and the frame is freed.
    EXPECT_FALSE(loop.routines.IsRunning(handle));
    EXPECT_EQ(FrameProbe::alive, 0);
    loop.Frame();
    EXPECT_EQ(loop.trace, std::vector<std::string>{"after Stop@0 setup"});
}

// A parent awaiting a child awaiting a grandchild that waits: three frames alive.
Routine Chain(bool& resumed, int depth) {
    FrameProbe probe;
    // A depth of 2 awaits depth 1, which awaits depth 0, and only the innermost waits on time. The
    // flag is set as soon as any one of the three is resumed past its await.
    if (depth > 0) {
        co_await Chain(resumed, depth - 1);
    } else {
        co_await Seconds{100};
    }
    resumed = true;
}

TEST(RoutineStop, EndingAWaitingChainFreesEveryFrameWithoutResuming) {
    struct Case {
        const char* how;
        // The scheduler is passed in an optional so that a case can destroy it with reset(). After
        // the call the test has to check whether there still is one.
        std::function<void(std::optional<RoutineScheduler>&, TestObject&, RoutineHandle)> end;
    };
    const Case cases[] = {
        {"Stop", [](auto& routines, TestObject&, RoutineHandle handle) { routines->Stop(handle); }},
        {"StopAll", [](auto& routines, TestObject&, RoutineHandle) { routines->StopAll(); }},
        {"StopAllOwnedBy",
         [](auto& routines, TestObject& owner, RoutineHandle) { routines->StopAllOwnedBy(&owner); }},
        {"owner destroyed, then a phase",
         [](auto& routines, TestObject& owner, RoutineHandle) {
             // The frames are counted only after a phase has run, so this case does not ask for
             // them to be freed at the moment the owner is gone.
             owner.FinishDestroy();
             routines->RunFramePhase();
         }},
        {"scheduler destroyed", [](auto& routines, TestObject&, RoutineHandle) { routines.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // No Loop is used here, so time has to be reset by hand for each case.
        Time::Reset();
        std::optional<RoutineScheduler> routines(std::in_place);
        TestObject owner;
        bool resumed = false;
        const RoutineHandle handle = routines->Start(Chain(resumed, 2), &owner);
        ASSERT_EQ(FrameProbe::alive, 3);
        c.end(routines, owner, handle);
        EXPECT_EQ(FrameProbe::alive, 0);
        if (routines) {
            EXPECT_FALSE(routines->IsRunning(handle));
            EXPECT_EQ(routines->RunningCount(), 0u);
            // Runs one more frame over whatever the scheduler still holds, where an entry left
            // over from the ended chain would come up.
            Time::BeginFrame(0.25f);
            routines->RunFramePhase();
        }
        EXPECT_FALSE(resumed);
    }
}

TEST(RoutineStop, StopAllOwnedByLeavesOtherOwnersAlone) {
    Loop loop;
    TestObject a;
    TestObject b;
    const RoutineHandle ofA = loop.routines.Start(MarkEachFrame(loop, "a"), &a);
    const RoutineHandle ofB = loop.routines.Start(MarkEachFrame(loop, "b"), &b);
    // Started without an owner, so no stop by owner can reach it.
    const RoutineHandle unowned = loop.routines.Start(MarkEachFrame(loop, "unowned"));
    loop.routines.StopAllOwnedBy(&a);
    EXPECT_FALSE(loop.routines.IsRunning(ofA));
    EXPECT_TRUE(loop.routines.IsRunning(ofB));
    EXPECT_TRUE(loop.routines.IsRunning(unowned));
    loop.Frame();
    // Within a phase, routines resume in the order in which they were started.
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"b@1 routines", "unowned@1 routines"}));
}

Routine StartsAndStopsOthers(Loop& loop, const RoutineHandle& victim, int starts) {
    co_await NextFrame{};
    loop.Mark("starter");
    // Like the handle in StopsItself, `victim` is a reference, since the victim is started only
    // after this routine has been.
    loop.routines.Stop(victim);
    // Enough starts to move the scheduler's storage while this routine is being resumed.
    for (int i = 0; i < starts; ++i) loop.routines.Start(MarkAfter(loop, NextFrame{}));
}

TEST(RoutineStop, ARoutineMayStartAndStopOthersWhileBeingResumed) {
    Loop loop;
    RoutineHandle victim;
    constexpr int kStarts = 64;
    loop.routines.Start(StartsAndStopsOthers(loop, victim, kStarts));
    victim = loop.routines.Start(MarkEachFrame(loop, "victim"));  // due later in the same pass
    // In this pass the starter runs first and stops the victim before its turn, so the victim
    // never marks. The 64 new routines take their first step here and begin to wait, which puts
    // their marks in frame 2.
    loop.Frame();
    EXPECT_EQ(loop.trace, std::vector<std::string>{"starter@1 routines"});
    // Both the starter, which has ended, and the stopped victim are out of the count.
    EXPECT_EQ(loop.routines.RunningCount(), static_cast<std::size_t>(kStarts));

    loop.Frame();
    EXPECT_EQ(loop.trace.size(), 1u + kStarts);
    EXPECT_EQ(loop.trace.back(), "2 routines");
    EXPECT_EQ(loop.routines.RunningCount(), 0u);
    EXPECT_EQ(FrameProbe::alive, 0);
}

TEST(RoutineOwner, DroppedWithoutResumingOnceDestructionHasFinished) {
    Loop loop;
    TestObject owner;
    const RoutineHandle owned = loop.routines.Start(MarkEachFrame(loop, "owned"), &owner);
    loop.routines.Start(MarkEachFrame(loop, "unowned"));

    // Still present while it runs its own destroy callbacks.
    owner.BeginDestroy();
    loop.Frame();
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"owned@1 routines", "unowned@1 routines"}));

    owner.FinishDestroy();
    // The handle and the count leave the dropped routine out at once, before any further phase has
    // run.
    EXPECT_FALSE(loop.routines.IsRunning(owned));
    EXPECT_EQ(loop.routines.RunningCount(), 1u);
    loop.Frame();
    EXPECT_EQ(loop.trace.back(), "unowned@2 routines");
    EXPECT_EQ(loop.trace.size(), 3u);
    // The remaining frame is that of the unowned routine. The owned one has been freed without
    // another mark: the trace holds two entries from frame 1 and one from frame 2.
    EXPECT_EQ(FrameProbe::alive, 1);
}

TEST(RoutineOwner, AnOwnerAlreadyGoneMeansTheRoutineNeverRuns) {
    Loop loop;
    TestObject owner;
    owner.FinishDestroy();
    const RoutineHandle handle = loop.routines.Start(MarkNow(loop, "ran"), &owner);
    // Not even the first step runs, which also shows that calling a routine function only creates
    // the coroutine and does not start its body.
    EXPECT_FALSE(loop.routines.IsRunning(handle));
    EXPECT_TRUE(loop.trace.empty());
}

Routine WaitsThenEnds(Loop& loop) {
    FrameProbe probe;
    loop.Mark("child start");
    co_await NextFrame{};
    loop.Mark("child middle");
    co_await FrameEnd{};
    loop.Mark("child end");
}

Routine EndsAtOnce(Loop& loop) {
    FrameProbe probe;
    loop.Mark("child start");
    co_return;
}

Routine ThrowsAfterAWait(Loop& loop) {
    FrameProbe probe;
    loop.Mark("child start");
    // The physics phase makes the child end outside the routine phase, so the trace shows that the
    // parent goes on right there and is not put off to the next routine phase.
    co_await NextPhysicsStep{};
    throw std::runtime_error("child failed");
}

Routine Parent(Loop& loop, std::function<Routine(Loop&)> makeChild) {
    FrameProbe probe;
    loop.Mark("parent before");
    // The child is kept in a local and awaited by name, while Chain awaits a temporary. Both forms
    // are covered.
    Routine child = makeChild(loop);
    co_await child;
    loop.Mark("parent after");
    // A wait of the parent's own after the child has ended, to show that the parent is scheduled
    // normally again.
    co_await NextFrame{};
    loop.Mark("parent end");
}

TEST(RoutineChild, RunsInsideTheAwaitAndTheParentResumesWhenItEnds) {
    struct Case {
        const char* child;
        std::function<Routine(Loop&)> make;
        std::vector<std::string> trace;
        bool logged;
    };
    // The parent goes on in the phase in which the child ends, without a frame in between. In the
    // first case the child ends at frame 1's end, the parent marks there too, and its own wait for
    // the next frame then gives "2 routines". A failing child is logged once, and its exception
    // does not reach the parent, which resumes as after a normal end.
    const Case cases[] = {
        {"waits, then ends in frame end",
         WaitsThenEnds,
         {"parent before@0 setup", "child start@0 setup", "child middle@1 routines", "child end@1 frameEnd",
          "parent after@1 frameEnd", "parent end@2 routines"},
         false},
        {"ends without waiting",
         EndsAtOnce,
         {"parent before@0 setup", "child start@0 setup", "parent after@0 setup", "parent end@1 routines"},
         false},
        {"throws after a physics step",
         ThrowsAfterAWait,
         {"parent before@0 setup", "child start@0 setup", "parent after@1 physics1", "parent end@2 routines"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        LogCapture log;
        Loop loop;
        const RoutineHandle handle = loop.routines.Start(Parent(loop, c.make));
        loop.Frames(3);
        EXPECT_EQ(loop.trace, c.trace);
        EXPECT_FALSE(loop.routines.IsRunning(handle));
        EXPECT_EQ(FrameProbe::alive, 0);
        EXPECT_EQ(log.entries.size(), c.logged ? 1u : 0u);
    }
}

TEST(RoutineOperation, ResumesInTheRoutinePhaseAfterItCompletes) {
    Loop loop;
    AsyncOperation operation;
    const RoutineHandle handle = loop.routines.Start(MarkAfterOperation(loop, operation));
    loop.onUpdate = [&operation] {
        // Completes the operation in the update of frame 3, ahead of that frame's routine phase.
        // The mark reads "3 routines" and not "3 update", so Complete itself does not resume the
        // routine.
        if (Time::frameCount() == 3) operation.Complete();
    };
    // Two frames without completion come first, to show that the routine keeps waiting and is not
    // dropped.
    loop.Frames(2);
    EXPECT_TRUE(loop.trace.empty());
    EXPECT_TRUE(loop.routines.IsRunning(handle));
    loop.Frames(2);
    EXPECT_EQ(loop.trace, std::vector<std::string>{"3 routines"});
    EXPECT_FALSE(loop.routines.IsRunning(handle));
}

TEST(RoutineOperation, EitherSideMayGoFirst) {
    Loop loop;
    {
        AsyncOperation completedAfterStop;
        const RoutineHandle handle = loop.routines.Start(MarkAfterOperation(loop, completedAfterStop));
        // The routine's frame is freed while the operation still exists, so the completion that
        // follows must not reach into it.
        loop.routines.Stop(handle);
        completedAfterStop.Complete();
    }
    {
        // Held by pointer so that the operation can be destroyed while the routine is still
        // waiting for it.
        auto freedFirst = std::make_unique<AsyncOperation>();
        const RoutineHandle handle = loop.routines.Start(MarkAfterOperation(loop, *freedFirst));
        freedFirst.reset();
        loop.Frames(2);
        EXPECT_TRUE(loop.routines.IsRunning(handle));  // never completes; ends with its owner or a Stop
    }
    // Neither routine got past its await. The second is still waiting here, and the loop's
    // destructor stops it.
    EXPECT_TRUE(loop.trace.empty());
}

}  // namespace
}  // namespace engine
