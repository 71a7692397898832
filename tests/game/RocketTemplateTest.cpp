// The game's rocket template: what a copy holds and how it is wired, and a copy flying the game's parts.
#include "src/stats/StatsRecorder.h"
#include "src/parts/Mass_Calculator.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/RcsModule.h"
#include "src/parts/rendering/BurnMarkManager.h"
#include "src/world/Arrowkeys.h"
#include "src/world/JointGroup.h"
#include "src/world/PartJoint.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/RocketResources.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/staging/Staging.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/parts/modules/FuelNetwork.h"
#include "tests/parts/modules/ToastLines.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Checks the rocket template by cloning it and reading the clone, never the loaded original. The
// base fixture makes the parts, Copy supplies a fresh rocket, and Shape flattens a tree of scene
// objects into a list of names that two trees can be compared by. The first test only follows the
// references between the copy's components. The second gives a copy three joined parts and sends
// it clicks, reading the result from the rocket's arrowkeys and from the toast.
class RocketTemplateTest : public testing::GamePartTemplates {
protected:
    RocketTemplateTest() : GamePartTemplates(0.02f) {}
    // MsgDrawer::main is static and outlives the fixture, so it is cleared here; otherwise a later
    // test in the same process could still see a drawer from this one.
    ~RocketTemplateTest() override { MsgDrawer::main = nullptr; }

    // A missing template is recorded as a failure and gives null, since a fatal ASSERT cannot be
    // used in a function that returns a value. Callers therefore assert on the result before using
    // it.
    static Rocket* Copy() {
        const Rocket* original = engine::Resources::Load<Rocket>("Rocket");
        EXPECT_NE(original, nullptr);
        return original ? engine::CloneObject(*original, nullptr) : nullptr;
    }

    // Component type names of the object and, in order, of each child, recursively.
    static std::vector<std::string> Shape(const engine::SceneObject& object) {
        // The order is the object's name, its components, then each child's whole list. An object
        // A with component X and a child B with component Y gives {A, X, B, Y}.
        std::vector<std::string> shape{object.name()};
        // The pointer is dereferenced inside typeid to get the component's runtime type; the
        // static type would be Component for every entry.
        for (const std::unique_ptr<engine::Component>& component : object.components())
            shape.push_back(engine::TypeRegistry::SimpleName(typeid(*component)));
        const engine::Transform& transform = *object.transform();
        for (std::size_t i = 0; i < transform.childCount(); ++i) {
            const std::vector<std::string> inner = Shape(*transform.GetChild(i)->sceneObject());
            shape.insert(shape.end(), inner.begin(), inner.end());
        }
        return shape;
    }
};

TEST_F(RocketTemplateTest, ACopyIsWiredToItsOwnParts) {
    Rocket* rocket = Copy();
    ASSERT_NE(rocket, nullptr);
    engine::SceneObject* object = rocket->sceneObject();
    ASSERT_TRUE(rocket->rb2d);
    EXPECT_EQ(rocket->rb2d->sceneObject(), object);
    EXPECT_EQ(rocket->rb2d->bodyType(), engine::RigidBodyType::Dynamic);
    EXPECT_FALSE(rocket->rb2d->sleepingAllowed());
    ASSERT_TRUE(rocket->partHolder);
    EXPECT_EQ(rocket->partHolder->sceneObject()->name(), "Parts");
    EXPECT_EQ(rocket->partHolder->transform()->parent(), object->transform());
    ASSERT_TRUE(rocket->mass);
    // Compared by address, not just for being set: a reference left pointing at another object's
    // part holder would be non-null yet wrong.
    EXPECT_EQ(rocket->mass->partHolder.Get(), rocket->partHolder.Get());
    ASSERT_TRUE(rocket->arrowkeys);
    EXPECT_TRUE(rocket->arrowkeys->hasTurn.Value());
    EXPECT_TRUE(rocket->throttle);
    ASSERT_TRUE(rocket->staging);
    EXPECT_EQ(rocket->staging->rocket.Get(), rocket);
    EXPECT_TRUE(rocket->resources);
    EXPECT_TRUE(rocket->stats);
    ASSERT_TRUE(rocket->location);
    ASSERT_TRUE(rocket->physics);
    EXPECT_EQ(rocket->physics->location.Get(), rocket->location.Get());
    ASSERT_TRUE(rocket->physics->loader);
    EXPECT_EQ(rocket->physics->loader->holder.Get(), rocket->partHolder->sceneObject());
    EXPECT_EQ(rocket->physics->PhysicsObject(), rocket);
    ASSERT_TRUE(rocket->mapIcon);
    ASSERT_TRUE(rocket->mapPlayer);
    // mapPlayer has to be cast down before its rocket and Player can be compared with the copy.
    auto* map = dynamic_cast<MapRocket*>(rocket->mapPlayer.Get());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->rocket.Get(), rocket);
    EXPECT_EQ(map->Player(), rocket);
    EXPECT_EQ(map->mapIcon.Get(), rocket->mapIcon.Get());

    ASSERT_TRUE(rocket->aero);
    EXPECT_EQ(rocket->aero->rocket.Get(), rocket);
    EXPECT_TRUE(rocket->aero->heatManager);
    EXPECT_TRUE(rocket->aero->burnManager);
    // The aero child is the shipped aero template, placed under the rocket.
    const auto* aero = engine::Resources::Load<World::Drag::Aero_Rocket>("Aero");
    ASSERT_NE(aero, nullptr);
    std::vector<std::string> expected = Shape(*aero->sceneObject());
    // The front entry is the root's own name, which may differ between the template and the child.
    // Overwriting it leaves the components and descendants to decide the comparison.
    expected.front() = "Aero";
    EXPECT_EQ(Shape(*rocket->aero->sceneObject()), expected);
}

// Clicking one of two thruster blocks switches reaction control once; using both together switches it once
// more.
TEST_F(RocketTemplateTest, ClickingAThrusterBlockTogglesReactionControlOnce) {
    auto* toast = engine::SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
    Part* tank = Make("Fuel Tank_0_0", {0, 0});
    Part* left = Make("RCS Thruster_0_0", {-1, 0});
    Part* right = Make("RCS Thruster_0_0", {1, 0});
    ASSERT_TRUE(tank && left && right);
    Rocket* rocket = Copy();
    ASSERT_NE(rocket, nullptr);
    // The tank is the hub: each thruster has one joint to it, at the thruster's own position, and
    // the group lists the same three parts that the joints name.
    rocket->SetJointGroup(JointGroup({std::make_shared<PartJoint>(tank, left, left->Position()),
                                      std::make_shared<PartJoint>(tank, right, right->Position())},
                                     {tank, left, right}));
    rocket->hasControl.SetValue(true);
    rocket->isPlayer.SetValue(true);
    ASSERT_TRUE(rocket->PhysicsMode());

    // The first click goes to one thruster alone and must turn reaction control on, with a single
    // toast line.
    EXPECT_TRUE(rocket->OnClickPartHit(PartPolygonHit(left, nullptr)));
    EXPECT_TRUE(rocket->arrowkeys->rcs.Value());
    EXPECT_EQ(toast->lines, std::vector<std::string>{"RCS On"});

    // Both thrusters are used in one call. Toggling once per part would go from on to off and back
    // to on, so ending off with just one new line shows that the pair counted as one switch.
    Rocket::UseParts(true, {{left, nullptr}, {right, nullptr}});
    EXPECT_FALSE(rocket->arrowkeys->rcs.Value());
    EXPECT_EQ(toast->lines, (std::vector<std::string>{"RCS On", "RCS Off"}));
}

}  // namespace
}  // namespace Tavo
