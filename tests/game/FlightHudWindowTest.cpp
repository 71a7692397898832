// The flight HUD in a real window over the launched pad rocket: a phone in portrait with a notch and a
// home bar, and the same phone turned, where the corner is cramped. Every readout draws
// inside its own rectangle and the safe area, big enough to read, clear of the others, the throttle window
// and the buttons; the throttle's fill follows its curve; an astronaut on EVA gets no throttle but the flag
// button.
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/ProgressBar.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Arrowkeys.h"
#include "src/parts/PartHolder.h"
#include "src/world/Rocket.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLocation.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/translations/TranslationState.h"
#include "src/translations/Tavo_Translation.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "src/input/InputEndData.h"
#include "src/foundation/util/Double2.h"
#include "src/world/WorldView.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/CheatSettings.h"
#include "src/world/scene/CheatsIndicator.h"
#include "src/world/scene/hud/AngleReadoutLayout.h"
#include "src/world/scene/hud/ArrowkeysDrawer.h"
#include "src/world/scene/hud/FlightInfoDrawer.h"
#include "src/world/scene/hud/FlightMenuLayout.h"
#include "src/world/scene/hud/ResourceDrawer.h"
#include "src/world/scene/hud/RocketInfoMenu.h"
#include "src/world/scene/hud/ResourceTransferDrawer.h"
#include "src/world/scene/hud/ThrottleDrawer.h"
#include "src/world/scene/hud/TransferGauge.h"
#include "src/world/scene/hud/TransferLine.h"
#include "src/world/scene/hud/VelocityArrowDrawer.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/EvaAstronaut.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/TapTargets.h"
#include "tests/game/StackedPartSaves.h"
#include "tests/game/WindowWorld.h"

#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/GameManager.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/world/Physics.h"
#include "src/world/RocketResources.h"
#include "src/world_base/Planet.h"
#include "src/foundation/logging/StringLog.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SavingCache.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Color32;
using testing::Box;
using testing::ScreenBox;

// One window a test runs in. cramped is an expectation and not a setting: nothing passes it to the
// game, and the first test checks it against the placement the HUD chose. name ends up both in the
// test's name and in front of its screenshot names.
struct Screen {
    const char* name;
    int width, height;
    std::optional<engine::Rect> safeArea;  // pixels from the lower left; the whole window when empty
    bool cramped;
};

// Pixels that differ between two shots, as a box; empty (max below min) when none do.
Box Changed(const engine::Texture& a, const engine::Texture& b, int* count = nullptr) {
    // The box starts inside out, so the first differing pixel sets all four sides, and with no
    // such pixel the max stays below the min, which is what Empty looks for. The loops run over
    // the size of a, so b must be at least as large.
    Box box{{1e9f, 1e9f}, {-1, -1}};
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            // Small colour noise is dropped by summing the three channel differences: 10 in each
            // makes 30 and is skipped, 20 + 10 + 10 makes 40 and counts. Alpha is not compared.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 40) continue;
            ++n;
            box.min = {std::min(box.min.x, float(x)), std::min(box.min.y, float(y))};
            // The far side is exclusive, hence the + 1: a lone changed pixel at (5, 7) gives (5,
            // 7) - (6, 8), one wide and one high, so width and height come out as pixel counts.
            box.max = {std::max(box.max.x, float(x + 1)), std::max(box.max.y, float(y + 1))};
        }
    if (count) *count = n;
    return box;
}
bool Empty(const Box& box) {
    return box.max.x < box.min.x;
}
// The comparisons are strict, so boxes that merely share an edge do not overlap: x from 0 to 10
// beside x from 10 to 20 is clear. An empty box overlaps nothing, so a caller that needs something
// drawn has to check Empty first.
bool Overlap(const Box& a, const Box& b) {
    return !Empty(a) && !Empty(b) && a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y &&
           b.min.y < a.max.y;
}
// For failure messages only: the corners are cut to whole pixels, so a miss by a fraction can look
// like a match in the text.
std::string Describe(const Box& box) {
    return "(" + std::to_string(int(box.min.x)) + ", " + std::to_string(int(box.min.y)) + ") - (" +
           std::to_string(int(box.max.x)) + ", " + std::to_string(int(box.max.y)) + ")";
}

// Starts the game for the parameter's window, launches the rocket and keeps plain pointers to the
// HUD, its layout and the rocket for the tests. Tests measure either with ScreenBox, the rectangle
// an object is laid out in, or with Drawn, the pixels it really changes. Both use pixels from the
// lower left, so a larger y is higher up.
class FlightHudWindow : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const Screen& screen = GetParam();
        engine::Window::Settings settings;
        settings.width = screen.width;
        settings.height = screen.height;
        settings.minHeight = 200;
        // A fatal failure inside a called function only leaves that function; the wrapper makes it
        // end SetUp too, so the steps below never run without a window.
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        // Set before the game starts, so the HUD is laid out with the notch and home bar already
        // in place. The pointer goes into the test parameter, which outlives the test body.
        if (screen.safeArea) engine::Display::SetSafeAreaOverride(&*screen.safeArea);
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        WorldSettings worldSettings;
        WorldEntryManager* world = nullptr;
        ASSERT_NO_FATAL_FAILURE(testing::OpenWindowWorld("Window", worldSettings, world));
        // The build has to be saved before the world scene is loaded, since the rocket the tests
        // find there as the player comes from this blueprint.
        Base::saver->SaveBuildPersistent(
            Blueprint(testing::StackedPartSaves({"Solid Rocket Booster_0_0", "Fuel Tank_0_0",
                                                 "Structural Part_0_1", "Fuel Tank_0_0", "Separator_0_1",
                                                 "Fuel Tank_0_1", "RCS Thruster_0_0", "Capsule_0_0"}),
                      {}, 0, 0, true),
            false);
        Base::sceneLoader->LoadWorldScene(true);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("World")));
        // Gives the scene's objects some frames to start and lay themselves out before their
        // pointers are read below.
        app.Frames(30);
        ASSERT_TRUE(World::FlightInfoDrawer::main && World::FlightMenuLayout::main);
        // Climbs from the flight info to the nearest ancestor with a Canvas, or to the topmost
        // object if none has one. Searches through hud then reach the whole HUD and not just the
        // flight info's branch.
        hud = World::FlightInfoDrawer::main->sceneObject();
        while (hud->transform()->parent() && !hud->GetComponent<engine::Canvas>())
            hud = hud->transform()->parent()->sceneObject();
        layout = World::FlightMenuLayout::main.Get();
        ASSERT_TRUE(layout->throttleDrawer);
        // The player may be a rocket or an astronaut; the cast gives null for anything but a
        // rocket, and the assertion then stops the test before it is used.
        rocket = dynamic_cast<Rocket*>(World::PlayerController::main->player.Value().Get());
        ASSERT_NE(rocket, nullptr);
    }
    // Takes the override away for the next test, which may have a window without one. GoogleTest
    // calls this even when SetUp or the test body failed.
    void TearDown() override { engine::Display::SetSafeAreaOverride(nullptr); }

    // The pixels an object draws: the shot with it against one with it hidden. A text turns clear
    // instead, so that the layout around it stays as it is.
    Box Drawn(engine::SceneObject* object, const std::string& name) {
        // Whatever else moves between the two shots is counted as drawn by the object, so callers
        // keep the scene still where that matters. The object should be showing beforehand: a
        // hidden one yields an empty box, and one without a text is left switched on afterwards.
        app.Frames(2);
        auto with = app.Shot((std::string(GetParam().name) + "-" + name).c_str());
        auto* text = object->GetComponent<engine::TextLabel>();
        const engine::Color colour = text ? text->color() : engine::Color();
        if (text)
            text->SetColor({colour.r, colour.g, colour.b, 0});
        else
            object->SetActive(false);
        app.Frames(2);
        auto without = app.Shot("hud-hidden");
        if (text)
            text->SetColor(colour);
        else
            object->SetActive(true);
        app.Frames(2);
        // Checked only after the object has been put back, so a failed screenshot does not leave
        // it hidden for the rest of the test.
        if (!with || !without) {
            ADD_FAILURE() << "no screenshot";
            return {};
        }
        return Changed(*with, *without);
    }
    Box SafeArea() const {
        // Turns origin and size into two corners: the landscape phone's (40, 0, 920, 540) becomes
        // (40, 0) - (960, 540).
        const engine::Rect area = engine::Display::safeArea();
        return {{area.x, area.y}, {area.x + area.width, area.y + area.height}};
    }
    template <class T>
    T* Find() const {
        // Gives null when the HUD has no such component, so callers assert the result before using
        // it.
        return hud->GetComponentInChildren<T>(true);
    }
    // The player rocket put at `location` in physics, still the player.
    void MoveRocketTo(const Location& location) {
        // The order matters: the player is let go, physics is switched off, the rocket is placed,
        // physics is switched on and the player is handed back. The location is then set a second
        // time, with the flag now matching the running physics. keep holds a reference to the
        // rocket while it is not the player.
        Physics& physics = *rocket->physics;
        const engine::Ref<Rocket> keep(rocket);
        World::PlayerController::main->player.SetValue(nullptr);
        physics.SetPhysicsMode(false);
        physics.SetLocationAndState(location, false);
        physics.SetPhysicsMode(true);
        World::PlayerController::main->player.SetValue(keep);
        physics.SetLocationAndState(location, true);
    }

    // Members are destroyed in reverse order, so the log and the layers scope go before the window
    // they were used with.
    engine::testing::WindowedEngine app;
    testing::GameLayersScope layers;
    StringLog log;
    engine::SceneObject* hud = nullptr;
    World::FlightMenuLayout* layout = nullptr;
    Rocket* rocket = nullptr;
};

// Gathers the readouts and the obstacles first, then hides the readouts one at a time to learn
// which pixels each draws. Those pixels are held against the readout's own rectangle, the safe
// area, the readouts measured before it and every obstacle.
TEST_P(FlightHudWindow, ReadoutsStayInTheirPlacesClearOfEachOtherTheThrottleAndTheButtons) {
    const Screen& screen = GetParam();
    // Has to agree with the parameter, because the parameter decides below which pair of height
    // and speed texts is measured; the wrong pair would be the hidden one.
    EXPECT_EQ(layout->locationTextSide->activeSelf(), screen.cramped) << "the corner's placement";
    auto* info = Find<World::RocketInfoMenu>();
    World::FlightInfoDrawer& flight = *World::FlightInfoDrawer::main;
    auto* resources = Find<World::ResourceDrawer>();
    ASSERT_TRUE(info && resources);

    // digits marks the readouts that must be at least 12 pixels high as drawn. Resource titles are
    // words and are not held to that.
    struct Readout {
        std::string name;
        engine::SceneObject* object;
        bool digits;
    };
    // The order is relied on further down: these five take places 0 to 4, so the height is always
    // number 5 and the speed number 6, whichever pair is added. Anything new belongs after them.
    std::vector<Readout> readouts{
        {"warp", info->timewarpText->sceneObject(), true},
        {"mass", info->massText->sceneObject(), true},
        {"thrust", info->thrustText->sceneObject(), true},
        {"ratio", info->thrustToWeightText->sceneObject(), true},
        {"parts", info->partCountText->sceneObject(), true},
    };
    // The turned phone's corner is cramped: the texts stand beside the throttle window. Upright they hang
    // below it, three lines each, above the staging buttons.
    if (screen.cramped) {
        readouts.push_back({"height", flight.heightTextSide->sceneObject(), true});
        readouts.push_back({"speed", flight.velocityTextSide->sceneObject(), true});
    } else {
        readouts.push_back({"height", flight.heightText->sceneObject(), true});
        readouts.push_back({"speed", flight.velocityText->sceneObject(), true});
    }
    // Only the title rows are wanted: hidden rows and rows that carry a ProgressBar are passed
    // over. The number in the name is the row's place among all the children, so the numbers can
    // have gaps.
    engine::Transform* rows = resources->resourcesHolder->transform();
    for (std::size_t i = 0; i < rows->childCount(); ++i)
        if (engine::SceneObject* row = rows->GetChild(i)->sceneObject();
            row->activeSelf() && !row->GetComponent<ProgressBar>())
            readouts.push_back({"resource title " + std::to_string(i),
                                row->GetComponentInChildren<TextAdapter>(true)->sceneObject(), false});

    // The throttle window's lowest strip is left free for the location text: its panel is what to keep clear
    // of.
    const Box throttlePanel = ScreenBox(layout->throttleDrawer->menuHolder.Get());
    std::vector<Box> obstacles{throttlePanel};
    // Hidden buttons still have rectangles, so only those showing count as obstacles.
    for (Button* button : hud->GetComponentsInChildren<Button>())
        if (button->sceneObject()->activeInHierarchy()) obstacles.push_back(ScreenBox(button->sceneObject()));

    const Box safe = SafeArea();
    // Grows in step with readouts, so drawn[i] belongs to readouts[i]. A readout that draws
    // nothing ends the test before its box is added, which keeps the two lined up.
    std::vector<Box> drawn;
    for (const Readout& readout : readouts) {
        const Box pixels = Drawn(readout.object, readout.name);
        const Box rect = ScreenBox(readout.object);
        ASSERT_FALSE(Empty(pixels)) << readout.name << " draws nothing";
        // One pixel of slack is allowed around the text's own rectangle, but none at the edge of
        // the safe area.
        EXPECT_TRUE(rect.Contains(pixels, 1))
            << readout.name << ": " << Describe(pixels) << " outside its rect " << Describe(rect);
        EXPECT_TRUE(safe.Contains(pixels, 0))
            << readout.name << " leaves the safe area: " << Describe(pixels);
        if (readout.digits) {
            EXPECT_GE(pixels.height(), 12) << readout.name << " too small to read";
        }
        // Comparing with the earlier boxes only is enough to cover each pair once: the third
        // readout is checked against the first and second, the fourth against those three.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_FALSE(Overlap(pixels, drawn[i])) << readout.name << " over " << readouts[i].name;
        for (const Box& obstacle : obstacles)
            EXPECT_FALSE(Overlap(pixels, obstacle)) << readout.name << " over " << Describe(obstacle);
        drawn.push_back(pixels);
    }
    if (!screen.cramped) {
        // With y counted upwards, below means that the top of the lower box is no higher than the
        // bottom of the upper one.
        EXPECT_LE(drawn.at(5).max.y, throttlePanel.min.y) << "the height below the throttle";
        EXPECT_LE(drawn.at(6).max.y, drawn.at(5).min.y) << "the speed below the height";
    }
    if (screen.cramped) {
        // Measured from the whole throttle window and not from its panel, so the height must start
        // to the right of everything the window takes up.
        EXPECT_GE(drawn.at(5).min.x, ScreenBox(layout->throttleWindow->sceneObject()).max.x)
            << "the height beside the throttle window";
    }
}

// Every cheat on lists six lines; RCS on brings the move keys out: neither may run into the corner, the
// rocket info, the resource rows, any button or each other, on either screen.
TEST_P(FlightHudWindow, AllCheatsAndTheRcsKeysStayClearOfTheCornerAndTheResourceRows) {
    auto* cheats = Find<World::CheatsIndicator>();
    auto* resources = Find<World::ResourceDrawer>();
    auto* arrows = Find<World::ArrowkeysDrawer>();
    auto* info = Find<World::RocketInfoMenu>();
    ASSERT_TRUE(cheats && resources && arrows && info && arrows->up && arrows->down && arrows->left &&
                arrows->right);
    World::CheatSettings all;
    all.infiniteFuel = all.noAtmosphericDrag = all.unbreakableParts = all.noGravity = all.noHeatDamage =
        all.noBurnMarks = true;
    // The indicator may name its text or keep it on its own object, so both places are tried. Only
    // the label is changed: the cheats themselves stay as they were, and the rocket keeps flying
    // by the normal rules.
    auto* label =
        cheats->text ? cheats->text.Get() : cheats->sceneObject()->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    label->SetText(World::CheatsIndicator::GetText(all));
    rocket->arrowkeys->rcs.SetValue(true);
    app.Frames(90);  // the move keys slide out

    // Everything that neither the cheats nor the move keys may touch, with a name for the failure
    // message. It is filled completely before either is checked.
    std::vector<std::pair<std::string, Box>> others{
        {"throttle", ScreenBox(layout->throttleDrawer->menuHolder.Get())},
        {"rocket info", ScreenBox(info->menuHolder.Get())}};
    // The move keys are buttons of the HUD too. Left in the list of others, each would be found
    // lying over itself.
    const std::vector<Button*> moveKeys{arrows->up.Get(), arrows->down.Get(), arrows->left.Get(),
                                        arrows->right.Get()};
    for (Button* button : hud->GetComponentsInChildren<Button>())
        if (button->sceneObject()->activeInHierarchy() &&
            std::ranges::find(moveKeys, button) == moveKeys.end())
            others.emplace_back("button " + button->sceneObject()->name(), ScreenBox(button->sceneObject()));
    engine::Transform* rows = resources->resourcesHolder->transform();
    // Every visible row counts here, with or without a ProgressBar, because the whole block of
    // rows has to stay uncovered.
    for (std::size_t i = 0; i < rows->childCount(); ++i)
        if (engine::SceneObject* row = rows->GetChild(i)->sceneObject(); row->activeSelf())
            others.emplace_back("resource row " + std::to_string(i), ScreenBox(row));
    World::FlightInfoDrawer& flight = *World::FlightInfoDrawer::main;
    // Both placements are offered and the hidden or absent texts drop out, so the loop needs no
    // knowledge of which corner layout is in use. The drawn pixels are taken, since a text's
    // rectangle can be larger than its letters.
    for (TextAdapter* text : {flight.heightText.Get(), flight.velocityText.Get(), flight.heightTextSide.Get(),
                              flight.velocityTextSide.Get()})
        if (text && text->sceneObject()->activeInHierarchy())
            others.emplace_back("location text", Drawn(text->sceneObject(), "location"));

    const Box safe = SafeArea();
    const Box listed = Drawn(label->sceneObject(), "cheats");
    ASSERT_FALSE(Empty(listed)) << "the cheats draw";
    EXPECT_TRUE(safe.Contains(listed, 0)) << "cheats leave the safe area: " << Describe(listed);
    for (const auto& [name, box] : others)
        EXPECT_FALSE(Overlap(listed, box)) << "cheats " << Describe(listed) << " over " << name;

    // Upright the move keys stand above the turn keys; turned, beside them, right of the resource rows.
    for (Button* key : moveKeys) {
        // A key is measured by its rectangle, the cheats by their pixels: the keys keep clear with
        // their full area, not just with the picture on them.
        const Box drawn = ScreenBox(key->sceneObject());
        EXPECT_TRUE(key->sceneObject()->activeInHierarchy()) << "move key hidden with RCS on";
        EXPECT_TRUE(safe.Contains(drawn, 0)) << "move key leaves the safe area: " << Describe(drawn);
        EXPECT_FALSE(Overlap(drawn, listed)) << "move key " << Describe(drawn) << " over the cheats";
        for (const auto& [name, box] : others)
            EXPECT_FALSE(Overlap(drawn, box)) << "move key " << Describe(drawn) << " over " << name;
    }
}

TEST_P(FlightHudWindow, TheCornerReachesTheSafeAreasRightEdge) {
    // Upright nothing stands beside the throttle window, so it takes the edge; turned, the side buttons do.
    const Box safe = SafeArea();
    // Starts at the throttle window's right edge and moves out to any visible staging button that
    // reaches further, so one check fits both layouts.
    float right = ScreenBox(layout->throttleWindow->sceneObject()).max.x;
    for (engine::SceneObject* button : {layout->openStagingBelow.Get(), layout->openStagingSide.Get(),
                                        layout->closeStagingBelow.Get(), layout->closeStagingSide.Get()})
        if (button && button->activeInHierarchy()) right = std::max(right, ScreenBox(button).max.x);
    // The corner may stop at most 40 pixels short of the edge and pass it by no more than half a
    // pixel of rounding. In portrait the edge is 540, so the corner must end between 500 and
    // 540.5.
    EXPECT_LE(safe.max.x - right, 40.0f) << "the corner ends at " << right << " of " << safe.max.x;
    EXPECT_LE(right, safe.max.x + 0.5f);
    if (!GetParam().cramped) {
        const float window = ScreenBox(layout->throttleWindow->sceneObject()).max.x;
        // Upright the window itself has to come close, without help from a button: with the edge
        // at 540 it must reach at least 516.
        EXPECT_LE(safe.max.x - window, 24.0f) << "the throttle window ends at " << window;
    }
}

TEST_P(FlightHudWindow, TheThrottleFillsAlongItsCurveAndAnAstronautGetsTheFlagInstead) {
    World::ThrottleDrawer& throttle = *layout->throttleDrawer;
    rocket->throttle->throttlePercent.SetValue(0.5f);
    engine::Image& fill = *throttle.throttleSlider->slider;
    app.Frames(3);
    // The fill's rectangle spans the slider's full travel, while the picture covers only the
    // filled part of it; the comparison below rests on that difference.
    const Box travel = ScreenBox(fill.sceneObject());
    // The filled part: the fill hidden against shown.
    const Box filled = Drawn(fill.sceneObject(), "throttle-half");
    ASSERT_FALSE(Empty(filled));
    // The fill is the throttle to the power 0.625, so half throttle stands at about 0.648 of the
    // travel: roughly 130 pixels of 200, where a straight scale would show 100. The two pixels of
    // tolerance are far too few to confuse them.
    const float expected = std::pow(0.5f, 0.625f) * travel.height();
    EXPECT_NEAR(filled.height(), expected, 2.0f) << Describe(filled) << " of " << Describe(travel);
    EXPECT_NEAR(filled.min.y, travel.min.y, 2.0f) << "filled from the bottom";

    // The throttle's own colours (the slider's track and fill, the ignition button) inside its window.
    const Box window = ScreenBox(layout->throttleWindow->sceneObject());
    // Counts pixels within 10 per channel of one of the colours, with the window's box clipped to
    // the shot so that no pixel outside it is read. The two dark colours lie close enough that a
    // shade between them, such as (36, 44, 64), counts twice; the result is a measure and not an
    // exact area.
    const auto throttlePixels = [&](const engine::Texture& shot) {
        constexpr Color32 kColours[] = {
            {0x1E, 0x26, 0x38, 255}, {0x3D, 0x8B, 0xFF, 255}, {0x2A, 0x32, 0x48, 255}};
        int count = 0;
        for (int y = std::max(0, int(window.min.y)); y < std::min(shot.height(), int(window.max.y)); ++y)
            for (int x = std::max(0, int(window.min.x)); x < std::min(shot.width(), int(window.max.x)); ++x) {
                const Color32 p = shot.GetPixel(x, y);
                for (const Color32& c : kColours)
                    count +=
                        std::abs(p.r - c.r) <= 10 && std::abs(p.g - c.g) <= 10 && std::abs(p.b - c.b) <= 10;
            }
        return count;
    };
    // The rocket's own darker bands stand behind the window on a narrow screen: out of the picture.
    rocket->partHolder->sceneObject()->SetActive(false);
    app.Frames(2);
    // Both shots are searched in the same box, measured while the throttle was showing, so the
    // astronaut's shot is judged on the very place the throttle has left.
    auto flying = app.Shot((std::string(GetParam().name) + "-throttle").c_str());
    ASSERT_TRUE(flying);
    EXPECT_GT(throttlePixels(*flying), 1000) << "the window draws while the rocket flies";

    // The rocket stays in the world; only the player changes, and the HUD gets a few frames to
    // follow before the second shot.
    World::Astronaut_EVA* eva = testing::MakeEvaAstronaut(rocket->location->Value());
    World::PlayerController::main->player.SetValue(eva);
    app.Frames(5);
    auto walking = app.Shot((std::string(GetParam().name) + "-eva").c_str());
    ASSERT_TRUE(walking);
    // Zero is meant strictly: a single pixel near one of the three colours inside that box fails
    // the test, including one from whatever the HUD shows there instead.
    EXPECT_EQ(throttlePixels(*walking), 0) << "no throttle for an astronaut";
    auto* resources = Find<World::ResourceDrawer>();
    ASSERT_TRUE(resources && resources->plantFlagButton);
    EXPECT_FALSE(Empty(Drawn(resources->plantFlagButton->sceneObject(), "flag-button")))
        << "the flag button shows";
}

// Two tanks picked for a transfer: a gauge over each, and the line from the first to the second between
// them.
TEST_P(FlightHudWindow, TransferGaugesSitOverTheirTanksWithTheLineBetween) {
    auto* drawer = Find<World::ResourceTransferDrawer>();
    ASSERT_NE(drawer, nullptr);
    std::vector<Part*> tanks;
    // A tank needs a resource module and a name that begins with "Fuel Tank": find returns 0 only
    // for a match at the very start. Other parts that hold a resource are left out.
    for (Part* part : rocket->partHolder->parts)
        if (!part->GetModules<ResourceModule>().empty() && part->sceneObject()->name().find("Fuel Tank") == 0)
            tanks.push_back(part);
    ASSERT_GE(tanks.size(), 2u) << "the pad rocket has fuel tanks";
    // The lowest and the highest, apart on the screen.
    for (Part* tank : {tanks.front(), tanks.back()}) tank->GetModules<ResourceModule>()[0]->ToggleTransfer();
    // The tanks were toggled front first, so transfer 0 is the one the line starts from and
    // transfer 1 the one being filled. The code below relies on both places.
    ASSERT_EQ(rocket->resources->transfers.size(), 2u);
    // Room in the tank being filled.
    ResourceModule& target = *rocket->resources->transfers[1].group;
    // Takes out half of what the tank holds, so 100 would become 50, and leaves the tank able to
    // receive.
    target.TakeResource(target.ResourceAmount() * 0.5);
    // Close up, so that the gauges stand apart.
    World::PlayerController::main->cameraDistance.SetValue(14.0f);
    // Lets the new camera distance, the gauges and the line settle before the drawer is stopped on
    // the next step; after that nothing would bring them into place.
    app.Frames(40);
    // Still from here on, so that hiding one piece at a time shows what it draws.
    drawer->SetEnabled(false);
    World::TransferLine* line = drawer->LinePool()->Items().at(0).Get();
    ASSERT_TRUE(line && line->sceneObject()->activeSelf());
    // A line that kept moving would differ between the two shots by itself, and its box would no
    // longer be what it draws.
    line->SetAnimating(false);

    const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
    ASSERT_TRUE(camera && camera->camera);
    std::vector<engine::Vector2> points;
    std::vector<Box> gauges;
    const std::string name = GetParam().name;
    for (std::size_t i = 0; i < 2; ++i) {
        const RocketResources::Transfer& transfer = rocket->resources->transfers[i];
        // The gauge is expected over the tank's centre of mass, so that point is taken from the
        // part's own space to the world and then to screen pixels. Gauge i in the pool belongs to
        // transfer i.
        const engine::Vector2 local = transfer.part->centerOfMass.Value();
        const engine::Vector3 screen = camera->camera->WorldToScreenPoint(
            transfer.part->transform()->TransformPoint({local.x, local.y, 0}));
        points.push_back({screen.x, screen.y});
        World::TransferGauge* gauge = drawer->GaugePool()->Items().at(i).Get();
        ASSERT_TRUE(gauge && gauge->sceneObject()->activeSelf());
        const Box pixels = Drawn(gauge->sceneObject(), "transfer-gauge-" + std::to_string(i));
        ASSERT_FALSE(Empty(pixels)) << "gauge " << i;
        EXPECT_NEAR(pixels.centre().x, screen.x, 2.0f) << "gauge " << i << " " << Describe(pixels);
        EXPECT_NEAR(pixels.centre().y, screen.y, 2.0f) << "gauge " << i << " " << Describe(pixels);
        gauges.push_back(pixels);
    }
    // Ends the test here if they touch, because the line can only be measured in a gap between the
    // two gauges.
    ASSERT_FALSE(Overlap(gauges[0], gauges[1])) << "the tanks stand apart on the screen";
    const Box between = Drawn(line->sceneObject(), "transfer-line");
    ASSERT_FALSE(Empty(between)) << "the line shows between the gauges";
    // Halfway between the two tank centres: (270, 300) and (270, 500) give (270, 400), and the
    // visible line must be centred within 8 pixels of that.
    const engine::Vector2 middle{(points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2};
    // The gauges' see-through backgrounds let a little of the line show under them, more under the emptier.
    EXPECT_NEAR(between.centre().x, middle.x, 8.0f) << Describe(between);
    EXPECT_NEAR(between.centre().y, middle.y, 8.0f) << Describe(between);
    EXPECT_GE(between.min.y, std::min(points[0].y, points[1].y) - 2) << Describe(between);
    EXPECT_LE(between.max.y, std::max(points[0].y, points[1].y) + 2) << Describe(between);
    // Width plus height is never less than a straight line's length, whatever its slant, so this
    // holds for tanks above or beside each other. Only half the distance is asked for, as the
    // gauges cover both ends: centres 200 pixels apart need more than 100.
    EXPECT_GT(between.height() + between.width(),
              0.5f * std::hypot(points[1].x - points[0].x, points[1].y - points[0].y))
        << "it runs from gauge to gauge: " << Describe(between);
}

// Coming down on the Moon, moving sideways: an arrow for each, with its text, on the screen and off the
// buttons.
TEST_P(FlightHudWindow, DescendingOnTheMoonBothArrowsAndTheirTextsStayInTheSafeAreaOffTheButtons) {
    auto* arrows = Find<World::VelocityArrowDrawer>();
    ASSERT_NE(arrows, nullptr);
    engine::Ref<Planet> moon = *Base::planetLoader->planets.Find("Moon");
    ASSERT_TRUE(moon);
    // 2 km over the ground, under the Moon's arrow height.
    double height = 3000;
    for (int i = 0; i < 4; ++i)
        height += 2000 - Location(moon, {0, moon->Radius() + height}, {}).TerrainHeight();
    // The position lies straight along y from the Moon's centre, so the velocity reads directly as
    // 6 to the right and 12 down, and both arrows have something to show.
    const Location location(moon, {0, moon->Radius() + height}, {6, -12});
    MoveRocketTo(location);
    app.Frames(20);
    // Stops the clock so the rocket and its arrows hold still between the shots below. Frames
    // still run and draw, which is why hiding an object continues to show up.
    engine::Time::SetTimeScale(0);
    app.Frames(3);

    const Box safe = SafeArea();
    std::vector<Box> buttons;
    for (Button* button : hud->GetComponentsInChildren<Button>())
        if (button->sceneObject()->activeInHierarchy()) buttons.push_back(ScreenBox(button->sceneObject()));
    const std::string name = GetParam().name;
    // Horizontal first, vertical second: the last checks read drawn[0] and drawn[1] in that order.
    const std::pair<const char*, World::Arrow*> both[] = {{"horizontal", &arrows->velocity_X},
                                                          {"vertical", &arrows->velocity_Y}};
    std::vector<Box> drawn;
    for (const auto& [which, arrow] : both) {
        ASSERT_TRUE(arrow->holder->sceneObject()->activeSelf()) << which << " arrow shown";
        EXPECT_FALSE(arrow->text->Text().empty()) << which;
        // The arrow, its shadow and its text, under the one object the drawer never switches.
        engine::SceneObject* whole = arrow->holder->transform()->parent()->sceneObject();
        const Box pixels = Drawn(whole, std::string("arrow-") + which);
        ASSERT_FALSE(Empty(pixels)) << which << " draws nothing";
        EXPECT_TRUE(safe.Contains(pixels, 0)) << which << " leaves the safe area: " << Describe(pixels);
        for (const Box& button : buttons)
            EXPECT_FALSE(Overlap(pixels, button)) << which << " over a button at " << Describe(button);
        drawn.push_back(pixels);
        // The text draws: the arrow with it against the arrow without.
        const Box text = Drawn(arrow->text->sceneObject(), std::string("arrow-text-") + which);
        EXPECT_FALSE(Empty(text)) << which << " text draws";
    }
    // Moving right and down: one arrow right of the rocket, one below it.
    const Location view = WorldView::main->ViewLocation();
    const engine::Vector2 local = WorldView::ToLocalPosition(view.position);
    const engine::Vector3 origin =
        WorldView::main->worldCamera->camera->WorldToScreenPoint({local.x, local.y, 0});
    // The nearest edge is compared, so the whole arrow with its shadow and text lies right of the
    // rocket, and in the next check wholly below it.
    EXPECT_GT(drawn[0].min.x, origin.x) << "horizontal " << Describe(drawn[0]);
    EXPECT_LT(drawn[1].max.y, origin.y) << "vertical " << Describe(drawn[1]);
    engine::Time::SetTimeScale(1);
}

// Phones upright and a square-ish and a short desktop window, mid-ascent with the stage list open (its
// first stage holding every part) and a plain and a big toast: the turn picture, the angle's row and the
// toast keep off every button and the rocket's column.
class FlightHudShapes : public FlightHudWindow {};

TEST_P(FlightHudShapes, TheAscentWithTheStageListOpenAndAToastKeepsOffTheButtons) {
    // An assertion in the loop returns from the test early. The destructor runs on that way out as
    // well, so the clock never stays stopped.
    struct Restore {
        ~Restore() { engine::Time::SetTimeScale(1); }
    } restore;
    // Climbing straight up from the pad, well inside the atmosphere.
    const Location pad = rocket->location->Value();
    // Positions count from the planet's centre, so the normalized position points straight up at
    // the pad. Using it for both the 1500 of height and the speed of 200 leaves no sideways
    // motion.
    const Double2 up = pad.position.normalized();
    const Location climbing(pad.planet, pad.position + up * 1500.0, up * 200.0);
    MoveRocketTo(climbing);
    app.Frames(3);
    engine::Time::SetTimeScale(0);
    StagingDrawer& staging = *layout->stagingDrawer;
    // Stages are added by invoking the button's own click, the way a player adds them. All parts
    // then go into the front stage, which makes its entry in the list as large as this rocket
    // allows.
    for (int i = 0; i < 3; ++i) staging.addStageButton_Attached->onClick.Invoke(InputEndData{});
    for (Part* part : rocket->partHolder->parts) rocket->staging->stages.front()->AddPart(part, false, false);
    World::FlightInfoDrawer& flight = *World::FlightInfoDrawer::main;
    // The challenge toast goes through the game's translated sentence with a challenge name put
    // in, so its length is a real one. The bool beside each text is passed on to Log and tells the
    // two toasts apart.
    const std::string challenge = std::string(TranslationState::current()
                                                  .Challenges_Completed()
                                                  .InjectText("Reach Low Earth Orbit", "challenge")
                                                  .GetText());
    const std::pair<const char*, std::pair<std::string, bool>> toasts[] = {{"toast", {"Reached 10km", false}},
                                                                           {"challenge", {challenge, true}}};
    const Box screen{{0, 0}, {float(GetParam().width), float(GetParam().height)}};
    // The line above the rocket, where its velocity arrow points while it climbs.
    const float margin = World::AngleReadoutLayout::kMargin * hud->transform()->lossyScale().x;
    const Box column{{screen.centre().x - margin, screen.centre().y},
                     {screen.centre().x + margin, screen.max.y}};
    // Four passes: each toast with the throttle showing, then each with the stage list open. A
    // pass that opens the list closes it again at its end, because ToggleEditMode only flips the
    // state and the next pass counts on starting closed.
    for (const bool editing : {false, true})
        for (const auto& [shotName, toast] : toasts) {
            SCOPED_TRACE(editing ? "stage list open" : "throttle shown");
            SCOPED_TRACE(toast.first);
            if (editing) staging.ToggleEditMode();
            app.Frames(4);
            MsgDrawer::main->Log(toast.first, toast.second);
            app.Frames(30);
            // Without an angle to show, the turn picture and the angle's row would not be in use
            // and their checks would prove nothing, so the test stops here.
            ASSERT_TRUE(flight.currentAngleInfo && flight.currentAngleInfo->hasAngle)
                << "the ascent readout applies";
            app.Shot((std::string(GetParam().name) + (editing ? "-ascent-staging-" : "-ascent-throttle-") +
                      shotName)
                         .c_str());
            // Collected anew in each pass, since opening the stage list changes which buttons can
            // be tapped.
            const std::vector<std::pair<std::string, Box>> buttons = testing::TapTargets(*hud);
            // The first two entries are picked out by place for the column checks below; the toast
            // is held only to the window and the buttons.
            const std::pair<const char*, Box> shown[] = {
                {"the turn picture", ScreenBox(*flight.turnIndicator)},
                {"the angle's row", ScreenBox(flight.angleText->transform()->parent()->sceneObject())},
                {"the toast", ScreenBox(MsgDrawer::main->text->sceneObject())}};
            for (const auto& [what, box] : shown) {
                EXPECT_TRUE(screen.Contains(box)) << what;
                for (const auto& [name, button] : buttons)
                    EXPECT_FALSE(box.Overlaps(button)) << what << " over " << name;
            }
            // Starting j after i compares each pair of buttons once and never a button with
            // itself.
            for (std::size_t i = 0; i < buttons.size(); ++i)
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(buttons[i].second.Overlaps(buttons[j].second))
                        << buttons[i].first << " over " << buttons[j].first;
            EXPECT_FALSE(shown[0].second.Overlaps(column)) << "the turn picture over the rocket's column";
            EXPECT_FALSE(shown[1].second.Overlaps(column)) << "the angle's row over the rocket's column";
            MsgDrawer::main->Hide();
            if (editing) staging.ToggleEditMode();
        }
}

// The suite has its own class so that its one test runs on these six windows while the inherited
// fixture's tests keep to their own two. GoogleTest accepts only letters, digits and underscores
// in such names, and they must differ, hence "960x540_notch".
INSTANTIATE_TEST_SUITE_P(Shapes, FlightHudShapes,
                         ::testing::Values(Screen{"405x720", 405, 720, std::nullopt, false},
                                           Screen{"1280x720", 1280, 720, std::nullopt, true},
                                           Screen{"1024x960", 1024, 960, std::nullopt, false},
                                           Screen{"1080x2340", 1080, 2340, std::nullopt, false},
                                           Screen{"960x540", 960, 540, std::nullopt, true},
                                           Screen{"960x540_notch", 960, 540, engine::Rect(40, 0, 920, 540),
                                                  true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Portrait leaves the safe area (0, 70) - (540, 920): 70 pixels off the bottom for the home bar
// and 40 off the top for the notch. Turned, the 40 come off the left side alone.
INSTANTIATE_TEST_SUITE_P(Screens, FlightHudWindow,
                         ::testing::Values(Screen{"portrait", 540, 960, engine::Rect(0, 70, 540, 850), false},
                                           Screen{"landscape", 960, 540, engine::Rect(40, 0, 920, 540),
                                                  true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavo
