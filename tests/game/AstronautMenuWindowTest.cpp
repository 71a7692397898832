// The astronaut menu of the base scene over the home screen, filling a capsule seat from a roster with one
// astronaut in each state.
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/BuildManager.h"
#include "src/career/AstronautManager.h"
#include "src/menus/AstronautElement.h"
#include "src/menus/AstronautMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::testing::WindowedEngine;
using testing::Box;
using testing::ScreenBox;

// Starts the game in a real window, gives the astronaut menu a roster with five astronauts in
// different states, and checks both the rows' data and the pixels of a screenshot. Screen boxes of
// the scene objects tell where to sample: flat colours are read at points away from text, and
// white text is found by counting light pixels. The menu is opened for a seat first and then as a
// plain list, and frames have to run after each opening before the shot is taken. The build
// manager used here has an empty exit to home, so asking for it leaves the scene as it is.
class MenuWindowBuildScene : public BuildManager {
public:
    void ExitToHome() override {}
};

// The template's colours: the panel, a row's back and the pick button.
constexpr engine::Color32 kPanel{0x16, 0x1C, 0x2C, 255};
constexpr engine::Color32 kRowBack{0x22, 0x2A, 0x3E, 255};
constexpr engine::Color32 kPick{0x3D, 0x8B, 0xFF, 255};

// Compares the colour channels and ignores alpha; the tolerance is inclusive. At the 6 used here
// no pixel can pass for both the panel and a row's back, since their greens, 28 and 42, lie 14
// apart.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(engine::Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A point `fraction` of the way across the box, at its middle height: beside any centred text.
engine::Color32 At(const engine::Texture& shot, const Box& box, float fraction) {
    // The cast drops the fraction of a pixel. A box from x 100 to 300 sampled at 0.02 gives 100 +
    // 200 * 0.02 = 104.
    return shot.GetPixel(static_cast<int>(box.min.x + box.width() * fraction),
                         static_cast<int>(box.centre().y));
}

// Pixels of bright red inside the box: white text, which neither the blue button nor a label dimmed to
// 40 % over it reaches.
int LightPixels(const engine::Texture& shot, const Box& box) {
    return engine::testing::LightPixelsIn(shot, static_cast<int>(box.min.x), static_cast<int>(box.min.y),
                                          static_cast<int>(box.max.x), static_cast<int>(box.max.y));
}

TEST(AstronautMenuWindow, FillingASeatShowsEveryStateAndPicksOnlyTheAvailable) {
    // Declared before the window and the layers, so it is destroyed after them and the override
    // holds for as long as they live.
    const World::BuildFeatureFlags::ScopedOverride astronautsOn(World::BuildFeatureFlags::DisableAstronauts,
                                                                false);
    WindowedEngine app;
    testing::GameLayersScope layers;
    ASSERT_NO_FATAL_FAILURE(app.Open());
    GameStartup::Start(app.engine);
    ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
    AstronautMenu* menu = AstronautMenu::main.Get();
    ASSERT_NE(menu, nullptr) << "the base scene makes it";

    engine::Scene* scene = app.engine.scenes().activeScene();
    engine::SceneObject::Create("Build", nullptr, scene)->AddComponent<MenuWindowBuildScene>();
    auto* roster = engine::SceneObject::Create("Roster", nullptr, scene)->AddComponent<AstronautManager>();
    for (const char* name : {"Dee", "Cy", "Eve", "Bo", "Ada"})
        roster->state.astronauts.push_back(std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));
    // Each state comes from a different place: the alive flag here, the world crew list, the space
    // walk list and the assigned crew below. Ada is in none of them and so counts as available.
    roster->GetAstronautByName("Dee")->alive = false;
    roster->state.crew_World.push_back({"Cy"});
    Astronauts::EVA walk;
    walk.astronautName = "Eve";
    roster->state.eva.push_back(walk);
    roster->AddCrew("Bo");
    auto* crew = engine::SceneObject::Create("Capsule", nullptr, scene)->AddComponent<CrewModule>();
    // Sized before the address of its seat is handed to the menu, because a later resize could
    // move the seats and leave that pointer dangling.
    crew->seats.resize(1);

    AstronautMenu::OpenMenu(&crew->seats[0], nullptr);
    app.Frames(4);
    auto shot = app.Shot("astronaut_menu_seat");
    ASSERT_TRUE(shot);

    struct Expected {
        const char* name;
        const char* status;
        bool pickEnabled;
    };
    // The rows are ordered by state, not by name or by when they were added: Eve stands before Cy,
    // and Ada, added last, comes first.
    const Expected expected[] = {
        {"Ada", "Available", true}, {"Bo", "Assigned", false},  {"Eve", "Performing a space walk", false},
        {"Cy", "In flight", false}, {"Dee", "Deceased", false},
    };
    // Has to stop the test on a mismatch, since the loop below indexes the rows by the expected
    // count.
    ASSERT_EQ(menu->rows.size(), std::size(expected));
    const Box panel = ScreenBox(menu->menuHolder->Find("Panel"));
    EXPECT_TRUE(Near(At(*shot, panel, 0.02f), kPanel, 6)) << Describe(At(*shot, panel, 0.02f));
    // Screen y grows upwards, so a row's top must lie under the bottom of the one before, with a
    // pixel of slack. If a row ends at 700, `above` is 701 and the next row's top may be 700 but
    // not 701.
    float above = panel.max.y + 1;
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        const AstronautElement* row = menu->rows[i].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->astronaut, e.name);
        EXPECT_EQ(row->statusText->Text(), e.status);
        const Box back = ScreenBox(row->elementBack->sceneObject());
        EXPECT_TRUE(panel.Contains(back)) << "inside the panel";
        EXPECT_LT(back.max.y, above) << "below the row before";
        above = back.min.y + 1;
        // The back's far left has no text on it.
        EXPECT_TRUE(Near(At(*shot, back, 0.01f), kRowBack, 6)) << Describe(At(*shot, back, 0.01f));
        EXPECT_GT(LightPixels(*shot, ScreenBox(row->nameText->sceneObject())), 40) << "the name shows";
        const Box pick = ScreenBox(row->button->sceneObject());
        EXPECT_TRUE(back.Contains(pick)) << "the pick button sits on its row";
        // Left of the button's label; a disabled button dims its label only.
        EXPECT_TRUE(Near(At(*shot, pick, 0.08f), kPick, 6)) << Describe(At(*shot, pick, 0.08f));
        const int label = LightPixels(*shot, pick);
        if (e.pickEnabled)
            EXPECT_GT(label, 40) << "a bright label";
        else
            EXPECT_EQ(label, 0) << "a dimmed label";
    }

    // As a plain roster no row has a pick button.
    AstronautMenu::OpenMenu(nullptr, nullptr);
    app.Frames(4);
    shot = app.Shot("astronaut_menu_roster");
    ASSERT_TRUE(shot);
    for (const engine::Ref<AstronautElement>& row : menu->rows) {
        SCOPED_TRACE(row->astronaut);
        // In the roster the button's object is switched off altogether, while for a seat a button
        // that cannot be used stays visible with a dimmed label.
        EXPECT_FALSE(row->button->sceneObject()->activeSelf());
        const Box back = ScreenBox(row->elementBack->sceneObject());
        // A tenth of the width in from the right end: a row from x 100 to 500 is sampled at 460.
        // Finding the back's colour there shows that nothing is drawn over it.
        const engine::Color32 where = shot->GetPixel(static_cast<int>(back.max.x - back.width() * 0.1f),
                                                     static_cast<int>(back.centre().y));
        EXPECT_TRUE(Near(where, kRowBack, 6)) << Describe(where);
    }
    menu->Close();
    app.Frames(2);
}

}  // namespace
}  // namespace Tavo
