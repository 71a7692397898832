/*
 * Drives a holder of parts through adds, sets, removals and clears, and compares the events
 * raised, the ordered list and the set kept beside it. The fixture's handlers turn each event into
 * a line of text in one shared log, so the order across different events can be checked as well as
 * their content. The later tests cover what the holder hands out between changes: the array, the
 * module queries and the tracking callbacks.
 */
#include "src/parts/PartHolder.h"

#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using testing::StandInRockets;
using Parts = PartHolder::Parts;

// An empty component type that only these tests add, so every count of it follows from the
// fixture.
class CountedModule : public engine::Component {};

// A holder of parts A, B, C (one CountedModule each, two on C) whose events are written into `events`.
class PartHolderTest : public ::testing::Test {
protected:
    PartHolderTest() {
        PartFields::Register();
        holder = SceneObject::Create("Grid")->AddComponent<PartHolder>();
        // The names double as the text in the log, and the order fixes the indices used below: 0
        // is A, 1 is B, 2 is C.
        for (const char* name : {"A", "B", "C"}) {
            Part* part = StandInRockets::MakePart(name);
            part->sceneObject()->AddComponent<CountedModule>();
            parts.push_back(part);
        }
        // The second module of C sits on a child object, so a query that looked only at the part's
        // own object would miss it.
        SceneObject::Create("Extra", parts[2]->transform())->AddComponent<CountedModule>();
        // The three handlers share an owner, and the numbers 1 to 3 give each a key of its own.
        holder->onPartsAdded += engine::Handler<const Parts&>::Keyed(
            engine::HandlerKey(this, 1), [this](const Parts& p) { Log("added", p); });
        holder->onPartsRemoved += engine::Handler<const Parts&>::Keyed(
            engine::HandlerKey(this, 2), [this](const Parts& p) { Log("removed", p); });
        holder->onPartsChanged += engine::Handler<>::Keyed(engine::HandlerKey(this, 3), [this] {
            // A change is complete before any event: the set matches the list.
            EXPECT_EQ(holder->partsSet.size(),
                      std::unordered_set<Part*>(holder->parts.begin(), holder->parts.end()).size());
            events.push_back("changed");
        });
    }

    // Joins the names without separators, so parts A and B give "added [AB]" and an empty list
    // gives "removed []".
    void Log(const std::string& what, const Parts& p) {
        std::string text = what + " [";
        for (Part* part : p) text += part->sceneObject()->name();
        events.push_back(text + "]");
    }

    engine::HeadlessDriver driver;
    PartHolder* holder = nullptr;
    // Parts made for the tests. The holder starts empty and holds only what a test gives it.
    Parts parts;
    std::vector<std::string> events;
};

TEST_F(PartHolderTest, EveryChangeRaisesItsEventsInOrder) {
    struct Case {
        const char* name;
        std::vector<int> before;  // indices into the parts
        std::function<void(PartHolder&, const Parts&)> change;
        std::vector<std::string> events;
        std::vector<int> after;  // indices into the parts
    };
    // Whatever the number of parts, a change raises one "changed", after the events that carry
    // parts. In the second row C goes in at index 1 of [A, B], giving [A, C, B], hence the indices
    // 0, 2, 1.
    const std::vector<Case> cases = {
        {"add",
         {},
         [](PartHolder& h, const Parts& p) {
             h.AddParts({p[0], p[1]});
         },
         {"added [AB]", "changed"},
         {0, 1}},
        {"add at index",
         {0, 1},
         [](PartHolder& h, const Parts& p) { h.AddPartAtIndex(1, p[2]); },
         {"added [C]", "changed"},
         {0, 2, 1}},
        {"set the same parts",
         {0, 1},
         [](PartHolder& h, const Parts& p) {
             // The new list is not compared with the held one: the same parts are reported as
             // removed and then as added.
             h.SetParts({p[0], p[1]});
         },
         {"removed [AB]", "added [AB]", "changed"},
         {0, 1}},
        {"clear an empty holder",
         {},
         [](PartHolder& h, const Parts&) { h.ClearParts(); },
         {"removed []", "changed"},
         {}},
        {"clear",
         {0, 2},
         [](PartHolder& h, const Parts&) { h.ClearParts(); },
         {"removed [AC]", "changed"},
         {}},
        {"remove one held and one not",
         {0, 1},
         [](PartHolder& h, const Parts& p) {
             // The removed event carries the list as it was passed in. C is reported though it was
             // never held, so a listener can't conclude from the event that a part had been in the
             // holder.
             h.RemoveParts({p[1], p[2]});
         },
         {"removed [BC]", "changed"},
         {0}},
        {"remove at index",
         {0, 1, 2},
         [](PartHolder& h, const Parts&) { h.RemovePartAtIndex(1); },
         {"removed [B]", "changed"},
         {0, 2}},
    };
    for (const Case& c : cases) {
        Parts before;
        for (int i : c.before) before.push_back(parts[static_cast<std::size_t>(i)]);
        // One holder serves all cases. SetParts replaces what the last case left but raises events
        // of its own, so the log is cleared after it and before the change under test.
        holder->SetParts(before);
        events.clear();
        c.change(*holder, parts);
        EXPECT_EQ(events, c.events) << c.name;
        Parts after;
        for (int i : c.after) after.push_back(parts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(holder->parts, after) << c.name;
        EXPECT_EQ(holder->partsSet, std::unordered_set<Part*>(after.begin(), after.end())) << c.name;
    }
}

TEST_F(PartHolderTest, APartListedTwiceStaysInTheSetUntilItsLastEntryGoes) {
    // The list keeps the repeat, [A, A, B], while the set has two members.
    holder->SetParts({parts[0], parts[0], parts[1]});
    EXPECT_EQ(holder->partsSet.size(), 2u);
    // One A is left in the list, so A must stay in the set. Dropping it here would make
    // ContainsPart disagree with the list.
    holder->RemovePartAtIndex(0);
    EXPECT_TRUE(holder->ContainsPart(parts[0]));
    holder->RemoveParts({parts[0]});
    EXPECT_FALSE(holder->ContainsPart(parts[0]));
    EXPECT_EQ(holder->parts, Parts{parts[1]});
}

TEST_F(PartHolderTest, TheArrayIsTheSameObjectUntilAChange) {
    holder->AddParts({parts[0]});
    // The handle is kept to the end of the test, so the comparisons below are about identity and
    // the old contents can still be read after the second change.
    const auto first = holder->GetArray();
    EXPECT_EQ(holder->GetArray(), first);
    holder->AddParts({parts[1]});
    const auto second = holder->GetArray();
    EXPECT_NE(second, first);
    EXPECT_EQ(*second, (Parts{parts[0], parts[1]}));
    EXPECT_EQ(*first, Parts{parts[0]}) << "a handed-out array is never changed";
}

TEST_F(PartHolderTest, ModuleQueriesSumOverThePartsUntilTheNextChange) {
    // A has one module and C has two, which makes 3. Adding B makes 4.
    holder->AddParts({parts[0], parts[2]});
    EXPECT_EQ(holder->GetModules<CountedModule>().size(), 3u);
    EXPECT_EQ(holder->GetModuleCount<CountedModule>(), 3);
    holder->AddParts({parts[1]});
    EXPECT_EQ(holder->GetModules<CountedModule>().size(), 4u) << "the new part's modules are included";
    // B was added last, so its module follows those of A and C at index 3.
    EXPECT_EQ(holder->GetModules<CountedModule>()[3], parts[1]->GetModules<CountedModule>()[0])
        << "part order";
    EXPECT_TRUE(holder->HasModule<CountedModule>());

    // A module added to a held part after its type was looked up on that part stays missing.
    parts[0]->sceneObject()->AddComponent<CountedModule>();
    // Removing C is a change, so the holder gathers its modules anew, yet A still answers with the
    // one module found at its first lookup. A and B give 2, where a fresh search of A would give
    // 3.
    holder->RemoveParts({parts[2]});
    EXPECT_EQ(holder->GetModules<CountedModule>().size(), 2u);
    EXPECT_EQ(holder->GetModuleCount<CountedModule>(), 2);
    holder->ClearParts();
    EXPECT_FALSE(holder->HasModule<CountedModule>());
}

TEST_F(PartHolderTest, TrackingReplaysThePresentThenFollowsChanges) {
    holder->AddParts({parts[0], parts[2]});
    std::vector<std::string> seen;
    const auto name = [](engine::Component* c) { return c->sceneObject()->name(); };
    // The callbacks hold the local log by reference, so the holder must only be changed while this
    // test body runs. The third callback takes no part: it comes once after a removal, not after
    // an add.
    holder->TrackParts([&](Part* p) { seen.push_back("part+ " + p->sceneObject()->name()); },
                       [&](Part* p) { seen.push_back("part- " + p->sceneObject()->name()); },
                       [&] { seen.push_back("parts removed"); });
    holder->TrackModules<CountedModule>([&](CountedModule* m) { seen.push_back("module+ " + name(m)); },
                                        [&](CountedModule* m) { seen.push_back("module- " + name(m)); },
                                        [&] { seen.push_back("modules removed"); });
    // Registration itself calls back for what is already held, in list order, and the modules of C
    // come one by one.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"part+ A", "part+ C", "module+ A", "module+ C", "module+ Extra"}));
    seen.clear();
    holder->AddParts({parts[1]});
    holder->RemoveParts({parts[2]});
    // The parts were tracked first, so for each change the part callbacks finish before the module
    // callbacks start.
    EXPECT_EQ(seen, (std::vector<std::string>{"part+ B", "module+ B", "part- C", "parts removed", "module- C",
                                              "module- Extra", "modules removed"}));
}

}  // namespace
}  // namespace Tavo
