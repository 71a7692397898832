/*
 * Checks that Mass_Calculator sums the masses of a holder's parts, weighs their centres, and keeps
 * both up to date as masses and parts change. Parts are built by `Add` and handed to the holder,
 * which the calculator watches. The calculator starts with the first driver step, so `Start` comes
 * before the results are read. With a WorldTime in the scene, changes are held back while
 * real-time physics is off.
 */
#include "src/parts/Mass_Calculator.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/PartFields.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::StandInRockets;

// A holder with a started calculator; parts are added through `Add`.
class Mass_CalculatorTest : public ::testing::Test {
protected:
    Mass_CalculatorTest() {
        PartFields::Register();
        SceneObject* rocket = SceneObject::Create("Rocket");
        holder = rocket->AddComponent<PartHolder>();
        calculator = rocket->AddComponent<Mass_Calculator>();
        calculator->partHolder = holder;
    }

    // The centre of mass is given as text inputs, so 1 becomes "1.000000". Everything is set
    // before the part joins the holder, so the calculator meets a finished part.
    Part* Add(const char* mass, Vector2 position, Vector2 centerOfMass = {0.0f, 0.0f},
              Orientation orientation = {1.0f, 1.0f, 0.0f}) {
        Part* part = StandInRockets::MakePart("Part", holder->transform(), mass);
        part->SetPosition(position);
        part->centerOfMass.x.input = std::to_string(centerOfMass.x);
        part->centerOfMass.y.input = std::to_string(centerOfMass.y);
        part->orientation->orientation.SetValue(orientation);
        holder->AddParts({part});
        return part;
    }

    void Start() { driver.Step(); }

    engine::HeadlessDriver driver;
    PartHolder* holder = nullptr;
    Mass_Calculator* calculator = nullptr;
};

TEST_F(Mass_CalculatorTest, SumsMassesAndWeighsCentresThroughOrientation) {
    struct Case {
        const char* name;
        std::vector<const char*> masses;
        std::vector<Vector2> positions;
        Vector2 centerOfMass;
        Orientation orientation;
        float totalMass;
        Vector2 centre;
    };
    // A part's centre is scaled, turned and then added to its position: (1, 0) mirrored is (-1,
    // 0), plus (2, 3) gives (1, 3). Two weights give (1 * 0 + 3 * 4) / 4 = 3.
    const Case cases[] = {
        {"turned and mirrored centre",
         {"1"},
         {{2.0f, 3.0f}},
         {1.0f, 0.0f},
         {-1.0f, 1.0f, 0.0f},
         1.0f,
         {1.0f, 3.0f}},
        {"two weights",
         {"1", "3"},
         {{0.0f, 0.0f}, {4.0f, 0.0f}},
         {0.0f, 0.0f},
         {1.0f, 1.0f, 0.0f},
         4.0f,
         {3.0f, 0.0f}},
        {"turned a quarter", {"2"}, {{0.0f, 0.0f}}, {1.0f, 0.0f}, {1.0f, 1.0f, 90.0f}, 2.0f, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parts of the previous case would otherwise add to the mass, since the holder is shared.
        holder->ClearParts();
        for (std::size_t i = 0; i < c.masses.size(); ++i)
            Add(c.masses[i], c.positions[i], c.centerOfMass, c.orientation);
        Start();
        EXPECT_FLOAT_EQ(calculator->GetMass(), c.totalMass);
        // A tolerance is needed because the cosine of 90 degrees is not exactly zero in floating
        // point.
        EXPECT_NEAR(calculator->GetCenterOfMass().x, c.centre.x, 1e-5f);
        EXPECT_NEAR(calculator->GetCenterOfMass().y, c.centre.y, 1e-5f);
    }
}

TEST_F(Mass_CalculatorTest, MasslessHolderHasItsCentreAtTheOrigin) {
    Start();
    EXPECT_EQ(calculator->GetMass(), 0.0f);
    EXPECT_EQ(calculator->GetCenterOfMass().x, 0.0f);
    EXPECT_EQ(calculator->GetCenterOfMass().y, 0.0f);

    // A part without mass makes both the weighted sum and the total zero, and dividing them would
    // give NaN. The centre has to be the origin instead, not the part's position.
    Add("0", {5.0f, 5.0f});
    const Vector2 centre = calculator->GetCenterOfMass();
    EXPECT_FALSE(std::isnan(centre.x) || std::isnan(centre.y));
    EXPECT_EQ(centre.x, 0.0f);
}

TEST_F(Mass_CalculatorTest, FollowsChangesOfMassAndOfTheParts) {
    Part* first = Add("1", {0.0f, 0.0f});
    Start();
    EXPECT_FLOAT_EQ(calculator->GetMass(), 1.0f);

    first->mass.SetValue(2.5f);
    EXPECT_FLOAT_EQ(calculator->GetMass(), 2.5f) << "without world time every change counts at once";

    Part* second = Add("2", {3.0f, 0.0f});
    EXPECT_FLOAT_EQ(calculator->GetMass(), 4.5f);
    holder->RemoveParts({first});
    EXPECT_FLOAT_EQ(calculator->GetMass(), 2.0f);
    // Only the second part is left, so its own position is the centre: 2 * 3 / 2 = 3.
    EXPECT_FLOAT_EQ(calculator->GetCenterOfMass().x, 3.0f);

    first->mass.SetValue(7.0f);
    EXPECT_FLOAT_EQ(calculator->GetMass(), 2.0f) << "a removed part is no longer followed";
    (void)second;
}

TEST_F(Mass_CalculatorTest, ChangesOnRailsWaitForRealTimePhysics) {
    auto* time = SceneObject::Create("World Time")->AddComponent<WorldTime>();
    // Without a current world time changes count at once, so the test would not reach the case it
    // is about.
    ASSERT_EQ(WorldTime::main.Get(), time);
    Part* part = Add("1", {0.0f, 0.0f});
    Start();
    EXPECT_FLOAT_EQ(calculator->GetMass(), 1.0f);

    time->realtimePhysics.SetValue(false);
    part->mass.SetValue(5.0f);
    EXPECT_FLOAT_EQ(calculator->GetMass(), 1.0f) << "on rails the old value holds";

    time->realtimePhysics.SetValue(true);
    // Switching physics back on is enough to bring in the waiting mass; the part is not changed
    // again.
    EXPECT_FLOAT_EQ(calculator->GetMass(), 5.0f);
}

}  // namespace
}  // namespace Tavo
