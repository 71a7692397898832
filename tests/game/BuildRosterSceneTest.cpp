// The build scene's own astronaut roster: it loads before the saved design's seats ask for their crew, and
// what the astronaut menu changes reaches the world's save.
#include "src/career/AstronautManager.h"
#include "src/menus/AstronautElement.h"
#include "src/menus/AstronautMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/TextInputElement.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/TextBox.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "tests/game/BuildSceneGame.h"
#include "tests/game/CrewCapsuleWorld.h"

#include "src/foundation/io/JsonFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using Flags = World::BuildFeatureFlags;
using testing::CrewCapsuleWorld;

class BuildRosterSceneTest : public testing::BuildSceneGame {};

TEST_F(BuildRosterSceneTest, TheSavedCrewKeepsItsSeatAndHiringReachesTheWorldsSave) {
    const CrewCapsuleWorld::PartsFolder crewParts;
    Flags::ScopedOverride flag(Flags::DisableAstronauts, false);
    // This callback runs before the build scene is loaded, so the roster and the design are
    // already on disk when the scene reads them. No design is passed to OpenBuild, which would
    // otherwise overwrite the one saved here.
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false, {}, 0, [](WorldEntryManager& world) {
        CrewCapsuleWorld::Store(world);  // Bo is the roster's one astronaut
        Blueprint design;
        design.parts = testing::StackedPartSaves({CrewCapsuleWorld::kPart}, 10);
        ASSERT_FALSE(design.parts.empty());
        // The saved part names its astronaut in a text variable. The outer seat, checked below,
        // must take its crew from it.
        design.parts[0].TEXT_VARIABLES.Set("astronaut_External", std::string(CrewCapsuleWorld::kAstronaut));
        design.center = 10;
        Blueprint::Save(world.paths->buildPersistentPath, design, "test");
    }));
    AstronautManager* roster = AstronautManager::main.Get();
    ASSERT_NE(roster, nullptr);
    EXPECT_TRUE(roster->selfManageSaving);
    ASSERT_TRUE(roster->AstronautExists(CrewCapsuleWorld::kAstronaut));

    const std::vector<Part*> parts = ActiveParts();
    ASSERT_EQ(parts.size(), 1u);
    const std::vector<CrewModule*> crews = parts[0]->GetModules<CrewModule>();
    ASSERT_EQ(crews.size(), 1u);
    EXPECT_EQ(crews[0]->seats[CrewCapsuleWorld::kOuterSeat].Name(), CrewCapsuleWorld::kAstronaut)
        << "the roster had loaded when the seat asked";
    EXPECT_EQ(roster->GetAstronautState(CrewCapsuleWorld::kAstronaut), AstronautState::CrewBuild);

    // Hired from the menu, filling the free seat: on disk and in the cached save at once.
    AstronautMenu* menu = AstronautMenu::main.Get();
    ASSERT_NE(menu, nullptr);
    // The menu is given the address of the free inner seat, the one a newly created astronaut is
    // to fill.
    AstronautMenu::OpenMenu(&crews[0]->seats[CrewCapsuleWorld::kInnerSeat], nullptr);
    driver.Step();
    menu->CreateAstronaut();
    driver.Step();
    TextInputMenu* input = Menu::textInput.Get();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->IsCurrent());
    ASSERT_EQ(input->elements.size(), 1u);
    EXPECT_EQ(input->elements[0]->titleText->Text(), "Astronaut name");
    // The fallback "?" keeps a text box with no value apart from one holding an empty string, only
    // the latter passes.
    EXPECT_EQ(input->elements[0]->textBox->Text().value_or("?"), "");
    EXPECT_EQ(input->confirmButtonText->Text(), "Create");
    EXPECT_EQ(input->cancelButtonText->Text(), "Cancel");
    input->elements[0]->textBox->SetText("Ana-Lee");
    input->Confirm();
    driver.Step();
    EXPECT_TRUE(menu->IsCurrent()) << "back on the list";
    ASSERT_EQ(menu->rows.size(), 2u);
    // The hyphen typed above is dropped, so "Ana-Lee" is stored as "AnaLee".
    EXPECT_EQ(menu->rows[0]->astronaut, "AnaLee") << "available before assigned";
    // Saves may still be under way, and reading the file before they finish could return the old
    // roster.
    SavingCache::WaitForSaves();
    Astronauts written;
    ASSERT_TRUE(JsonFiles::TryLoad(
        Base::worldBase->paths->worldPersistentPath.GetFile(WorldSave::kAstronautsFile), written));
    std::vector<std::string> names;
    for (const auto& entry : written.astronauts) names.push_back(entry->astronautName);
    // The file lists Bo first and the new hire after him, whereas the menu puts the available
    // AnaLee on top.
    EXPECT_EQ(names, (std::vector<std::string>{"Bo", "AnaLee"}));
    StringLog log;
    // The file was read directly above. This goes through the saver, so a cached save that still
    // had only Bo would show up as a count of one.
    EXPECT_EQ(Base::saver->LoadWorldPersistent(log, false, false).astronauts.astronauts.size(), 2u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Tavo
