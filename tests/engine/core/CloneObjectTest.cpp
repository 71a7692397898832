/*
 * Checks how `CloneObject` copies templates and live objects: the tree and its values, references,
 * listeners, the order of lifecycle calls and failure. Most template tests load the "Rocket"
 * resource through `RocketTemplate` and compare the clone with it; the others build small trees in
 * the driver's scene. The rule running through them is that a reference to something inside the
 * cloned tree points into the copy, while one that leaves the tree keeps its target. `AssetTest`
 * supplies the resource folder, the log capture and the driver.
 */
#include "AssetTestSupport.h"

#include "engine/core/assets/AssetError.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rocket {
namespace {

using engine::SceneObject;
using testing::ElementsAre;

class CloneObjectTest : public AssetTest {
protected:
    // The reference is to the template itself, not to a copy; the tests read it and change only
    // clones.
    Tank& RocketTemplate() {
        Tank* tank = engine::Resources::Load<Tank>("Rocket");
        EXPECT_NE(tank, nullptr);
        return *tank;
    }
};

TEST_F(CloneObjectTest, CopiesTheTreeAndRemapsReferencesInsideIt) {
    Tank& original = RocketTemplate();
    Tank* tank = engine::CloneObject(original);
    ASSERT_NE(tank, nullptr);
    SceneObject* rocket = tank->sceneObject();
    EXPECT_EQ(rocket->name(), "Rocket") << "the clone keeps the template's name";
    EXPECT_EQ(rocket->scene(), &driver.scene());
    // Without a parent argument the clone becomes a root of the current scene.
    EXPECT_EQ(rocket->transform()->parent(), nullptr);
    EXPECT_TRUE(rocket->activeInHierarchy());
    EXPECT_EQ(rocket->layer(), 3);
    EXPECT_EQ(rocket->tag(), "Vehicle");
    EXPECT_EQ(rocket->transform()->localScale(), engine::Vector3(2, 2, 1));
    SceneObject* body = rocket->Find("Body");
    SceneObject* flame = rocket->Find("Body/Nozzle/Flame");
    auto* nozzle = rocket->Find("Body/Nozzle")->GetComponent<Nozzle>();
    // The checks below dereference all three, so a missing part has to end the test here.
    ASSERT_TRUE(body && flame && nozzle);
    // Inactive and disabled states are copied part by part, even though the clone as a whole is
    // active.
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_FALSE(nozzle->enabled());
    EXPECT_EQ(body->transform()->localPosition(), engine::Vector3(0, -1, 0));

    // Plain values
    EXPECT_EQ(tank->mass, 2.5f);
    EXPECT_EQ(tank->label, "Main tank");
    EXPECT_EQ(tank->stage, Stage::Burning);
    EXPECT_EQ(tank->levels, original.levels);
    EXPECT_FLOAT_EQ(tank->curve.Evaluate(0.25f), original.curve.Evaluate(0.25f));
    EXPECT_EQ(tank->gradient.Evaluate(0.5f), original.gradient.Evaluate(0.5f));
    EXPECT_EQ(nozzle->thrust, 10.0f);
    // References inside the tree point into the copy
    EXPECT_EQ(tank->nozzle.Get(), nozzle) << "a component field pointing at a sibling's component";
    EXPECT_EQ(nozzle->tank.Get(), tank);
    EXPECT_EQ(tank->target.Get(), flame);
    EXPECT_EQ(tank->pivot.Get(), body->transform());
    // Guards the index below.
    ASSERT_EQ(tank->segments.size(), 2u);
    EXPECT_EQ(tank->segments[0].transform.Get(), flame->transform()) << "inside records in lists too";
    // Assets and template assets are shared
    EXPECT_EQ(tank->notes, original.notes);
    EXPECT_EQ(tank->fuel, original.fuel);
    EXPECT_EQ(tank->spark, original.spark);
    // A higher layer's kind copies what it chooses
    EXPECT_EQ(tank->fill.value, 0.75f);
}

TEST_F(CloneObjectTest, BindsTemplateListenersToTheClone) {
    Tank& original = RocketTemplate();
    Tank* tank = engine::CloneObject(original);
    auto* nozzle = tank->sceneObject()->Find("Body/Nozzle")->GetComponent<Nozzle>();
    auto* templateNozzle = original.nozzle.Get();
    // Listeners set up in the template are counted apart from code subscribers, which a clone does
    // not take over.
    ASSERT_EQ(tank->onUsed.templateListenerCount(), 4u);
    EXPECT_EQ(tank->onEmpty.templateListenerCount(), 1u);

    UseData data;
    tank->onUsed.Invoke(data);
    EXPECT_THAT(nozzle->calls, ElementsAre("FireWith", "Point", "Inspect 1"));
    EXPECT_FALSE(data.success) << "listeners get the event's argument by reference";
    // The clone starts with the template's thrust of 10, so 2.5 can only come from a listener run
    // by `Invoke`.
    EXPECT_EQ(nozzle->thrust, 2.5f) << "a fixed argument from the template";
    EXPECT_EQ(nozzle->pointedAt.Get(), tank->sceneObject()->Find("Body/Nozzle/Flame")->transform())
        << "a fixed reference argument is remapped too";
    // A listener still bound to the template's nozzle would have left its entries here and none in
    // the clone.
    EXPECT_TRUE(templateNozzle->calls.empty()) << "the template's own components are not called";
}

TEST_F(CloneObjectTest, CreatesAfterEveryFieldIsSetAndStartsLater) {
    Tank& original = RocketTemplate();
    engine::CloneObject(original);
    // Create runs inside the clone call, parent before child, while Start waits for the next
    // frame. Flame is inactive in the template and so appears in neither list.
    EXPECT_THAT(Trace(), ElementsAre("Rocket:Create", "Body:Create", "Nozzle:Create"))
        << "inactive copies are not created";
    driver.Step();
    EXPECT_THAT(Trace(), ElementsAre("Rocket:Create", "Body:Create", "Nozzle:Create", "Rocket:Start",
                                     "Body:Start", "Nozzle:Start"));
    for (Probe* probe : driver.scene().GetRoot(0)->GetComponentsInChildren<Probe>(true)) {
        // Flame's inactive copy has not run Create, so its flag says nothing.
        if (probe->sceneObject()->name() != "Flame") {
            EXPECT_TRUE(probe->siblingSetAtCreate);
        }
    }
}

TEST_F(CloneObjectTest, PlacesTheCloneUnderTheParent) {
    SceneObject* holder = SceneObject::Create("Holder");
    // The template's local position (1, 2, 0) is taken over as it stands and not recomputed for
    // the new parent, so the holder's placement moves the clone along.
    Tank* tank = engine::CloneObject(RocketTemplate(), holder->transform());
    EXPECT_EQ(tank->transform()->parent(), holder->transform());
    EXPECT_EQ(tank->transform()->localPosition(), engine::Vector3(1, 2, 0)) << "local values are kept";
}

TEST_F(CloneObjectTest, LiveObjectsKeepReferencesThatLeaveTheClonedTree) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->transform());
    auto* tank = root->AddComponent<Tank>();
    // One reference leaves the tree and one stays inside it, so a single clone shows both
    // outcomes.
    tank->target = outside;
    tank->pivot = child->transform();
    // Subscribed from code, unlike the listeners that a template brings along.
    tank->onEmpty += engine::Handler<>::Keyed(engine::HandlerKey(this), [] {});

    SceneObject* copy = engine::CloneObject(*root);
    auto* copied = copy->GetComponent<Tank>();
    EXPECT_EQ(copied->target.Get(), outside);
    EXPECT_EQ(copied->pivot.Get(), copy->Find("Child")->transform());
    EXPECT_EQ(copied->onEmpty.subscriberCount(), 0u) << "code subscribers are not copied";
    EXPECT_EQ(tank->onEmpty.subscriberCount(), 1u);
}

TEST_F(CloneObjectTest, CloneOfAComponentReturnsTheMatchingCopy) {
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<Nozzle>()->thrust = 1;
    auto* second = root->AddComponent<Nozzle>();
    // Two components of one type on the same object: the different thrusts tell which copy is
    // returned, so a lookup by type alone, finding the first, would fail.
    second->thrust = 2;
    Nozzle* copy = engine::CloneObject(*second);
    EXPECT_EQ(copy->thrust, 2.0f);
    EXPECT_NE(copy, second);
    // The whole object is cloned, both nozzles included, not only the component passed in.
    EXPECT_EQ(copy->sceneObject()->components().size(), 3u);
}

TEST_F(CloneObjectTest, CloneUnderTheOriginalCopiesItOnce) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject::Create("Child", root->transform());
    // The copy becomes a child of the very object being copied. Root then has Child and the copy,
    // while the copy has only its own Child: the clone must not take itself in as one more child
    // to copy.
    SceneObject* copy = engine::CloneObject(*root, root->transform());
    EXPECT_EQ(root->childCount(), 2u);
    EXPECT_EQ(copy->childCount(), 1u);
}

TEST_F(CloneObjectTest, UncloneableComponentFailsLeavingNothing) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* part = SceneObject::Create("Part", root->transform());
    // Needs a constructor argument, so the cloner cannot make an empty one to fill in. It sits on
    // a child, so the failure concerns a part below the root of the tree.
    part->AddComponent<Welded>(5);
    // Counted after the original is in place; a half-built copy left behind would make it one
    // more.
    const size_t roots = driver.scene().rootCount();
    try {
        engine::CloneObject(*root);
        // Reached only if the clone call does not throw.
        ADD_FAILURE() << "cloned";
    } catch (const engine::AssetError& e) {
        EXPECT_THAT(e.what(),
                    testing::HasSubstr("'Part' cannot be cloned: its Welded has no default constructor"));
    }
    EXPECT_EQ(driver.scene().rootCount(), roots);
}

TEST_F(CloneObjectTest, DerivedTypesCopyTheirBaseFields) {
    BigNozzle* big = engine::Resources::Load<BigNozzle>("Big Nozzle");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->thrust, 50.0f);
    BigNozzle* copy = engine::CloneObject(*big);
    // The thrust is set through the base type and the gimbal through the derived one, so the copy
    // has to cover both levels.
    EXPECT_EQ(copy->thrust, 50.0f);
    EXPECT_EQ(copy->gimbal, 3.0f);
}

}  // namespace
}  // namespace rocket
