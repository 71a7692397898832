/*
 * Checks the landmarks a planet creates from its data: where they stand, what they are called, and
 * how their names react to a change of language. The fixture sets up a real planet with two
 * landmarks, and the tests read them through planet->landmarks. Names in the text table follow the
 * current translation, which is shared state, so the fixture restores the default after each test.
 */
#include "src/world_base/Landmark.h"

#include "src/world_base/Planet.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Spans 5 degrees to either side of the angle: Region("Tycho Crater", 30) runs from 25 to 35. The
// braces fill LandmarkData by position, so the order of its fields matters here.
LandmarkData Region(std::string name, float angle) {
    return {std::move(name), angle, angle - 5.0f, angle + 5.0f};
}

// A bare body of radius 1000 with two landmarks, one the text table knows.
class LandmarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlanetData data = testing::SolarSystem::MakeData(testing::BareBody("Moon", 1000.0));
        data.landmarks = {Region("Tycho Crater", 30.0f), Region("Kestrel Flats", 200.0f)};
        planet = engine::SceneObject::Create("Moon")->AddComponent<Planet>();
        planet->SetupData("Moon", std::move(data), nullptr, nullptr, log, nullptr, DifficultyLevel::Normal,
                          nullptr);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // index landmarks 0 and 1 without checking.
        ASSERT_EQ(planet->landmarks.size(), 2u);
    }
    // Runs even when a test stops early on an ASSERT, so a switched language can't leak into the
    // next test.
    void TearDown() override {
        TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    }

    // Members are destroyed in reverse order, so the driver, declared first, outlives the log.
    engine::HeadlessDriver driver;
    testing::CollectingLog log;
    Planet* planet = nullptr;
};

TEST_F(LandmarkTest, TheMarkerStandsOnTheGroundAtItsAngle) {
    for (const engine::Ref<Landmark>& landmark : planet->landmarks) {
        // The constant is a shortened π/180 and has to match the one behind the positions. The
        // full value would turn the landmark at 200 degrees by about 1e-7 radians, or 0.1 mm on
        // this radius, far more than EXPECT_DOUBLE_EQ accepts.
        const double angle = landmark->data.angle * 0.017453292;
        EXPECT_DOUBLE_EQ(landmark->position.x, std::cos(angle) * 1000.0) << landmark->data.name;
        EXPECT_DOUBLE_EQ(landmark->position.y, std::sin(angle) * 1000.0) << landmark->data.name;
        EXPECT_EQ(landmark->planet.Get(), planet);
    }
}

TEST_F(LandmarkTest, KnownNamesFollowTheLanguageOthersStayAsWritten) {
    Landmark& tycho = *planet->landmarks[0];
    Landmark& flats = *planet->landmarks[1];
    EXPECT_EQ(tycho.displayName.ToText(), "Tycho Crater");
    EXPECT_EQ(flats.displayName.ToText(), "Kestrel Flats");

    Tavo_Translation other;
    other.Tycho_Crater() = TranslationField::FromText("Cratère Tycho");
    // The landmarks already exist at this point, so their names have to pick up the new text
    // without the planet being set up again.
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(other));
    EXPECT_EQ(tycho.displayName.ToText(), "Cratère Tycho");
    EXPECT_EQ(flats.displayName.ToText(), "Kestrel Flats");

    TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    EXPECT_EQ(tycho.displayName.ToText(), "Tycho Crater");
}

TEST_F(LandmarkTest, EveryBuiltInNameHasItsTextTableKey) {
    const std::vector<std::string> names = {
        "Olympus Mons",       "Gale Crater",      "Tycho Crater",    "Utopia Planitia", "Copernicus Crater",
        "Caloris Planitia",   "Lavinia Planitia", "Sea of Serenity", "Maxwell Montes",  "Ocean of Storms",
        "Sea of Tranquility", "Valles Marineris", "Jezero Crater",   "Hellas Planitia", "Arcadia Planitia",
        "Borealis Planitia",  "Atalanta Planitia"};
    for (const std::string& name : names) {
        const std::string_view key = Landmark::TranslationKey(name);
        // An ASSERT, because looking up an empty key below would say nothing about the table.
        ASSERT_FALSE(key.empty()) << name;
        EXPECT_NE(TranslationState::GetField(key), nullptr) << name;
    }
    // An empty key means the name is shown as written. The match is case-sensitive, so the
    // lower-case spelling finds nothing.
    EXPECT_TRUE(Landmark::TranslationKey("Kestrel Flats").empty());
    EXPECT_TRUE(Landmark::TranslationKey("tycho crater").empty());
}

TEST_F(LandmarkTest, ADestroyedLandmarkNoLongerListens) {
    // The landmarks go with their planet. The fixture's planet pointer dangles from here on and
    // must not be used.
    engine::DestroyImmediate(planet->sceneObject());
    Tavo_Translation other;
    other.Tycho_Crater() = TranslationField::FromText("Tycho");
    TranslationState::SetTranslation(TranslationState::kNonDefault,
                                     std::move(other));  // reaches nothing freed
}

}  // namespace
}  // namespace Tavo
