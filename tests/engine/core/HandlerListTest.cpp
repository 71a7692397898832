/*
 * Checks `HandlerList`, its `Handler` entries and the `HandlerKey` that identifies them. Most
 * tests add handlers that append a label to a shared `Calls` vector, invoke the list and compare
 * the labels, so both the order and the set of calls are visible. The main rule is that a running
 * invocation calls the handlers that were present when it began, even if they are removed or the
 * list is changed or destroyed meanwhile; changes show from the next invocation. The last tests
 * tie handlers to the life of an `Object`.
 */
#include "engine/core/HandlerList.h"
#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Only the addresses matter, and the elements of one array are sure to have different ones.
const int kTags[4] = {};
const HandlerKey kA(&kTags[0]);
const HandlerKey kB(&kTags[1]);
const HandlerKey kC(&kTags[2]);
const HandlerKey kD(&kTags[3]);
// Same address as `kA`, told apart only by the id.
const HandlerKey kA7(&kTags[0], 7);

// The label is copied into the handler, but `calls` is held by reference and must outlive the
// invocations.
void AddRecorder(HandlerList<>& list, Calls& calls, const HandlerKey& key, std::string label) {
    list += Handler<>::Keyed(key, [&calls, label] { calls.push_back(label); });
}

// Clears first, so the result covers this one call; nested invocations append to the same vector.
Calls InvokeAndRecord(const HandlerList<>& list, Calls& calls) {
    calls.clear();
    list.Invoke();
    return calls;
}

struct Target {
    void Hit() { ++hits; }
    void Miss() { ++misses; }
    // Virtual, because a pointer to a virtual member is represented differently from one to an
    // ordinary member, and keys must compare both kinds.
    virtual void Turn() {}
    virtual ~Target() = default;
    int hits = 0;
    int misses = 0;
};

struct Padding {
    virtual ~Padding() = default;  // polymorphic, so it and not Target is laid out first
    int bytes[4] = {};
};
// Target's subobject does not start at the address of the whole object.
struct Shifted : Padding, Target {};

// Exposes the destroy stages that the engine's destroy path drives.
class Probe : public Object {
public:
    using Object::BeginDestroying;
    using Object::FinishDestroying;
    void Hit() { ++hits; }
    int hits = 0;
};

TEST(HandlerList, CallsInAddOrder) {
    HandlerList<> list;
    Calls calls;
    // Not in key order, so a list sorted by key would fail.
    AddRecorder(list, calls, kB, "b");
    AddRecorder(list, calls, kA, "a");
    AddRecorder(list, calls, kC, "c");
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"b", "a", "c"}));
}

TEST(HandlerList, RemoveTakesTheMostRecentEqualHandler) {
    struct Case {
        const char* name;
        std::vector<std::pair<HandlerKey, std::string>> added;
        HandlerKey removed;
        bool found;
        Calls remaining;
    };
    // Keys may repeat, and one removal takes one handler, the latest. From a1, b, a2 under the
    // keys A, B, A, removing A takes a2 and leaves a1 and b in their old order.
    const Case cases[] = {
        {"later of two equal", {{kA, "a1"}, {kB, "b"}, {kA, "a2"}}, kA, true, {"a1", "b"}},
        {"last of three equal", {{kA, "a1"}, {kA, "a2"}, {kA, "a3"}}, kA, true, {"a1", "a2"}},
        {"only handler", {{kA, "a1"}}, kA, true, {}},
        {"absent key", {{kA, "a1"}, {kB, "b"}}, kC, false, {"a1", "b"}},
        {"empty list", {}, kA, false, {}},
        {"tag id tells keys apart", {{kA, "a"}, {kA7, "a7"}}, kA, true, {"a7"}},
        {"tag id tells keys apart, other way", {{kA7, "a7"}, {kA, "a"}}, kA7, true, {"a"}},
    };
    for (const Case& c : cases) {
        HandlerList<> list;
        Calls calls;
        for (const auto& [key, label] : c.added) AddRecorder(list, calls, key, label);
        EXPECT_EQ(list.Remove(c.removed), c.found) << c.name;
        EXPECT_EQ(InvokeAndRecord(list, calls), c.remaining) << c.name;
        EXPECT_EQ(list.Count(), c.remaining.size()) << c.name;
        EXPECT_EQ(list.Empty(), c.remaining.empty()) << c.name;
    }
}

TEST(HandlerKey, MemberKeysCompareObjectAndMember) {
    Target a, b;
    Shifted shifted;
    const Target& constA = a;
    struct Case {
        const char* name;
        HandlerKey left, right;
        bool equal;
    };
    // In the row with the derived pointer the two addresses differ, since `Padding` comes first in
    // `Shifted`. The keys are equal only if the pointer is converted to the member's class,
    // `Target`, before it is stored. A tag key never equals a member key, even on one address.
    const Case cases[] = {
        {"same member, same object", HandlerKey(&a, &Target::Hit), HandlerKey(&a, &Target::Hit), true},
        {"const view of the object", HandlerKey(&constA, &Target::Hit), HandlerKey(&a, &Target::Hit), true},
        {"virtual member", HandlerKey(&a, &Target::Turn), HandlerKey(&a, &Target::Turn), true},
        {"other object", HandlerKey(&a, &Target::Hit), HandlerKey(&b, &Target::Hit), false},
        {"other member", HandlerKey(&a, &Target::Hit), HandlerKey(&a, &Target::Miss), false},
        {"derived and base pointer", HandlerKey(&shifted, &Target::Hit),
         HandlerKey(static_cast<Target*>(&shifted), &Target::Hit), true},
        {"tag on the same address", HandlerKey(&a), HandlerKey(&a, &Target::Hit), false},
        {"tag with and without id", HandlerKey(&a), HandlerKey(&a, 1), false},
        {"same tag and id", HandlerKey(&a, 1), HandlerKey(&a, 1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.name;
}

TEST(HandlerList, RemovesABoundMemberOnlyFromItsObject) {
    Target a, b;
    HandlerList<> list;
    list += Handler<>::Bind(&a, &Target::Hit);
    list += Handler<>::Bind(&b, &Target::Hit);
    list += Handler<>::Bind(&a, &Target::Miss);

    EXPECT_TRUE(list.Remove(HandlerKey(&b, &Target::Hit)));
    // The first removal took the only match, so the same key now finds nothing.
    EXPECT_FALSE(list.Remove(HandlerKey(&b, &Target::Hit)));
    list.Invoke();
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(b.hits, 0);
    EXPECT_EQ(a.misses, 1);

    // A freshly made handler removes the one added earlier: they match by key, not by identity.
    list -= Handler<>::Bind(&a, &Target::Miss);
    list.Invoke();
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(a.misses, 1);
}

TEST(HandlerList, SubscribersWithOrWithoutTheArgument) {
    struct Sink {
        void Take(int value) { out->push_back("take " + std::to_string(value)); }
        void Peek(int value) const { out->push_back("peek " + std::to_string(value)); }
        void Ping() { out->push_back("ping"); }
        void PingConst() const { out->push_back("ping const"); }
        Calls* out;
    };
    Calls calls;
    Sink sink{&calls};
    const Sink& constSink = sink;
    // Handlers that ignore the argument fit into the same list as those that take it.
    HandlerList<int> list;
    list += Handler<int>::Bind(&sink, &Sink::Take);
    list += Handler<int>::Bind(&constSink, &Sink::Peek);
    list += Handler<int>::Bind(&sink, &Sink::Ping);
    list += Handler<int>::Bind(&constSink, &Sink::PingConst);
    list +=
        Handler<int>::Keyed(kA, [&calls](int value) { calls.push_back("lambda " + std::to_string(value)); });
    list += Handler<int>::Keyed(kB, [&calls] { calls.push_back("lambda"); });

    list.Invoke(5);
    EXPECT_EQ(calls, (Calls{"take 5", "peek 5", "ping", "ping const", "lambda 5", "lambda"}));
    // The key names only object and member, so it finds handlers with or without the argument.
    // `Peek` was bound through a const reference and is removed through the non-const object.
    EXPECT_TRUE(list.Remove(HandlerKey(&sink, &Sink::Ping)));
    EXPECT_TRUE(list.Remove(HandlerKey(&sink, &Sink::Peek)));
}

TEST(HandlerListChanges, MadeDuringInvokeApplyFromTheNextOne) {
    HandlerList<> list;
    Calls calls;
    AddRecorder(list, calls, kA, "a");
    // b takes itself and c out and adds d; the running invocation still calls b and c, not d.
    list += Handler<>::Keyed(kB, [&] {
        calls.push_back("b");
        // The handler removes itself while it runs and goes on using its captures, so they must
        // stay alive until it returns.
        list -= kB;
        list -= kC;
        AddRecorder(list, calls, kD, "d");
    });
    AddRecorder(list, calls, kC, "c");

    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"a", "b", "c"}));
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"a", "d"}));
}

TEST(HandlerListChanges, InvokeFromInsideAHandler) {
    HandlerList<> list;
    Calls calls;
    int depth = 0;
    AddRecorder(list, calls, kA, "a");
    list += Handler<>::Keyed(kB, [&] {
        calls.push_back("b");
        // Only the first call of b nests. The outer walk records a and b, the inner one a, b and
        // c, and then the outer one finishes with c.
        if (depth++ == 0) list.Invoke();
    });
    AddRecorder(list, calls, kC, "c");
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"a", "b", "a", "b", "c", "c"}));
}

TEST(HandlerListChanges, HandlerMayDestroyTheList) {
    Calls calls;
    auto list = std::make_unique<HandlerList<>>();
    *list += Handler<>::Keyed(kA, [&] {
        calls.push_back("a");
        // Destroys the list in the middle of its own walk. The walk must own what it still needs,
        // both this handler's captures and b, which is called afterwards.
        list.reset();
    });
    AddRecorder(*list, calls, kB, "b");
    // Taken beforehand, because `list` is null by the time the call returns.
    HandlerList<>* running = list.get();
    running->Invoke();
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST(HandlerListChanges, AssignedClearedOrMovedFromWhileItRunsFinishesTheWalk) {
    // Each change lets go of the vector being walked, also from inside a nested invocation.
    struct Case {
        const char* name;
        void (*change)(HandlerList<>& list, HandlerList<>& other);
    };
    const Case cases[] = {
        {"assigned", [](HandlerList<>& list, HandlerList<>& other) { list = other; }},
        {"move-assigned", [](HandlerList<>& list, HandlerList<>& other) { list = std::move(other); }},
        {"cleared", [](HandlerList<>& list, HandlerList<>&) { list.Clear(); }},
        {"moved from", [](HandlerList<>& list, HandlerList<>& other) { other = std::move(list); }},
        {"moved into a new list",
         [](HandlerList<>& list, HandlerList<>&) { const HandlerList<> taken(std::move(list)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerList<> list;
        HandlerList<> other;
        Calls calls;
        int depth = 0;
        AddRecorder(other, calls, kD, "d");
        AddRecorder(list, calls, kA, "a");
        list += Handler<>::Keyed(kB, [&] {
            calls.push_back("b");
            // The outer b starts a nested walk and returns; the inner b makes the change. Two
            // walks are then under way, and both still have to reach c.
            if (depth++ == 0) {
                list.Invoke();
                return;
            }
            c.change(list, other);
        });
        AddRecorder(list, calls, kC, "c");
        // The same for each row: d, which belongs to the other list, must not slip into a walk
        // that has already begun.
        EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"a", "b", "a", "b", "c", "c"}));
    }
}

TEST(HandlerListChanges, CopiesDoNotSeeEachOthersChanges) {
    HandlerList<> list;
    Calls calls;
    AddRecorder(list, calls, kA, "a");
    HandlerList<> copy = list;
    AddRecorder(list, calls, kB, "b");
    // Takes out the copy's only handler, while the original keeps its own a.
    copy -= kA;
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"a", "b"}));
    EXPECT_TRUE(copy.Empty());
}

// Counts the copies made of it; moves are free.
struct CopyCounted {
    // A pointer, so that all copies add to one counter.
    int* copies;
    Calls* calls;
    std::string label;
    CopyCounted(int* copies, Calls* calls, std::string label)
        : copies(copies), calls(calls), label(std::move(label)) {}
    CopyCounted(const CopyCounted& other) : copies(other.copies), calls(other.calls), label(other.label) {
        ++*copies;
    }
    // Must be noexcept: a growing `std::vector` otherwise copies its elements instead of moving
    // them, and the count would rise.
    CopyCounted(CopyCounted&&) noexcept = default;
    void operator()() const { calls->push_back(label); }
};

TEST(HandlerListChanges, OutsideAnInvocationChangesCopyNoHandler) {
    HandlerList<> list;
    Calls calls;
    int copies = 0;
    const int tags[12] = {};
    // Twelve handlers leave room for the storage to grow, so that copying on growth would show in
    // the count.
    for (int i = 0; i < 12; ++i)
        list += Handler<>::Keyed(HandlerKey(&tags[i]), CopyCounted(&copies, &calls, std::to_string(i)));
    // Takes from the middle, the front and the back; the rest keep their order.
    for (int i : {3, 0, 11, 7}) EXPECT_TRUE(list.Remove(HandlerKey(&tags[i])));
    // A key that was removed and added again goes to the end, not to its former place.
    list += Handler<>::Keyed(HandlerKey(&tags[0]), CopyCounted(&copies, &calls, "0 again"));
    // Checked before the list is invoked, so it covers adding and removing alone.
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"1", "2", "4", "5", "6", "8", "9", "10", "0 again"}));
}

TEST(HandlerListChanges, EmptiedListStaysEmptyAndCopiesStayApart) {
    HandlerList<> list;
    Calls calls;
    AddRecorder(list, calls, kA, "a");
    list -= kA;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(InvokeAndRecord(list, calls), Calls{});
    // Removing from an emptied list reports that nothing was found.
    EXPECT_FALSE(list.Remove(kA));

    // Changing a copy of the emptied list leaves the list as it was, and the other way round.
    HandlerList<> copy = list;
    AddRecorder(copy, calls, kB, "b");
    AddRecorder(list, calls, kC, "c");
    EXPECT_EQ(InvokeAndRecord(copy, calls), Calls{"b"});
    EXPECT_EQ(InvokeAndRecord(list, calls), Calls{"c"});
}

TEST(HandlerListChanges, AfterAWalkThatChangedTheListChangesApplyAtOnce) {
    // A handler adds d while the list runs; once the walk is over, adding e and removing a apply to the
    // very next invocation, as do changes made by a handler of another list.
    HandlerList<> list;
    Calls calls;
    AddRecorder(list, calls, kA, "a");
    bool added = false;
    list += Handler<>::Keyed(kB, [&] {
        calls.push_back("b");
        // Adds d only once, however often b is called later.
        if (added) return;
        added = true;
        AddRecorder(list, calls, kD, "d");
    });
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"a", "b"}));
    // Shares the address of `kD` but has an id, so removing `kD` further down leaves e in place.
    const HandlerKey kE(&kTags[3], 1);
    AddRecorder(list, calls, kE, "e");
    list -= kA;
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"b", "d", "e"}));

    HandlerList<> outer;
    outer += Handler<>::Keyed(kA, [&] {
        calls.push_back("outer");
        // The outer list is running here, not this one, so the removal already counts in the call
        // on the next line: b and e, without d.
        list -= kD;
        list.Invoke();
    });
    EXPECT_EQ(InvokeAndRecord(outer, calls), (Calls{"outer", "b", "e"}));
}

// Runs its action once the last handler holding it is gone.
struct RunsWhenDropped {
    std::function<void()> action;
    ~RunsWhenDropped() {
        // Calling an empty `std::function` throws, and an exception leaving a destructor ends the
        // program.
        if (action) action();
    }
};

TEST(HandlerListChanges, ARemovedHandlersCapturesMayChangeOrDestroyTheList) {
    // c, between a and b, is removed from outside or by b while the list runs; the destructor of c's
    // captures then changes or destroys the list.
    using Drop = void (*)(std::unique_ptr<HandlerList<>>& list, Calls& calls);
    const Drop addsAndRemoves = [](std::unique_ptr<HandlerList<>>& list, Calls& calls) {
        AddRecorder(*list, calls, kD, "d");
        *list -= kA;
    };
    const Drop destroys = [](std::unique_ptr<HandlerList<>>& list, Calls&) { list.reset(); };
    struct Case {
        const char* name;
        bool removedByAHandler;
        Drop whenDropped;
        Calls next;  // the next invocation's calls, if the list is still there
    };
    // The list starts as a, c, b, e. Dropping c runs its action, which adds d and removes a, so
    // the next invocation gives b, e, d. An empty `next` marks the rows in which the list is
    // destroyed.
    const Case cases[] = {
        {"adds and removes", false, addsAndRemoves, {"b", "e", "d"}},
        {"destroys the list", false, destroys, {}},
        {"adds and removes after an invocation", true, addsAndRemoves, {"b", "e", "d"}},
        {"destroys the list after an invocation", true, destroys, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = std::make_unique<HandlerList<>>();
        Calls calls;
        bool dropped = false;
        AddRecorder(*list, calls, kA, "a");
        // Shared, so that the action can be set here while the handler below holds the same
        // object.
        auto hook = std::make_shared<RunsWhenDropped>();
        hook->action = [&] {
            dropped = true;
            c.whenDropped(list, calls);
        };
        *list += Handler<>::Keyed(kC, [&calls, hook] { calls.push_back("c"); });
        *list += Handler<>::Keyed(kB, [&] {
            calls.push_back("b");
            // Removes c once; b is called again in the next invocation, when c is already gone.
            if (c.removedByAHandler && !dropped) *list -= kC;
        });
        const HandlerKey kE(&kTags[3], 1);
        AddRecorder(*list, calls, kE, "e");
        // Gives up the test's own hold. From here only the handler for c keeps the hook alive, so
        // the action runs as soon as the list lets go of that handler.
        hook.reset();

        if (c.removedByAHandler)
            EXPECT_EQ(InvokeAndRecord(*list, calls), (Calls{"a", "c", "b", "e"}));
        else
            EXPECT_TRUE(list->Remove(kC));
        // The captures must be gone by the time the removal or the invocation returns, not at some
        // later change.
        EXPECT_TRUE(dropped);
        if (c.next.empty())
            EXPECT_EQ(list, nullptr);
        else
            EXPECT_EQ(InvokeAndRecord(*list, calls), c.next);
    }
}

TEST(HandlerListChanges, ACopyTakenWhileTheListRunsKeepsItsHandlers) {
    // b copies the list while it runs; changes to either afterwards leave the other as it was.
    HandlerList<> list;
    HandlerList<> copy;
    Calls calls;
    AddRecorder(list, calls, kA, "a");
    list += Handler<>::Keyed(kB, [&] {
        calls.push_back("b");
        // Copies only on the first call, while `copy` is still empty, so later invocations do not
        // overwrite it.
        if (copy.Empty()) copy = list;
    });
    AddRecorder(list, calls, kC, "c");
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"a", "b", "c"}));

    AddRecorder(list, calls, kD, "d");
    list -= kA;
    copy -= kC;
    // Each list shows only its own changes: this one gained d and lost a, the copy lost c.
    EXPECT_EQ(InvokeAndRecord(list, calls), (Calls{"b", "c", "d"}));
    EXPECT_EQ(InvokeAndRecord(copy, calls), (Calls{"a", "b"}));
}

TEST(HandlerList, ExceptionStopsTheInvocationAndReachesTheCaller) {
    HandlerList<> list;
    Calls calls;
    AddRecorder(list, calls, kA, "a");
    list += Handler<>::Keyed(kB, [&calls] {
        calls.push_back("b");
        throw std::runtime_error("b failed");
    });
    AddRecorder(list, calls, kC, "c");

    EXPECT_THROW(list.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"a", "b"}));
    // The exception cuts the walk short but takes no handler out of the list.
    EXPECT_EQ(list.Count(), 3u);
}

TEST(HandlerLife, SkippedOnceTheObjectIsGoneButStillRemovable) {
    struct Case {
        const char* name;
        // Each row pairs a way to make the handler with a way to build an equal key for removing
        // it.
        Handler<> (*make)(Probe&);
        HandlerKey (*key)(Probe&);
    };
    // The owned row uses the address of `hits` as its key, so whether it is called depends on the
    // owner passed in and not on the key.
    const Case cases[] = {
        {"bound member", [](Probe& p) { return Handler<>::Bind(&p, &Probe::Hit); },
         [](Probe& p) { return HandlerKey(&p, &Probe::Hit); }},
        {"owned by the object",
         [](Probe& p) { return Handler<>::Owned(p, HandlerKey(&p.hits), [&p] { p.Hit(); }); },
         [](Probe& p) { return HandlerKey(&p.hits); }},
    };
    for (const Case& c : cases) {
        // Stays on the stack while its destroy stages are run by hand, so its hit count can still
        // be read after the last one.
        Probe probe;
        HandlerList<> list;
        list += c.make(probe);
        list.Invoke();
        probe.BeginDestroying();
        list.Invoke();  // still present while it runs its own destroy callbacks
        EXPECT_EQ(probe.hits, 2) << c.name;
        probe.FinishDestroying();
        list.Invoke();
        EXPECT_EQ(probe.hits, 2) << c.name;
        // An expired handler is skipped, not dropped: it stays in the list and is counted until
        // someone removes it.
        EXPECT_EQ(list.Count(), 1u) << c.name;
        EXPECT_TRUE(list.Remove(c.key(probe))) << c.name;
    }
}

TEST(HandlerLife, DeletedObjectIsNeverCalled) {
    auto probe = std::make_unique<Probe>();
    HandlerList<> list;
    list += Handler<>::Bind(probe.get(), &Probe::Hit);
    // Deleted directly, without the test running the destroy stages first; the handler has to
    // notice this as well.
    probe.reset();
    list.Invoke();  // would read freed memory if the handler were called
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
}  // namespace engine
