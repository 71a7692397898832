/*
 * Checks the cheat menu that moves the player's rocket to a chosen planet, either onto the surface
 * or into a circular orbit. Typed text is parsed, limited and written back to its field, and the
 * stored longitude and height then feed the location that Teleport() gives the rocket. Heights are
 * metres in surface mode and kilometres in orbit mode, so the mode has to be chosen before a
 * height is entered. The static helpers for limits, orbit location and picker order are also
 * tested on their own, without going through the menu.
 */
#include "src/world/scene/TeleportMenu.h"

#include "src/app/Base.h"
#include "src/foundation/util/NumberText.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldFields.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/world/RocketRig.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/widgets/InputField.h"

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::TeleportMenu;

// Builds the menu with plain fields and buttons, wired by hand before the first step. The planet
// list comes from a loader that does no loading.
class TeleportMenuTest : public testing::WorldScene {
protected:
    void SetUp() override {
        WorldFields::Register();  // the picker clones its row templates
        BuildScene();
        auto* loaderObject = engine::SceneObject::Create("Planets");
        // The object is made inactive before the loader is added, so the component never sits on
        // an active object and is there only to hold the planets.
        loaderObject->SetActive(false);  // only lends its planet list
        loader = loaderObject->AddComponent<SolarSystemLoader>();
        for (const auto& [name, planet] : system().byName) loader->planets.Set(name, planet);
        // A global pointer to an object of this scene; TearDown() clears it again so that it does
        // not reach the next test.
        Base::planetLoader = loader;

        auto* root = engine::SceneObject::Create("Teleport Menu");
        menu = root->AddComponent<TeleportMenu>();
        menu->planetSelectButton = MakeButton(root, "Planet");
        menu->longitudeInput = MakeField(root, "Longitude");
        menu->heightInput = MakeField(root, "Height");
        menu->heightText = Label(root, "Height Label");
        menu->teleportButton = MakeButton(root, "Teleport");
        driver.Step();
    }
    void TearDown() override { Base::planetLoader = nullptr; }

    static TextAdapter* Label(engine::SceneObject* parent, const std::string& name) {
        auto* o = engine::SceneObject::Create(name, parent->transform());
        engine::RectTransform::GetOrAdd(*o);
        o->AddComponent<engine::TextLabel>();
        return o->AddComponent<TextAdapter>();
    }
    // The button's label is a child object, unlike the label itself, which carries its text
    // component directly.
    static Button* MakeButton(engine::SceneObject* parent, const std::string& name) {
        auto* o = engine::SceneObject::Create(name, parent->transform());
        engine::RectTransform::GetOrAdd(*o);
        auto* button = o->AddComponent<Button>();
        Label(o, "Text");
        return button;
    }
    static engine::InputField* MakeField(engine::SceneObject* parent, const std::string& name) {
        auto* o = engine::SceneObject::Create(name, parent->transform());
        engine::RectTransform::GetOrAdd(*o);
        return o->AddComponent<engine::InputField>();
    }

    Planet& earth() { return system()["Earth"]; }
    Planet& moon() { return system()["Moon"]; }
    std::string HeightField() const { return menu->heightInput->text(); }
    std::string LongitudeField() const { return menu->longitudeInput->text(); }

    SolarSystemLoader* loader = nullptr;
    TeleportMenu* menu = nullptr;
};

TEST_F(TeleportMenuTest, OpeningPicksThePlayersPlanetOnTheSurfaceAtZero) {
    // The player is at the Moon and not at the system's first planet, so the result shows that the
    // menu follows the player and does not fall back on its default.
    const testing::TestWorld::AddedPlayer a = AddPlayer("A", moon(), {0.0, 200000.0});
    controller->player.SetValue(a.player);
    menu->OpenFromCheats();
    EXPECT_EQ(menu->SelectedPlanet(), &moon());
    EXPECT_EQ(menu->CurrentMode(), TeleportMenu::Mode::Surface);
    EXPECT_EQ(LongitudeField(), "0");
    EXPECT_EQ(HeightField(), "0");
    EXPECT_EQ(menu->heightText->Text(), "Height (m):");
    EXPECT_TRUE(menu->teleportButton->isEnabled);

    controller->player.SetValue(nullptr);
    menu->OpenFromCheats();
    EXPECT_EQ(menu->SelectedPlanet(), &earth()) << "without a player: the system's first planet";
}

TEST_F(TeleportMenuTest, OrbitModeStartsAtTheDescendHeightInKilometresAndClampsBelowTheSphereOfInfluence) {
    menu->SelectPlanet(&moon());
    menu->SetOrbitMode();
    // The lowest orbit height is the descend radius less the planet's radius, turned from metres
    // into kilometres. A descend radius 25000 m above the planet's radius would read 25.
    const double descend = (moon().TimewarpRadius_Descend() - moon().Radius()) / 1000.0;
    EXPECT_DOUBLE_EQ(menu->Height(), descend);
    EXPECT_EQ(HeightField(), NumberText::Shortest(descend));
    EXPECT_EQ(menu->heightText->Text(), "Height (km):");

    menu->OnHeightEntered("1e12");
    // The upper limit stays 1 km inside the sphere of influence: if that ended 5000 km above the
    // planet's radius, the limit would be 4999.
    const double limit = (moon().SOI - moon().Radius()) / 1000.0 - 1.0;
    // With an infinite sphere of influence the comparison below would prove nothing, so a finite
    // limit is required first.
    ASSERT_TRUE(std::isfinite(limit));
    EXPECT_DOUBLE_EQ(menu->Height(), limit);
    EXPECT_EQ(HeightField(), NumberText::Shortest(limit));
    menu->OnHeightEntered("0");
    EXPECT_DOUBLE_EQ(menu->Height(), descend) << "not below the descend height";

    menu->SetSurfaceMode();
    // Back in surface mode the number is read as metres and has a limit of its own, which 9000
    // exceeds.
    menu->OnHeightEntered("9000");
    EXPECT_DOUBLE_EQ(menu->Height(), TeleportMenu::kMaxSurfaceHeight) << "metres on the surface";
}

// Covers the case where the two limits cross. The upper one is then raised to the lower one, which
// leaves a single allowed height and not an empty range.
TEST_F(TeleportMenuTest, ASphereOfInfluenceInsideTheDescendHeightLeavesTheLowerLimit) {
    const double soi = moon().SOI;
    // A sphere ending 1000 m above the radius gives an upper limit of 1000 / 1000 - 1 = 0 km,
    // which is below the descend height.
    moon().SOI = moon().Radius() + 1000.0;
    const auto [lower, upper] = TeleportMenu::HeightLimits(moon(), TeleportMenu::Mode::Orbit);
    EXPECT_DOUBLE_EQ(lower, (moon().TimewarpRadius_Descend() - moon().Radius()) / 1000.0);
    EXPECT_DOUBLE_EQ(upper, lower);
    menu->SelectPlanet(&moon());
    menu->SetOrbitMode();
    // With both limits equal, whatever is typed ends at that one height.
    menu->OnHeightEntered("3");
    EXPECT_DOUBLE_EQ(menu->Height(), lower);
    // Puts back the Moon's own value. The checks above are expectations that do not leave the test
    // early, so this line is reached even if one fails.
    moon().SOI = soi;
}

// One typed text with the number the menu should store and the text the field should show
// afterwards.
struct EntryCase {
    const char* typed;
    double expected;
    const char* shown;
};

TEST_F(TeleportMenuTest, ALongitudeReadsCommasAsPointsLettersAsZeroAndStaysWithinAFullTurn) {
    menu->SelectPlanet(&earth());
    // The whole text has to be a number: "12abc" gives 0 and not 12, while surrounding spaces and
    // a leading plus are accepted. Values outside 0 to 360 are clamped and not wrapped, so 400
    // becomes 360 where wrapping would give 40. "nan" parses as a number but must not be stored,
    // as it would pass through comparisons unnoticed.
    const EntryCase cases[] = {
        {"1,5", 1.5, "1.5"}, {"1.5", 1.5, "1.5"},  {"abc", 0.0, "0"},     {"", 0.0, "0"},
        {"12abc", 0.0, "0"}, {" 45 ", 45.0, "45"}, {"+7", 7.0, "7"},      {"400", 360.0, "360"},
        {"-20", 0.0, "0"},   {"nan", 0.0, "0"},    {"1e2", 100.0, "100"},
    };
    for (const EntryCase& c : cases) {
        menu->OnLongitudeEntered(c.typed);
        EXPECT_DOUBLE_EQ(menu->Longitude(), c.expected) << c.typed;
        EXPECT_EQ(LongitudeField(), c.shown) << c.typed;
    }
}

TEST_F(TeleportMenuTest, AnOrbitIsCircularPlusATenthOfAMillimetrePerSecondTurnedClockwiseByTheLongitude) {
    // The helper takes its height in kilometres, so the 100 passed below is 100000 m here.
    const double r = earth().Radius() + 100000.0;
    // The planet's mass is used without a gravitational constant, so it already includes it: with
    // mass / r = 1000000 the speed is 1000 + 0.0001 m/s.
    const double speed = std::sqrt(earth().mass / r) + 0.0001;
    // At longitude 0 the rocket is straight up on the +y axis, and the flag set to true sends it
    // towards +x, which is clockwise. The time is passed through unchanged.
    const Location up = TeleportMenu::OrbitLocation(earth(), 100.0, 0.0, true, 12.0);
    EXPECT_EQ(up.planet.Get(), &earth());
    EXPECT_EQ(up.time, 12.0);
    EXPECT_NEAR(up.position.x, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(up.position.y, r);
    EXPECT_DOUBLE_EQ(up.velocity.x, speed);
    EXPECT_NEAR(up.velocity.y, 0.0, 1e-9);

    // A clockwise quarter turn takes the position from +y to +x. Clockwise motion would point to
    // -y there, so the opposite direction has to give +y.
    const Location east = TeleportMenu::OrbitLocation(earth(), 100.0, 90.0, false, 0.0);
    // The turn uses the game's 0.017453292 per degree, a little short of a true quarter turn.
    EXPECT_NEAR(east.position.x, r, 1e-3);
    // Over 90 degrees the shortened constant misses the quarter turn by about 4.7e-8 rad, so y
    // misses zero by that times r. This is why the tolerance is wider than for x, which changes
    // only with the square of the error.
    EXPECT_NEAR(east.position.y, 0.0, 0.05);
    EXPECT_NEAR(east.velocity.x, 0.0, 1e-4);
    EXPECT_NEAR(east.velocity.y, speed, 1e-6) << "retrograde: the other way round";
}

TEST_F(TeleportMenuTest, ThePickerListsRootsFirstThenEachBodyFollowedByItsSatellitesByApoapsis) {
    // Far is declared before Near although its orbit is wider, so the expected order can only come
    // from sorting. FarMoon must follow Far directly and not be grouped by its own small apoapsis.
    testing::SolarSystem planets{{
        {"Sun", 1e7, 100.0, 20000.0, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt},
        {"Far", 1e5, 9.8, 20000.0, "Sun", 4e9, 0.0, 0.0, -1, std::nullopt},
        {"Near", 1e5, 9.8, 20000.0, "Sun", 1e9, 0.0, 0.0, -1, std::nullopt},
        {"FarMoon", 1e4, 1.0, 5000.0, "Far", 2e7, 0.0, 0.0, -1, std::nullopt},
    }};
    std::vector<std::string> names;
    for (Planet* planet : TeleportMenu::PickerOrder(planets.order)) names.push_back(planet->codeName);
    EXPECT_EQ(names, (std::vector<std::string>{"Sun", "Near", "Far", "FarMoon"}));

    auto* rows = engine::SceneObject::Create("Rows");
    auto* spacer = engine::SceneObject::Create("Spacer");
    auto* row = engine::SceneObject::Create("Row");
    row->AddComponent<Button>();
    Label(row, "Text");
    // The templates are hidden, as they serve only as models for the rows that the picker makes.
    spacer->SetActive(false);
    row->SetActive(false);
    menu->planetScrollElement = rows->transform();
    menu->spacerTemplate = spacer;
    menu->planetButtonTemplate = row;
    menu->OpenPlanetPicker();
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < rows->transform()->childCount(); ++i) {
        engine::SceneObject* child = rows->transform()->GetChild(i)->sceneObject();
        // A spacer has no text component, so it is written down as "-"; the list then shows both
        // the rows and the gaps between them.
        const std::vector<TextAdapter*> labels = child->GetComponentsInChildren<TextAdapter>();
        shown.push_back(labels.empty() ? "-" : labels.front()->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Earth", "-", "Moon"})) << "a spacer where the parent changes";

    // Index 2, because the spacer takes the place between Earth and Moon.
    Button* moonRow = rows->transform()->GetChild(2)->sceneObject()->GetComponent<Button>();
    // Invokes the row's click event directly, so the test covers what the picker attached to the
    // row without simulating a pointer.
    moonRow->onClick.Invoke(InputEndData{InputType::MouseLeft, TouchPosition{}, true});
    EXPECT_EQ(menu->SelectedPlanet(), &moon());
    menu->OpenPlanetPicker();
    // The second opening must replace the rows; if it added to them there would be six children.
    EXPECT_EQ(rows->transform()->childCount(), 3u) << "the old rows are gone";
}

TEST_F(TeleportMenuTest, ASurfaceTeleportAtZeroPutsTheRocketUprightAndStillOnTheUpSide) {
    // The rocket starts on the -y side, opposite to longitude 0, so arriving on the +y side proves
    // that it was moved.
    const Location start(&earth(), {0.0, -earth().Radius() - 100.0}, {});
    testing::RocketRig rig = testing::RocketRig::Make<Rocket>({"Rocket", true});
    Part* core = testing::StandInRockets::MakePart("Core");
    core->sceneObject()->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 4.0f});
    rig.SetChain({core});
    rig.location->SetValue(start);
    controller->player.SetValue(rig.rocket);
    driver.Step();
    // The tilt and spin are set after the step, so they are still there when the teleport starts,
    // and the final zeros can only come from the teleport itself.
    rig.body->SetRotation(70.0f);
    rig.body->SetAngularVelocity(40.0f);

    // Opening selects the player's planet, surface mode and longitude 0, so only the height has to
    // be entered.
    menu->OpenFromCheats();
    menu->OnHeightEntered("10");
    menu->Teleport();
    const Location at = rig.location->Value();
    EXPECT_EQ(at.planet.Get(), &earth());
    EXPECT_NEAR(at.position.x, 0.0, 0.05) << "on the +y side (the game's degree is a little short)";
    // The box's bottom 10 m over the ground: its centre 2 m higher.
    EXPECT_NEAR(at.position.y, earth().Radius() + earth().GetTerrainHeightAtAngle(std::acos(0.0)) + 12.0,
                0.05);
    EXPECT_EQ(at.velocity, Double2());
    EXPECT_NEAR(rig.body->rotation(), 0.0f, 1e-4f) << "upright";
    EXPECT_EQ(rig.body->angularVelocity(), 0.0f);
    EXPECT_EQ(controller->player.Value().Get(), rig.rocket) << "still the player";
}

// The rocket starts on Earth and is sent to the Moon, so the planet, the position and the velocity
// all have to change together.
TEST_F(TeleportMenuTest, AnOrbitTeleportMovesTheRocketAtCircularSpeed) {
    testing::RocketRig rig = testing::RocketRig::Make<Rocket>({"Rocket", true});
    Part* core = testing::StandInRockets::MakePart("Core");
    core->sceneObject()->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 4.0f});
    rig.SetChain({core});
    rig.location->SetValue(Location(&earth(), {0.0, earth().Radius() + 10.0}, {}));
    controller->player.SetValue(rig.rocket);
    driver.Step();

    menu->OpenFromCheats();
    menu->SelectPlanet(&moon());
    // No height is typed: entering orbit mode sets the descend height, which is why the expected
    // radius below is the descend radius itself.
    menu->SetOrbitMode();
    menu->Teleport();
    const Location at = rig.location->Value();
    const double r = moon().TimewarpRadius_Descend();
    EXPECT_EQ(at.planet.Get(), &moon());
    // Only the magnitudes are compared, so the check holds wherever on the circle the rocket
    // arrives and whichever way it goes round.
    EXPECT_NEAR(at.position.magnitude(), r, 1e-3);
    EXPECT_NEAR(at.velocity.magnitude(), std::sqrt(moon().mass / r) + 0.0001, 1e-6);
}

}  // namespace
}  // namespace Tavo
