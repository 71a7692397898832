/*
 * Checks that a part's use is passed on while its guarded surface is free, and refused with a
 * message when a joined neighbour covers it. Guard adds the module under test, Join builds a
 * rocket with a neighbour, and Use activates the module. Results are read from two places: the
 * used counter, raised by the module's event, and the lines collected by the toast.
 */
#include "src/parts/modules/IsCoveredModule.h"

#include "src/parts/PartFields.h"
#include "src/parts/geometry/BoxPolygon.h"
#include "src/parts/geometry/CustomSurfaces.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/geometry/PipeShapesTest.h"
#include "tests/parts/modules/ToastLines.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::StandInRockets;

// A part whose top edge (y = 1) is the guarded surface; a neighbour joined on top covers it.
class IsCoveredModuleTest : public testing::ShapeModuleTest {
protected:
    void SetUp() override {
        PartFields::Register();
        part = StandInRockets::MakePart("Engine");
        auto* surfaces = part->sceneObject()->AddComponent<CustomSurfaces>();
        SetPoints(surfaces->pointsArray[0].points, {{0, 1}, {1, 1}});
        part->InitializePart();
        surface = surfaces;
        toast = engine::SceneObject::Create("Toast")->AddComponent<testing::ToastLines>();
    }

    // A plain-text message is read once, so each message gets a module of its own.
    void Guard(const char* message) {
        module = part->sceneObject()->AddComponent<IsCoveredModule>();
        module->surface = surface;
        module->onCoveredMsg.TranslatableName = message;
        module->onCoveredMsg.plainText = true;
        module->onPartUsed +=
            engine::Handler<UsePartData&>::Keyed(engine::HandlerKey(this), [this](UsePartData&) { ++used; });
    }
    // Both variants create a joint, so only the position differs: at {0, 1} the neighbour rests on
    // the guarded edge, at {3, 0} it stands clear of it.
    void Join(bool onTop) {
        Part* neighbour = StandInRockets::MakePart("Neighbour");
        neighbour->SetPosition(onTop ? engine::Vector2{0, 1} : engine::Vector2{3, 0});
        neighbour->sceneObject()->AddComponent<BoxPolygon>();
        neighbour->InitializePart();
        rockets.MakeRocket({part, neighbour}, {{0, 1}});
    }
    // Activates the module from the latest Guard call; earlier ones stay on the part but are not
    // triggered.
    void Use() {
        UsePartData data(nullptr, nullptr);
        module->Activate(data);
    }

    StandInRockets rockets;
    Part* part = nullptr;
    CustomSurfaces* surface = nullptr;
    IsCoveredModule* module = nullptr;
    testing::ToastLines* toast = nullptr;
    int used = 0;
};

TEST_F(IsCoveredModuleTest, AFreeSurfacePassesTheUseOn) {
    Guard("Blocked");
    Use();  // in no rocket
    Join(false);
    Use();
    // One use passed on without a rocket and one with a joined neighbour off to the side: being
    // joined does not count as being covered.
    EXPECT_EQ(used, 2);
    EXPECT_TRUE(toast->lines.empty());
}

TEST_F(IsCoveredModuleTest, ACoveredSurfaceRefusesAndSaysWhyUnlessTheMessageIsEmpty) {
    struct Case {
        const char* message;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{"Blocked", {"Blocked"}}, Case{"", {}}}) {
        SCOPED_TRACE(c.message);
        // The toast outlives a case, so the first message would otherwise still be listed when the
        // empty one is checked.
        toast->lines.clear();
        Guard(c.message);
        Join(true);
        Use();
        // The counter is not reset between cases, so zero means that neither use got through,
        // including the one refused silently.
        EXPECT_EQ(used, 0);
        EXPECT_EQ(toast->lines, c.shown);
    }
}

}  // namespace
}  // namespace Tavo
