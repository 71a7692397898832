/*
 * Drives a WorldLoader through the distance between its WorldLocation and the main view, and
 * checks when its holder object goes on or off. Make places an object relative to the view and
 * runs one driver step to start it; the tests then move the object or the view and read the state
 * at once, with no further step, so the change has to happen inside the setter. The limit in force
 * depends on the present state, so each test first settles or asserts that state. The last group
 * uses the same scene to check where SpaceCenter puts its buildings.
 */
#include "src/world/WorldLoader.h"

#include "src/world/Building.h"
#include "src/world/SpaceCenter.h"
#include "src/world/SpaceCenterBuilding.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tavo {
namespace {

class WorldLoaderTest : public testing::WorldScene {
protected:
    // The view rests on the x axis, one radius from Earth's centre, with y at exactly 0. Offsets
    // along y therefore keep their exact value when added to the view position.
    WorldLoaderTest() {
        BuildScene();
        view->SetViewLocation(Location(&Earth(), Double2(Earth().Radius(), 0.0), Double2()));
    }

    Planet& Earth() { return system()["Earth"]; }

    // Plain pointers to the parts of one built object, with the holder as a child of the object
    // that carries the other two. Copying or dropping this struct leaves the objects in the scene.
    struct Loaded {
        WorldLoader* loader;
        WorldLocation* location;
        engine::SceneObject* holder;
    };
    // The offset counts from where the view is at the time of the call. The loaded flag is just
    // the starting state: the step may change it, unless the distance lies between the two limits,
    // 800 and 1200 for the default distance.
    Loaded Make(Double2 offset, bool loaded, double loadDistance = 1000.0) {
        auto* o = engine::SceneObject::Create("Object");
        auto* location = o->AddComponent<WorldLocation>();
        location->SetValue(Location(&Earth(), view->ViewLocation().position + offset, Double2()));
        auto* holder = engine::SceneObject::Create("Holder", o->transform());
        auto* loader = o->AddComponent<WorldLoader>();
        loader->location = location;
        loader->holder = holder;
        loader->loadDistance = loadDistance;
        loader->SetInitialLoaded(loaded);
        // Starts the new components, so the location, holder, distance and initial state must all
        // be set by now.
        driver.Step();
        return {loader, location, holder};
    }
};

// With a load distance of 1000 the limits are 800 and 1200. At 900 an unloaded object stays
// unloaded, while at 1199 a loaded one stays loaded. Exactly 1200 already unloads, because the
// distance must be strictly under the limit.
TEST_F(WorldLoaderTest, LoadsUnderFourFifthsAndUnloadsFromSixFifthsOfTheDistance) {
    struct Case {
        bool loaded;
        double distance;
        bool expected;
    };
    for (const Case c : {Case{false, 799.0, true}, Case{false, 900.0, false}, Case{true, 1199.0, true},
                         Case{true, 1200.0, false}}) {
        // Placed near first, so the template state is the one the check starts from.
        const Loaded o = Make(Double2(c.loaded ? 1.0 : 5000.0, 0.0), c.loaded);
        // Stops here if the start is wrong, since the other limit would then apply and the next
        // check would mean nothing.
        ASSERT_EQ(o.loader->Loaded(), c.loaded) << c.distance;
        // Replaces the starting offset instead of adding to it, so the new distance is c.distance
        // along y.
        o.location->position.SetValue(view->ViewLocation().position + Double2(0.0, c.distance));
        EXPECT_EQ(o.loader->Loaded(), c.expected) << c.distance;
        EXPECT_EQ(o.holder->activeSelf(), c.expected) << c.distance;
    }
}

// At start the state follows where the view already is, though the view does not move after: the template
// state is only where the check starts from.
TEST_F(WorldLoaderTest, StartsInTheStateTheStillViewGives) {
    // Both distances lie outside the band from 800 to 1200, so the expected state depends on the
    // distance alone and each one is tried from both starting states.
    struct Case {
        bool initial;
        double distance;
        bool expected;
    };
    for (const Case c : {Case{false, 10.0, true}, Case{true, 5000.0, false}, Case{false, 5000.0, false},
                         Case{true, 10.0, true}}) {
        const Loaded o = Make(Double2(c.distance, 0.0), c.initial);
        EXPECT_EQ(o.loader->Loaded(), c.expected) << c.initial << " at " << c.distance;
        EXPECT_EQ(o.holder->activeSelf(), c.expected) << c.initial << " at " << c.distance;
    }
}

// Right at either limit the answer is the one the rounded distance gives, to the last bit.
TEST_F(WorldLoaderTest, TheLimitsHoldToTheLastBit) {
    for (const bool loaded : {false, true}) {
        // A loaded object is held against 1200 and an unloaded one against 800.
        const double limit = 1000.0 * (loaded ? 1.2 : 0.8);
        // A place well inside or well outside the limits, where the object is sure to be in the
        // state under test: 1 m away when loaded, 5000 m when unloaded.
        const Double2 start = view->ViewLocation().position + Double2(loaded ? 1.0 : 5000.0, 0.0);
        const Loaded o = Make(start - view->ViewLocation().position, loaded);
        std::vector<Double2> offsets;
        for (const double scale : {1.0 - 2e-9, 1.0 - 1e-12, 1.0, 1.0 + 1e-12, 1.0 + 2e-9})
            for (const double nudge : {-2e-13, -1e-13, 0.0, 1e-13, 2e-13}) {
                // On the diagonal both coordinates add to the distance: for 800 each side is about
                // 565.69. Doubles of that size are about 1.1e-13 apart, so the nudges move a side
                // by roughly one or two steps.
                const double side = limit * scale / std::sqrt(2.0) + nudge;
                offsets.push_back(Double2(side, -side));
            }
        // Places whose squared distance and the square of the limit tell apart from the rounded distance.
        if (loaded) {
            offsets.push_back(Double2(600.2736743643185, -1039.0724305192398));
            offsets.push_back(Double2(15.281514014235896, -1199.9026941087484));
        }
        for (const Double2 offset : offsets) {
            const Double2 place = view->ViewLocation().position + offset;
            o.location->position.SetValue(place);
            // Adding the view position rounds the offset, so the expected answer comes from the
            // place as stored and not from the intended offset. A distance equal to the limit
            // counts as far.
            const bool near = (place - view->ViewLocation().position).magnitude() < limit;
            EXPECT_EQ(o.loader->Loaded(), near) << loaded << " " << offset.x << " " << offset.y;
            // Going back restores the state, so that the next offset is judged by the same limit.
            // Without this, one crossing would switch the later probes to the other limit.
            o.location->position.SetValue(start);
            ASSERT_EQ(o.loader->Loaded(), loaded);
        }
    }
}

TEST_F(WorldLoaderTest, EveryChangeIsAnnouncedBeforeAndAfterWithTheNewState) {
    const Loaded o = Make(Double2(5000.0, 0.0), false);
    std::vector<std::string> events;
    o.loader->onLoadedChange_Before +=
        engine::Handler<bool, bool>::Keyed(engine::HandlerKey(), [&](bool a, bool b) {
            // Notes both arguments as digits next to the state read at that moment, which shows
            // whether the handler ran ahead of the change.
            events.push_back(std::string("before ") + (a ? "1" : "0") + (b ? "1" : "0") +
                             (o.loader->Loaded() ? " was loaded" : " was unloaded"));
        });
    o.loader->onLoadedChange_After +=
        engine::Handler<bool, bool>::Keyed(engine::HandlerKey(), [&](bool a, bool b) {
            events.push_back(std::string("after ") + (a ? "1" : "0") + (b ? "1" : "0") +
                             (o.holder->activeSelf() ? " holder on" : " holder off"));
        });
    o.location->position.SetValue(view->ViewLocation().position);
    // Both arguments carry the new state, while Loaded() still gives the old one in the first
    // event. Comparing the whole list also proves that one change raises each event once and in
    // this order.
    EXPECT_EQ(events, (std::vector<std::string>{"before 11 was unloaded", "after 11 holder on"}));
}

TEST_F(WorldLoaderTest, AnObjectOnAnotherPlanetIsUnloadedWhateverItsDistance) {
    const Loaded o = Make(Double2(1.0, 0.0), true);
    ASSERT_TRUE(o.loader->Loaded());
    // The coordinates stay 1 m from the view's, so the differing planet alone must cause the
    // unload.
    o.location->planet.SetValue(&system()["Moon"]);
    EXPECT_FALSE(o.loader->Loaded());
    EXPECT_FALSE(o.holder->activeSelf());
}

// One jump of 20000 m leaves the first object 19999 m behind and lands on the second. Each handler
// notes the origin in force when it runs, which reveals the order of unload, shift and load inside
// the single SetViewLocation call.
TEST_F(WorldLoaderTest, AcrossAnOriginShiftUnloadsHappenBeforeItAndLoadsAfterIt) {
    const Double2 oldOrigin = view->positionOffset.Value();
    const Loaded leaving = Make(Double2(1.0, 0.0), true);
    const Loaded arriving = Make(Double2(20000.0, 0.0), false);
    ASSERT_TRUE(leaving.loader->Loaded());
    ASSERT_FALSE(arriving.loader->Loaded());
    // Start values that stand out in the comparisons below if a handler did not run.
    Double2 originAtUnload{-1.0, -1.0};
    Double2 originAtLoad{-1.0, -1.0};
    leaving.loader->onLoadedChange_After += engine::Handler<bool, bool>::Keyed(
        engine::HandlerKey(), [&](bool, bool) { originAtUnload = view->positionOffset.Value(); });
    arriving.loader->onLoadedChange_After += engine::Handler<bool, bool>::Keyed(
        engine::HandlerKey(), [&](bool, bool) { originAtLoad = view->positionOffset.Value(); });

    Location moved = view->ViewLocation();
    moved.position = moved.position + Double2(20000.0, 0.0);
    view->SetViewLocation(moved);
    // Without a real shift the old and new origin would be equal and the order could not be told.
    ASSERT_NE(view->positionOffset.Value(), oldOrigin);
    EXPECT_FALSE(leaving.loader->Loaded());
    EXPECT_TRUE(arriving.loader->Loaded());
    EXPECT_EQ(originAtUnload, oldOrigin);
    EXPECT_EQ(originAtLoad, view->positionOffset.Value());
}

// An object may start before its scene has a view, or outlive the view it started under: it follows
// whichever view is main from then on, and no longer the one before it.
TEST_F(WorldLoaderTest, AnObjectFollowsTheViewMadeAfterItStarted) {
    struct Case {
        const char* name;
        bool viewAtStart;
    };
    driver.Step();  // the scene's own view started
    for (const Case c : {Case{"no view at start", false}, Case{"a view replaced", true}}) {
        // Kept because the view made below takes over as main, and the next pass needs this one
        // back.
        WorldView* first = view;
        // Placed first: a place is given through the view, only the start comes without one.
        auto* object = engine::SceneObject::Create("Object");
        auto* location = object->AddComponent<WorldLocation>();
        location->SetValue(Location(&Earth(), view->ViewLocation().position + Double2(5000.0, 0.0), Double2()));
        auto* holder = engine::SceneObject::Create("Holder", object->transform());
        auto* loader = object->AddComponent<WorldLoader>();
        loader->location = location;
        loader->holder = holder;
        loader->loadDistance = 1000.0;
        // Cleared before the step, so that the loader starts while there is no main view.
        if (!c.viewAtStart) WorldView::main = nullptr;
        driver.Step();
        const Loaded o{loader, location, holder};
        ASSERT_FALSE(o.loader->Loaded()) << c.name;

        auto* later = engine::SceneObject::Create("Later View")->AddComponent<WorldView>();
        // A new view becomes main as soon as it is added, before any step has started it.
        ASSERT_EQ(WorldView::main.Get(), later) << c.name;
        driver.Step();
        // Built from the object's own position, so the later view comes within 10 m while the
        // first one is still 5000 m away.
        const Location near(&Earth(), o.location->position.Value() + Double2(10.0, 0.0), Double2());
        later->SetViewLocation(near);
        EXPECT_TRUE(o.loader->Loaded()) << c.name << ": the later view came near";
        EXPECT_TRUE(o.holder->activeSelf()) << c.name;
        if (c.viewAtStart) {
            // The replaced view moving away no longer unloads it.
            Location away = first->ViewLocation();
            away.position = away.position + Double2(0.0, 50000.0);
            first->SetViewLocation(away);
            EXPECT_TRUE(o.loader->Loaded()) << c.name << ": the replaced view moved";
        }
        Location away = near;
        away.position = away.position + Double2(0.0, 50000.0);
        later->SetViewLocation(away);
        EXPECT_FALSE(o.loader->Loaded()) << c.name << ": the later view went away";

        // The step carries out the removal before main is put back, so nothing done on removal can
        // overwrite the restored view.
        engine::Destroy(o.loader->sceneObject());
        engine::Destroy(later->sceneObject());
        driver.Step();
        WorldView::main = first;
    }
}

// The loaded system's launch site, through the solar-system loader the game reaches as Base.
class SpaceCenterTest : public WorldLoaderTest {
protected:
    // The base constructor has already built the scene, so system() can be read here. The planets
    // are entered by code name, and the loader is then published through the static Base pointer.
    SpaceCenterTest() {
        auto* o = engine::SceneObject::Create("Solar System");
        o->SetActive(false);
        planets = o->AddComponent<SolarSystemLoader>();
        for (Planet* planet : system().order) planets->planets.Set(planet->codeName, planet);
        Base::planetLoader = planets;
    }
    // The pointer is static and outlives the fixture, so it is cleared to keep a later test from
    // reading this scene's loader.
    ~SpaceCenterTest() override { Base::planetLoader = nullptr; }

    SpaceCenterBuilding* MakeBuilding(const std::string& name, bool withLoader, bool loaded) {
        auto* o = engine::SceneObject::Create(name);
        auto* location = o->AddComponent<WorldLocation>();
        if (withLoader) {
            auto* loader = o->AddComponent<WorldLoader>();
            loader->location = location;
            // A distance of 0 makes both limits 0, and no distance is under 0, so the building
            // stays unloaded even with the view on top of it. With 1e9 the limits are 8e8 and
            // 1.2e9. Without a loader the loaded flag has no effect.
            loader->loadDistance = loaded ? 1e9 : 0.0;
            loader->SetInitialLoaded(loaded);
        }
        auto* building = o->AddComponent<SpaceCenterBuilding>();
        building->location = location;
        return building;
    }

    // Just wires the buildings up; the caller has to step the driver before reading any position.
    SpaceCenter* MakeCenter(SpaceCenterBuilding* vab, SpaceCenterBuilding* pad) {
        auto* center = engine::SceneObject::Create("Space Center")->AddComponent<SpaceCenter>();
        center->vab = Building{vab};
        center->launchPad = Building{pad};
        return center;
    }

    SolarSystemLoader* planets = nullptr;
};

TEST_F(SpaceCenterTest, TheAssemblyBuildingStandsBesideThePadInThePlanetFrame) {
    SpaceCenterBuilding* vab = MakeBuilding("VAB", false, false);
    SpaceCenterBuilding* pad = MakeBuilding("Pad", true, true);
    MakeCenter(vab, pad);
    driver.Step();
    const Double2 padPosition = planets->spaceCenter.LaunchPadLocation().position;
    EXPECT_EQ(pad->location->planet.Value().Get(), &Earth());
    EXPECT_EQ(pad->location->position.Value(), padPosition);
    // The offset is added along the planet's x and y axes as it stands, without turning it by the
    // pad's angle.
    EXPECT_EQ(vab->location->position.Value(), padPosition + Double2(-300.0, -8.0));
    EXPECT_EQ(vab->location->velocity.Value(), Double2());
    // Transforms hold positions relative to the moving origin, so the expected value goes through
    // the same conversion and can be compared exactly.
    const engine::Vector2 local = WorldView::ToLocalPosition(padPosition + Double2(-300.0, -8.0));
    EXPECT_EQ(vab->transform()->position(), engine::Vector3(local.x, local.y, 0.0f));
    const engine::Vector2 padLocal = WorldView::ToLocalPosition(padPosition);
    EXPECT_EQ(pad->transform()->position(), engine::Vector3(padLocal.x, padLocal.y, 0.0f));
}

// This pad has a load distance of 0, so its transform is expected at zero and not at the converted
// pad position.
TEST_F(SpaceCenterTest, AnUnloadedBuildingSitsAtTheSceneOrigin) {
    SpaceCenterBuilding* pad = MakeBuilding("Pad", true, false);
    MakeCenter(MakeBuilding("VAB", false, false), pad);
    driver.Step();
    ASSERT_FALSE(pad->GetComponent<WorldLoader>()->Loaded());
    EXPECT_EQ(pad->transform()->position(), engine::Vector3());
}

TEST_F(SpaceCenterTest, AnUnknownAddressLeavesBothBuildingsUnplaced) {
    planets->spaceCenter.address = "Nowhere";
    SpaceCenterBuilding* vab = MakeBuilding("VAB", true, false);
    SpaceCenterBuilding* pad = MakeBuilding("Pad", true, false);
    MakeCenter(vab, pad);
    // Several frames, so that a placement made later than the first one would show as well.
    driver.StepFrames(3);
    for (SpaceCenterBuilding* building : {vab, pad}) {
        EXPECT_FALSE(building->location->planet.Value());
        EXPECT_FALSE(building->GetComponent<WorldLoader>()->Loaded());
        EXPECT_EQ(building->transform()->position(), engine::Vector3());
    }
}

}  // namespace
}  // namespace Tavo
