// The astronaut menu as its template lays it out, over a screen stack, the shared dialogs and a roster.
#include "src/menus/AstronautMenu.h"

#include "tests/ui/menus/MenuTestScene.h"

#include "src/app/GeneratedAssets.h"
#include "src/app/services/BuildManager.h"
#include "src/career/AstronautManager.h"
#include "src/input/InputEndData.h"
#include "src/menus/AstronautElement.h"
#include "src/menus/MenusFields.h"
#include "src/ui/widgets/RadioButton.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/eva/Astronaut_Resources.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/render/RenderFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::BuildFeatureFlags;

// Drives a clone of the astronaut menu through listing, picking, discharging and hiring, and
// checks its rows against the roster behind them. The setup readies screens and dialogs before
// loading the template, then adds the build scene, the roster and the capsule, and steps the
// driver once before a test begins. Tests open the menu with a seat to fill, or with null for the
// plain roster, and invoke click events directly. Where a result shows only in a later frame, such
// as the state of the discharge button, they step the driver before looking.
class MenuBuildScene : public BuildManager {
public:
    void ExitToHome() override {}
};

// Whether the pick button is shown and whether it is enabled are separate facts. With a seat to
// fill, an assigned astronaut has a visible but disabled button; in the plain roster the buttons
// are hidden yet enabled.
struct RowView {
    std::string name, status;
    bool pickShown, pickEnabled;
    bool operator==(const RowView&) const = default;
};

// GoogleTest uses this operator to print rows when a comparison fails.
std::ostream& operator<<(std::ostream& out, const RowView& row) {
    return out << row.name << " / " << row.status << " / pick " << (row.pickShown ? "shown" : "hidden")
               << (row.pickEnabled ? " enabled" : " disabled");
}

// In the build scene, with a roster whose astronauts stand in every state, listed out of state order, and a
// capsule with one inner and one external seat.
class AstronautMenuTest : public testing::MenuTestScene {
protected:
    void SetUp() override {
        engine::RenderFields::Register();
        MenusFields::Register();
        GeneratedAssets::AddResourceRoot();  // the rounded sprite
        BuildScreens(driver);
        BuildMenus();
        std::vector<std::string> warnings;
        // The registrations, the sprite root and the screens above come before this load, which
        // must finish without a warning.
        const engine::SceneObject* prototype = engine::TemplateLoader::LoadFile(
            engine::Resources::root() / "UI" / "Menus" / "Astronaut Menu.template.json", "Astronaut Menu",
            "Astronaut Menu", &warnings);
        EXPECT_TRUE(warnings.empty());
        // A fatal failure in SetUp keeps the test body from running, so no test works with a null
        // menu.
        ASSERT_NE(prototype, nullptr);
        menu = engine::CloneObject(*prototype)->GetComponent<AstronautMenu>();
        ASSERT_NE(menu, nullptr);

        engine::SceneObject::Create("Build")->AddComponent<MenuBuildScene>();
        roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
        for (const char* name : {"Dee", "Cy", "Ada", "Eve", "Bo", "Al"})
            roster->state.astronauts.push_back(
                std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));
        // Each state is set in its own place: Dee by the alive flag, Cy by the flying crew, Eve by
        // a space walk record and Bo by AddCrew. Ada and Al appear in none of them and so count as
        // available.
        roster->GetAstronautByName("Dee")->alive = false;
        roster->state.crew_World.push_back({"Cy"});
        Astronauts::EVA walk;
        walk.astronautName = "Eve";
        roster->state.eva.push_back(walk);
        roster->AddCrew("Bo");

        engine::SceneObject* capsule = engine::SceneObject::Create("Capsule");
        crew = capsule->AddComponent<CrewModule>();
        // The seats are sized once, before their addresses are handed to the menu; a later resize
        // could move them and leave those pointers stale.
        crew->seats.resize(2);
        crew->seats[1].externalSeat = true;
        suit = capsule->AddComponent<World::Astronaut_Resources>();
        crew->seats[1].resources = suit;
        driver.Step();
    }

    // Checks more than it returns: a row must be active, sit under the element holder and show its
    // own astronaut's name.
    std::vector<RowView> Rows() const {
        std::vector<RowView> view;
        for (const engine::Ref<AstronautElement>& row : menu->rows) {
            EXPECT_TRUE(row && row->sceneObject()->activeInHierarchy());
            EXPECT_EQ(row->sceneObject()->transform()->parent(), menu->elementHolder->transform());
            EXPECT_EQ(row->nameText->Text(), row->astronaut);
            view.push_back({row->astronaut, row->statusText->Text(), row->button->sceneObject()->activeSelf(),
                            row->button->isEnabled});
        }
        return view;
    }
    // Returns null when no row has the name. Look a row up again after the roster changes, because
    // the list is rebuilt and an old pointer may be gone.
    AstronautElement* Row(const std::string& name) const {
        for (const engine::Ref<AstronautElement>& row : menu->rows)
            if (row && row->astronaut == name) return row.Get();
        return nullptr;
    }
    bool Shown() const { return menu->IsCurrent() && menu->menuHolder->activeSelf(); }
    Button* DialogButton(const std::string& label) const {
        for (Button* button : Buttons())
            if (testing::LabelOf(button) == label) return button;
        return nullptr;
    }

    // Declared first, so it is in force before the driver and the scene exist and is lifted only
    // after they are destroyed.
    const BuildFeatureFlags::ScopedOverride astronautsOn{BuildFeatureFlags::DisableAstronauts, false};
    engine::HeadlessDriver driver;
    AstronautMenu* menu = nullptr;
    AstronautManager* roster = nullptr;
    CrewModule* crew = nullptr;
    World::Astronaut_Resources* suit = nullptr;
};

TEST_F(AstronautMenuTest, AtStartEverythingIsHiddenAndTheMenuIsMain) {
    EXPECT_EQ(AstronautMenu::main.Get(), menu);
    EXPECT_FALSE(menu->menuHolder->activeSelf());
    EXPECT_FALSE(menu->elementPrefab->sceneObject()->activeSelf());
    EXPECT_TRUE(menu->rows.empty());
    EXPECT_EQ(menu->GetCloseMode(), CloseMode::Current);
}

TEST_F(AstronautMenuTest, ListsByStateKeepingTheRostersOrderWithinOne) {
    struct Case {
        const char* label;
        bool seat;
        std::vector<RowView> rows;
    };
    // The plain roster shows Ada, Al and Bo with one status, but Bo still sorts as assigned: the
    // roster itself lists Ada, Bo, Al.
    const Case cases[] = {
        {"filling a seat",
         true,
         {{"Ada", "Available", true, true},
          {"Al", "Available", true, true},
          {"Bo", "Assigned", true, false},
          {"Eve", "Performing a space walk", true, false},
          {"Cy", "In flight", true, false},
          {"Dee", "Deceased", true, false}}},
        {"plain roster",
         false,
         {{"Ada", "Awaiting mission", false, true},
          {"Al", "Awaiting mission", false, true},
          {"Bo", "Awaiting mission", false, true},
          {"Eve", "Performing a space walk", false, true},
          {"Cy", "In flight", false, true},
          {"Dee", "Deceased", false, true}}},
    };
    // Both cases use the same menu, so the second opening must also replace the seat, texts and
    // buttons of the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AstronautMenu::OpenMenu(c.seat ? &crew->seats[0] : nullptr, nullptr);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(menu->seat(), c.seat ? &crew->seats[0] : nullptr);
        menu->Close();
        EXPECT_FALSE(menu->menuHolder->activeSelf());
        driver.Step();
    }
}

TEST_F(AstronautMenuTest, APickSeatsTheAstronautRunsTheActionOnceAndCloses) {
    int picked = 0;
    AstronautMenu::OpenMenu(&crew->seats[1], [&] {
        // The check inside the action fixes the order: the seat must already hold Al when the
        // action runs.
        ++picked;
        EXPECT_EQ(crew->seats[1].Name(), "Al") << "after the astronaut is seated";
    });
    Row("Bo")->button->onClick.Invoke(InputEndData{});  // assigned already: nothing
    EXPECT_EQ(picked, 0);
    EXPECT_TRUE(Shown());

    Row("Al")->button->onClick.Invoke(InputEndData{});
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(crew->seats[1].Name(), "Al");
    EXPECT_EQ(roster->GetAstronautState("Al"), AstronautState::CrewBuild);
    EXPECT_DOUBLE_EQ(suit->fuelPercent.Value(), 1.0) << "an outside seat's suit is full";
    // std::isinf accepts both signs, so the second test is needed to pin negative infinity.
    EXPECT_TRUE(std::isinf(suit->Temperature()) && suit->Temperature() < 0);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(menu->seat(), &crew->seats[1]) << "kept until the next opening";

    // Reopened as a plain roster, the old seat and action are gone.
    AstronautMenu::OpenMenu(nullptr, nullptr);
    EXPECT_EQ(menu->seat(), nullptr);
    EXPECT_EQ(picked, 1);
}

TEST_F(AstronautMenuTest, DischargingAsksThenTakesTheRowAndTheSelectionAway) {
    AstronautMenu::OpenMenu(nullptr, nullptr);
    driver.Step();
    EXPECT_FALSE(menu->fireButton->isEnabled) << "nothing selected";
    // Called directly, past the disabled button, so the menu itself must refuse when nothing is
    // selected.
    menu->FireAstronaut();
    EXPECT_TRUE(Buttons().empty()) << "no question without a selection";

    Row("Cy")->elementBack->onClick.Invoke(InputEndData{});
    driver.Step();
    EXPECT_EQ(menu->SelectedRow(), Row("Cy"));
    EXPECT_TRUE(menu->fireButton->isEnabled);

    menu->FireAstronaut();
    Button* cancel = DialogButton("Cancel");
    ASSERT_NE(DialogButton("Discharge"), nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_NE(options->content->sceneObject()->GetComponentInChildren<engine::TextLabel>()->text().find(
                  "Discharge astronaut Cy?"),
              std::string::npos);
    cancel->onClick.Invoke(InputEndData{});
    driver.Step();
    EXPECT_TRUE(roster->AstronautExists("Cy"));
    EXPECT_TRUE(Shown());

    // Cy is selected again, so the discharge does not depend on the selection having survived the
    // cancelled dialog.
    Row("Cy")->elementBack->onClick.Invoke(InputEndData{});
    menu->FireAstronaut();
    Button* discharge = DialogButton("Discharge");
    ASSERT_NE(discharge, nullptr);
    discharge->onClick.Invoke(InputEndData{});
    // The roster and the rows change within the click, from six to five, before the driver steps.
    EXPECT_FALSE(roster->AstronautExists("Cy"));
    EXPECT_EQ(Row("Cy"), nullptr);
    EXPECT_EQ(menu->rows.size(), 5u);
    driver.Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(menu->SelectedRow(), nullptr) << "the list was rebuilt";
    EXPECT_FALSE(menu->fireButton->isEnabled);
}

TEST_F(AstronautMenuTest, HiringAddsARowAndARefusedNameChangesNothing) {
    AstronautMenu::OpenMenu(nullptr, nullptr);
    // The hyphen is dropped from the name and the ë is kept, so the row has to be looked up as
    // ZoëRay.
    menu->CreateNamed("Zoë-Ray");
    ASSERT_NE(Row("ZoëRay"), nullptr);
    EXPECT_EQ(menu->rows.size(), 7u);
    // Closed first, so that the message found open below can only come from the refused name.
    message->Close();
    menu->CreateNamed("Ada");
    EXPECT_TRUE(message->IsCurrent()) << "the roster tells why";
    EXPECT_EQ(message->text->text(), "Astronaut already exists");
    EXPECT_EQ(menu->rows.size(), 7u);
}

TEST_F(AstronautMenuTest, AnEmptyRosterGivesAnEmptyListAndNoDischarge) {
    // Cy and Eve are still named in the flight crew and the space walk record, yet neither gets a
    // row: rows come from the astronaut list alone.
    roster->state.astronauts.clear();
    AstronautMenu::OpenMenu(&crew->seats[0], nullptr);
    driver.Step();
    EXPECT_TRUE(menu->rows.empty());
    EXPECT_FALSE(menu->fireButton->isEnabled);
}

TEST_F(AstronautMenuTest, ASeatThatGoesAwayIsForgotten) {
    AstronautMenu::OpenMenu(&crew->seats[0], nullptr);
    ASSERT_TRUE(Row("Ada")->button->sceneObject()->activeSelf());
    // Destroying the capsule takes its seats along, and the menu must notice without a driver
    // step. From here on `crew` and `suit` point to destroyed components and must not be used.
    engine::DestroyImmediate(crew->sceneObject());
    EXPECT_EQ(menu->seat(), nullptr);
    EXPECT_FALSE(Row("Ada")->button->sceneObject()->activeSelf()) << "no pick buttons left";
}

}  // namespace
}  // namespace Tavo
