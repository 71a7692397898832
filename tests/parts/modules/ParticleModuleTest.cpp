/*
 * Checks that a particle module gets its particle from a named template, and that spawning leaves
 * the part's children unchanged. The fixture writes two small templates to a temporary folder and
 * points the resource root there, so the expected names do not depend on the game's assets. Both
 * tests then load through the normal template and resource paths.
 */
#include "src/parts/PartFields.h"
#include "src/parts/modules/ParticleModule.h"
#include "src/world/Rocket.h"
#include "src/world_base/WorldParticles.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>

namespace Tavo {
namespace {

// Particle templates in a resource folder of the test's own; the game's comes back afterwards.
class ParticleModuleTest : public ::testing::Test {
protected:
    // The old root is remembered before the constructor body replaces it.
    ParticleModuleTest() : previousRoot(engine::Resources::root()) {
        PartFields::Register();
        const std::filesystem::path particles = data.path() / "Particles";
        std::filesystem::create_directories(particles);
        // Each file is closed at the end of its statement, so both are complete before the root is
        // switched to their folder.
        for (const char* name : {"Dust", "Smoke"})
            std::ofstream(particles / (std::string(name) + ".template.json")) << R"({"components": [
                {"type": "ParticleSystem", "fields": {}},
                {"type": "WorldParticles", "fields": {"effect": "", "drag": 0.5}}]})";
        engine::Resources::SetRoot(data.path());
    }
    // Runs before the members are destroyed, so the root no longer points into the temporary
    // folder when that goes.
    ~ParticleModuleTest() override { engine::Resources::SetRoot(previousRoot); }

    engine::testing::ScopedDataFolder data;
    std::filesystem::path previousRoot;
    engine::HeadlessDriver driver;
};

TEST_F(ParticleModuleTest, TemplatesNameAParticleTemplateAndSpawningDoesNothingInThisBuild) {
    engine::SceneObject* original = engine::TemplateLoader::LoadText(R"({"components": [
        {"type": "ParticleModule", "fields": {"particle": {"template": "Smoke"}, "velocityRange": 2.5,
                                              "particleCount": 12, "atStart": true}}]})",
                                                                     "Booster.template.json", "Booster");
    ASSERT_NE(original, nullptr);
    // The checks below run on the clone, so they also show that the loaded field values survive
    // copying.
    engine::SceneObject* part = engine::CloneObject(*original);
    auto* module = part->GetComponent<ParticleModule>();
    ASSERT_NE(module->particle, nullptr);
    EXPECT_EQ(module->particle->sceneObject()->name(), "Smoke");
    // The clone refers to the very object the resource loader returns, not to a copy of its own.
    EXPECT_EQ(module->particle.Get(), engine::Resources::Load<World::WorldParticles>("Smoke"));
    EXPECT_FLOAT_EQ(module->velocityRange, 2.5f);
    EXPECT_EQ(module->particleCount, 12);
    EXPECT_TRUE(module->atStart);

    // Spawned at creation and again on demand: nothing appears.
    const std::size_t children = part->transform()->childCount();
    // The child count is taken just before this, so it covers the explicit spawn and whatever the
    // following frame does.
    module->Spawn();
    driver.Step();
    EXPECT_EQ(part->transform()->childCount(), children);

    Rocket* rocket = engine::SceneObject::Create("Rocket")->AddComponent<Rocket>();
    // Called through the interface, the way code that knows the module just as an I_Rocket reaches
    // it.
    static_cast<Rocket::I_Rocket*>(module)->SetRocket(rocket);
    EXPECT_EQ(module->rocket.Get(), rocket);

    // No template named Sparks was written, so loading has to throw instead of leaving the
    // reference empty.
    EXPECT_THROW(engine::TemplateLoader::LoadText(
                     R"({"components": [{"type": "ParticleModule",
                                         "fields": {"particle": {"template": "Sparks"}}}]})",
                     "Bad.template.json", "Bad"),
                 std::exception);
}

TEST_F(ParticleModuleTest, ListsEveryParticleTemplateAmongTheResources) {
    const auto all = ParticleModule::AllParticles();
    // The files are listed by name, Dust before Smoke, and the size is asserted because both
    // entries are indexed below.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->sceneObject()->name(), "Dust");
    EXPECT_EQ(all[1]->sceneObject()->name(), "Smoke");
    EXPECT_FLOAT_EQ(all[1]->drag, 0.5f);
    // The effect resolves to the particle system on the template's own object.
    EXPECT_EQ(all[1]->effect.Get(), all[1]->GetComponent<engine::ParticleSystem>());
}

}  // namespace
}  // namespace Tavo
