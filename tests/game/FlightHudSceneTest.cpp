// The whole flight HUD in the flight scene as the game loads it, headless: a rocket launched from a design
// on the pad, flown from the throttle keys and the turn and translation buttons and keys, warped on rails
// and back, its stages edited, and an astronaut on EVA as the player.
#include "tests/game/FlightManagerScene.h"

#include "src/parts/modules/RcsModule.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/FillSlider.h"
#include "src/ui/widgets/ProgressBar.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/parts/Units.h"
#include "src/translations/TranslationState.h"
#include "src/world/Arrowkeys.h"
#include "src/world/Physics.h"
#include "src/world/RocketResources.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"
#include "src/input/InputEndData.h"
#include "src/foundation/util/Double2.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "src/world/scene/hud/AngleReadoutLayout.h"
#include "src/world/scene/hud/ColumnFontFit.h"
#include "src/world/scene/hud/ArrowkeysDrawer.h"
#include "src/world/scene/hud/FlightInfoDrawer.h"
#include "src/world/scene/hud/FlightMenuLayout.h"
#include "src/world/scene/hud/ReadoutWords.h"
#include "src/world/scene/hud/ResourceDrawer.h"
#include "src/world/scene/hud/RocketInfoMenu.h"
#include "src/world/scene/hud/ThrottleDrawer.h"
#include "src/world/scene/hud/RecoverButton.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/ToastClip.h"
#include "engine/math/FloatCurve.h"
#include "src/translations/TranslationState.h"
#include "src/translations/Tavo_Translation.h"
#include "src/input/ScreenTracker.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StageUI.h"

#include "src/app/SceneLoader.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/TapTargets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMeasure.h"
#include "engine/render/Display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {
namespace {

using engine::KeyCode;

// From the bottom: a booster, two equal tanks kept apart by a structural part, a separator, a third tank,
// RCS and the capsule on top.
const std::vector<std::string> kDesign{"Solid Rocket Booster_0_0",
                                       "Fuel Tank_0_0",
                                       "Structural Part_0_1",
                                       "Fuel Tank_0_0",
                                       "Separator_0_1",
                                       "Fuel Tank_0_1",
                                       "RCS Thruster_0_0",
                                       "Capsule_0_0"};

class FlightHudSceneTest : public testing::FlightManagerScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        cache->SaveBuildPersistent(Blueprint(Parts(kDesign), {}, 0, 0, true), false);
        Base::sceneLoader->LoadWorldScene(true);
        const std::string world = SceneLoader::SceneName("World");
        for (int i = 0; i < 200 && !IsActive(world); ++i) driver.Step();
        ASSERT_TRUE(IsActive(world));
        driver.Step();
        ASSERT_TRUE(World::FlightInfoDrawer::main);
        hud = World::FlightInfoDrawer::main->sceneObject();
        while (hud->transform()->parent() && !hud->GetComponent<engine::Canvas>())
            hud = hud->transform()->parent()->sceneObject();
        ASSERT_TRUE(hud->GetComponent<engine::Canvas>());
        layout = World::FlightMenuLayout::main.Get();
        ASSERT_TRUE(layout && layout->throttleDrawer && layout->stagingDrawer);
        throttleDrawer = layout->throttleDrawer.Get();
        arrows = Find<World::ArrowkeysDrawer>();
        resources = Find<World::ResourceDrawer>();
        info = Find<World::RocketInfoMenu>();
        ASSERT_TRUE(arrows && resources && info);
        controller = World::PlayerController::main.Get();
        rocket = dynamic_cast<Rocket*>(controller->player.Value().Get());
        ASSERT_NE(rocket, nullptr) << "the launched design is the player";
    }

    template <class T>
    T* Find() const {
        return hud->GetComponentInChildren<T>(true);
    }
    void Press(KeyCode key) {
        engine::Input::QueueKey(key, true);
        driver.Step();
        engine::Input::QueueKey(key, false);
        driver.Step();
    }
    void Hold(KeyCode key, float seconds) {
        engine::Input::QueueKey(key, true);
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrameSeconds)); ++i) driver.Step();
        engine::Input::QueueKey(key, false);
        driver.Step();
    }
    float ThrottlePercent() const { return rocket->throttle->throttlePercent.Value(); }
    // The rocket `height` m over `pad`, moving `speed` m/s along the ground, still the player.
    void PlaceOver(const Location& pad, double height, double speed) {
        const Double2 up = pad.position.normalized();
        const Location place(pad.planet, pad.position + up * height, Double2(up.y, -up.x) * speed);
        const engine::Ref<Rocket> keep(rocket);
        Physics& physics = *rocket->physics;
        controller->player.SetValue(nullptr);
        physics.SetPhysicsMode(false);
        physics.SetLocationAndState(place, false);
        physics.SetPhysicsMode(true);
        controller->player.SetValue(keep);
        physics.SetLocationAndState(place, true);
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeSelf();
    }
    // The rows the resource panel shows, as the title texts and "bar" plus each bar's count.
    std::vector<std::string> ResourceRows() const {
        std::vector<std::string> rows;
        engine::Transform* holder = resources->resourcesHolder->transform();
        for (std::size_t i = 0; i < holder->childCount(); ++i) {
            engine::SceneObject* row = holder->GetChild(i)->sceneObject();
            if (!row->activeSelf()) continue;
            if (auto* bar = row->GetComponent<ProgressBar>())
                rows.push_back("bar " + bar->countText->Text());
            else
                rows.push_back(row->GetComponentInChildren<TextAdapter>(true)->Text());
        }
        return rows;
    }
    static std::size_t Bars(const std::vector<std::string>& rows) {
        std::size_t bars = 0;
        for (const std::string& row : rows) bars += row.rfind("bar", 0) == 0;
        return bars;
    }

    // The shown pieces of the HUD's right side by name: the corner's windows and buttons, the map and
    // recover buttons and each drawn line of the location texts.
    std::vector<std::pair<std::string, testing::Box>> RightSide() const {
        std::vector<std::pair<std::string, testing::Box>> boxes;
        for (engine::Transform* t : hud->GetComponentsInChildren<engine::Transform>(false)) {
            const std::string& name = t->sceneObject()->name();
            if (name == "Throttle Window" && !throttleDrawer->menuHolder->activeInHierarchy()) continue;
            if (name == "Throttle Window" || name == "Map Button" ||
                name.find("Staging Below") != name.npos || name.find("Staging Side") != name.npos ||
                name.find("Use Stage") != name.npos)
                boxes.emplace_back(name, testing::ScreenBox(t->sceneObject()));
        }
        if (const World::RecoverButton* recover = World::RecoverButton::main.Get();
            recover && recover->button->activeInHierarchy())
            boxes.emplace_back("Recover", testing::ScreenBox(recover->button.Get()));
        for (const engine::Ref<engine::SceneObject>& texts :
             {layout->locationTextBelow, layout->locationTextSide})
            if (texts->activeInHierarchy())
                for (const engine::TextLabel* label :
                     texts->GetComponentsInChildren<engine::TextLabel>(false))
                    if (!label->text().empty())
                        boxes.emplace_back("\"" + label->text() + "\"", testing::DrawnBox(*label));
        return boxes;
    }
    // The two columns of height and speed readouts: below the throttle and beside it.
    struct ReadoutColumn {
        const char* where;
        engine::SceneObject* place;
        TextAdapter* texts[2];  // height, speed
    };
    std::array<ReadoutColumn, 2> ReadoutColumns() const {
        const World::FlightInfoDrawer& drawer = *World::FlightInfoDrawer::main;
        return {
            {{"below", layout->locationTextBelow.Get(), {drawer.heightText.Get(), drawer.velocityText.Get()}},
             {"beside",
              layout->locationTextSide.Get(),
              {drawer.heightTextSide.Get(), drawer.velocityTextSide.Get()}}}};
    }
    // The height (over the terrain near the ground) and the speed the readouts show for the rocket now.
    std::array<std::string, 2> ShownValues() const {
        const Location now = rocket->location->Value();
        const bool overTerrain =
            World::FlightInfoDrawer::UsesTerrainHeight(now.TerrainHeight(), now.Height());
        return {World::ReadoutWords::KeepWhole(
                    Units::FormatDistance(overTerrain ? now.TerrainHeight() : now.Height(), true)),
                World::ReadoutWords::KeepWhole(Units::FormatSpeed(now.velocity.magnitude(), true, false))};
    }
    // The recover button as it shows once the player may end the mission.
    void ShowRecover(bool shown) {
        World::RecoverButton::main->button->SetActive(shown);
        layout->UpdateLayout();
        driver.Step();
    }

    engine::SceneObject* hud = nullptr;
    World::FlightMenuLayout* layout = nullptr;
    World::ThrottleDrawer* throttleDrawer = nullptr;
    World::ArrowkeysDrawer* arrows = nullptr;
    World::ResourceDrawer* resources = nullptr;
    World::RocketInfoMenu* info = nullptr;
    World::PlayerController* controller = nullptr;
    Rocket* rocket = nullptr;
};

TEST_F(FlightHudSceneTest, ThePadRocketFlownFromTheHudWarpedEditedAndLeftOnEva) {
    // On the pad: every readout of the rocket, its tanks and booster in the panel.
    EXPECT_EQ(info->partCountText->Text(), std::to_string(kDesign.size()));
    EXPECT_TRUE(Shown(info->menuHolder));
    EXPECT_EQ(info->timewarpText->Text(), "1x");
    const std::string height = World::FlightInfoDrawer::main->heightText->Text();
    EXPECT_EQ(height.rfind(World::ReadoutWords::KeepWhole("Height (Terrain):"), 0), 0u) << height;
    EXPECT_EQ(World::FlightInfoDrawer::main->heightTextSide->Text(), height);
    const std::vector<std::string> padRows = ResourceRows();
    // Three tank groups (the equal two apart), the booster last under its own type.
    EXPECT_EQ(padRows,
              (std::vector<std::string>{"Liquid fuel:", "bar ", "bar ", "bar ", "Solid fuel:", "bar "}));
    EXPECT_TRUE(Shown(throttleDrawer->menuHolder));
    EXPECT_TRUE(Shown(arrows->menuHolder));

    // X, Left Shift held one second (half the slider's travel), Z, X.
    Press(KeyCode::X);
    EXPECT_EQ(ThrottlePercent(), 0.0f);
    Hold(KeyCode::LeftShift, 1.0f);
    EXPECT_NEAR(throttleDrawer->throttleSlider->slider->fillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(ThrottlePercent(), std::pow(0.5f, 1.6f), 0.02f);
    Press(KeyCode::Z);
    EXPECT_EQ(ThrottlePercent(), 1.0f);
    EXPECT_EQ(throttleDrawer->throttlePercentText->Text(), "100%");
    Press(KeyCode::X);
    EXPECT_EQ(ThrottlePercent(), 0.0f);

    // Turning and translating by the buttons and the keys.
    Arrowkeys& keys = *rocket->arrowkeys;
    arrows->turnRight->onKey.SetValue(true);
    driver.Step();
    EXPECT_EQ(keys.turnAxis.Value(), 1.0f);
    arrows->turnRight->onKey.SetValue(false);
    driver.Step();
    EXPECT_EQ(keys.turnAxis.Value(), 0.0f);
    engine::Input::QueueKey(KeyCode::Q, true);
    driver.Step();
    EXPECT_EQ(keys.turnAxis.Value(), -1.0f);
    engine::Input::QueueKey(KeyCode::Q, false);
    driver.Step();
    arrows->up->onKey.SetValue(true);
    driver.Step();
    EXPECT_EQ(keys.rawArrowkeysAxis.Value().y, 1.0f);
    arrows->up->onKey.SetValue(false);
    driver.Step();
    engine::Input::QueueKey(KeyCode::D, true);
    driver.Step();
    EXPECT_EQ(keys.rawArrowkeysAxis.Value().x, 1.0f);
    engine::Input::QueueKey(KeyCode::D, false);
    driver.Step();
    const bool rcsBefore = keys.rcs.Value();
    Press(KeyCode::R);
    EXPECT_NE(keys.rcs.Value(), rcsBefore) << "the rocket has an RCS thruster";

    // On rails the throttle, the arrow keys and the rocket's resource rows go; back in real time they
    // return and the rows are rebuilt.
    auto* clock = dynamic_cast<World::FlightWorldTime*>(WorldTime::main.Get());
    ASSERT_NE(clock, nullptr);
    clock->SetState(25, false, false);
    driver.Step();
    EXPECT_FALSE(Shown(throttleDrawer->menuHolder));
    EXPECT_FALSE(Shown(arrows->menuHolder));
    EXPECT_EQ(Bars(ResourceRows()), 0u);
    EXPECT_EQ(info->timewarpText->Text(), "25x");
    clock->SetState(1, true, false);
    driver.Step();
    EXPECT_TRUE(Shown(throttleDrawer->menuHolder));
    EXPECT_TRUE(Shown(arrows->menuHolder));
    EXPECT_EQ(ResourceRows(), padRows);

    // Editing the stages gives the corner to the staging drawer.
    rocket->staging->editMode.SetValue(true);
    driver.Step();
    EXPECT_FALSE(Shown(throttleDrawer->menuHolder));
    EXPECT_TRUE(layout->stagingDrawer->shown.Value());
    rocket->staging->editMode.SetValue(false);
    driver.Step();
    EXPECT_TRUE(Shown(throttleDrawer->menuHolder));

    // An astronaut out of the capsule, 20 m beside the rocket and 30 m up: no throttle, its fuel row, the
    // flag button off while it falls, on once it stands, and pressing it plants a flag.
    ASSERT_TRUE(World::EvaManager::main);
    World::EvaManager& evaManager = *World::EvaManager::main;
    Location out = rocket->location->Value();
    const double radius = out.position.magnitude();
    out.position = Double2::CosSin(out.position.AngleRadians() + 20 / radius, radius + 30);
    out.velocity = Double2::zero();
    World::Astronaut_EVA* eva = evaManager.SpawnEVA("Test", out, 0, 0, false, 0.5, 0);
    ASSERT_NE(eva, nullptr);
    controller->player.SetValue(eva);
    for (int i = 0; i < 10; ++i) driver.Step();
    EXPECT_FALSE(Shown(throttleDrawer->menuHolder));
    EXPECT_TRUE(layout->throttleDrawer->shown.Value());
    EXPECT_EQ(ResourceRows(), (std::vector<std::string>{"Fuel:", "bar "}));
    ASSERT_TRUE(resources->plantFlagButton);
    EXPECT_TRUE(resources->plantFlagButton->sceneObject()->activeSelf());
    ASSERT_GT(eva->airtime, 0.0f);
    EXPECT_FALSE(resources->plantFlagButton->isEnabled) << "in the air";
    for (int i = 0; i < 2000 && eva->airtime != 0.0f; ++i) driver.Step();
    ASSERT_EQ(eva->airtime, 0.0f) << "never landed";
    driver.Step();
    EXPECT_TRUE(resources->plantFlagButton->isEnabled) << "standing";
    const std::size_t flags = evaManager.flags.size();
    resources->plantFlagButton->onClick.Invoke(InputEndData{});
    driver.Step();
    EXPECT_EQ(evaManager.flags.size(), flags + 1) << "the button plants through the EVA manager";
    EXPECT_EQ(info->partCountText->Text(), "0") << "no rocket: zero parts";
}

// Phones upright from 16:9 to 9:21, a square-ish desktop window, a landscape desktop window and a phone
// on its side, in an order that changes the shape without changing the orientation.
struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{540, 960},  {405, 720},  {1080, 2340}, {1080, 2520},
                                   {1280, 720}, {1024, 960}, {2340, 1080}};
// The same with the short landscape windows besides.
constexpr ScreenSize kCommonScreens[] = {{540, 960},  {405, 720},  {1080, 2340}, {1080, 2520}, {1280, 720},
                                         {1024, 960}, {1280, 480}, {960, 540},   {2340, 1080}};

std::string Name(ScreenSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// The ascent readout at the top at every screen shape: the turn picture and the angle's row on the screen,
// clear of each other, of the line above the rocket, of every panel, button and readout of the HUD, and
// the widest angle the row can show inside it.
TEST_F(FlightHudSceneTest, TheAscentReadoutClearsThePanelsAroundItAtEveryScreenShape) {
    World::FlightInfoDrawer& drawer = *World::FlightInfoDrawer::main;
    ASSERT_TRUE(drawer.turnIndicator && drawer.angleText);
    engine::SceneObject* row = drawer.angleText->transform()->parent()->sceneObject();
    engine::SceneObject* map = hud->Find("Safe Area/Map Button");
    ASSERT_NE(map, nullptr);
    auto* label = drawer.angleText->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    for (const ScreenSize size : kCommonScreens) {
        SCOPED_TRACE(Name(size));
        engine::Display::SetSize(size.width, size.height);
        driver.StepFrames(2);
        const testing::Box screen{{0, 0}, {float(size.width), float(size.height)}};
        const testing::Box picture = testing::ScreenBox(*drawer.turnIndicator);
        const testing::Box angle = testing::ScreenBox(row);
        const std::vector<std::pair<const char*, testing::Box>> around{
            {"the rocket's panel", testing::ScreenBox(info->menuHolder.Get())},
            {"the map button", testing::ScreenBox(map)},
            {"the throttle window", testing::ScreenBox(*layout->throttleWindow)}};
        EXPECT_TRUE(screen.Contains(picture));
        EXPECT_TRUE(screen.Contains(angle));
        EXPECT_FALSE(picture.Overlaps(angle));
        // In the upper half, clear of the controls below.
        EXPECT_GT(std::min(picture.min.y, angle.min.y), size.height / 2.0f) << "down among the controls";
        // The camera holds the rocket at the screen's centre; its velocity arrow points up the line above
        // it while it climbs.
        const float units = hud->transform()->lossyScale().x;
        const float margin = World::AngleReadoutLayout::kMargin * units;
        const testing::Box aboveRocket{{size.width / 2.0f - margin, size.height / 2.0f},
                                       {size.width / 2.0f + margin, float(size.height)}};
        EXPECT_FALSE(picture.Overlaps(aboveRocket)) << "the turn picture over the rocket's line";
        EXPECT_FALSE(angle.Overlaps(aboveRocket)) << "the angle's row over the rocket's line";
        // Big enough to read.
        EXPECT_GE(drawer.turnIndicator->transform()->lossyScale().x / units,
                  World::AngleReadoutLayout::kMinScale - 0.001f);
        std::vector<std::pair<std::string, testing::Box>> panels = RightSide();
        for (Button* button : hud->GetComponentsInChildren<Button>(false))
            panels.emplace_back(button->sceneObject()->name(), testing::ScreenBox(button->sceneObject()));
        engine::Transform* rows = resources->resourcesHolder->transform();
        for (std::size_t i = 0; i < rows->childCount(); ++i)
            if (rows->GetChild(i)->sceneObject()->activeInHierarchy())
                panels.emplace_back("a resource row", testing::ScreenBox(rows->GetChild(i)->sceneObject()));
        for (const auto& [name, box] : panels) {
            EXPECT_FALSE(picture.Overlaps(box)) << "the turn picture over " << name;
            EXPECT_FALSE(angle.Overlaps(box)) << "the angle's row over " << name;
        }
        for (const auto& [name, box] : around) {
            EXPECT_FALSE(picture.Overlaps(box)) << "the turn picture over " << name;
            EXPECT_FALSE(angle.Overlaps(box)) << "the angle's row over " << name;
        }
        // Leaning far left at a high apoapsis: the longest numbers the row shows.
        label->SetText(World::FlightInfoDrawer::AngleText({true, -179.9, -75}, drawer.AngleRowStacked()));
        const engine::Vector2 text = label->rectTransform()->size();
        EXPECT_LE(label->preferredWidth(), text.x + 0.5f) << label->text();
        EXPECT_LE(label->preferredHeight(), text.y + 0.5f) << label->text();
    }
}

// Held in a holder of its own, off the drawer's origin, the angle's row still lands where it was placed.
TEST_F(FlightHudSceneTest, TheAngleRowLandsWhereItWasPlacedWhenHeldOffTheDrawersOrigin) {
    World::FlightInfoDrawer& drawer = *World::FlightInfoDrawer::main;
    ASSERT_TRUE(drawer.angleText);
    engine::Transform* row = drawer.angleText->transform()->parent();
    engine::Display::SetSize(1280, 720);
    driver.StepFrames(2);
    const testing::Box placed = testing::ScreenBox(row->sceneObject());

    engine::SceneObject* holder = engine::SceneObject::Create("Holder", drawer.transform());
    auto* holderRect = holder->AddComponent<engine::RectTransform>();
    holderRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    holderRect->SetSizeDelta({300, 200});
    holderRect->SetAnchoredPosition({40, -30});
    row->SetParent(holder->transform(), true);
    // Another shape and back places the readout again.
    engine::Display::SetSize(1024, 960);
    driver.StepFrames(2);
    engine::Display::SetSize(1280, 720);
    driver.StepFrames(2);
    const testing::Box again = testing::ScreenBox(row->sceneObject());
    EXPECT_NEAR(again.min.x, placed.min.x, 0.5f);
    EXPECT_NEAR(again.min.y, placed.min.y, 0.5f);
    EXPECT_NEAR(again.max.x, placed.max.x, 0.5f);
    EXPECT_NEAR(again.max.y, placed.max.y, 0.5f);
}

// The words of a readout, as the drawer lets its lines break between them.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    World::ReadoutWords::ForEachWord(text, [&](std::string_view word) { words.emplace_back(word); });
    return words;
}

// Below the throttle or beside it, each readout keeps its value whole, its words inside its column and its
// letters readable, at every screen shape: long values far out and fast, short ones near the ground, and a
// translation that writes its units apart from the numbers.
TEST_F(FlightHudSceneTest, TheHeightAndSpeedReadoutsKeepEachValueWholeInsideTheirColumn) {
    struct Case {
        const char* what;
        double height;  // m over the pad
        double speed;   // m/s along the ground
        bool spacedUnits;
    };
    const Case cases[] = {{"far and fast", 1234.5e3, 12345.6, false},
                          {"on the pad", 0, 404.4, false},
                          {"units apart, far and fast", 1234.5e3, 12345.6, true}};
    // Time stands still while the values are read; both it and the texts come back however the test ends.
    struct Restore {
        ~Restore() {
            engine::Time::SetTimeScale(1);
            TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
        }
    } restore;
    const auto columns = ReadoutColumns();
    engine::SceneObject* map = hud->Find("Safe Area/Map Button");
    ASSERT_NE(map, nullptr);
    const Location pad = rocket->location->Value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tavo_Translation table;
        if (c.spacedUnits) {
            table.Meter_Unit().SetVariant(0, " m");
            table.Km_Unit().SetVariant(0, " km");
            table.Meter_Per_Second_Unit().SetVariant(0, " m / s");
        }
        TranslationState::SetTranslation(
            c.spacedUnits ? TranslationState::kNonDefault : TranslationState::kDefault, std::move(table));
        PlaceOver(pad, c.height, c.speed);
        engine::Time::SetTimeScale(0);
        for (const ScreenSize size : kScreens) {
            SCOPED_TRACE(Name(size));
            engine::Display::SetSize(size.width, size.height);
            driver.StepFrames(3);
            const auto values = ShownValues();
            const testing::Box screen{{0, 0}, {float(size.width), float(size.height)}};
            const testing::Box mapBox = testing::ScreenBox(map);
            int shown = 0;
            for (const ReadoutColumn& column : columns) {
                if (!column.place->activeInHierarchy()) continue;
                ++shown;
                SCOPED_TRACE(column.where);
                for (int i = 0; i < 2; ++i) {
                    auto* label = column.texts[i]->GetComponent<engine::TextLabel>();
                    ASSERT_NE(label, nullptr);
                    const std::vector<std::string> words = Words(label->text());
                    EXPECT_NE(std::find(words.begin(), words.end(), values[i]), words.end())
                        << "'" << values[i] << "' whole in '" << label->text() << "'";
                    const float width = label->rectTransform()->size().x;
                    for (const std::string& word : words)
                        EXPECT_LE(engine::TextMeasure::current().Measure(word, label->settings()).x,
                                  width + 0.5f)
                            << "'" << word << "' of '" << label->text() << "' breaks inside, the column is "
                            << width << " wide";
                    const testing::Box box = testing::ScreenBox(label->sceneObject());
                    EXPECT_TRUE(screen.Contains(box)) << label->text();
                    EXPECT_FALSE(box.Overlaps(mapBox)) << label->text() << " under the map button";
                    // Letters at least 16 pixels high on the screen.
                    EXPECT_GE(label->fontSize() * box.width() / width, 16.0f) << label->text();
                }
            }
            EXPECT_EQ(shown, 1) << "one column of readouts at a time";
        }
    }
}

// The text with its no-break spaces as plain blanks.
std::string ReplacedNoBreaks(std::string text) {
    const std::string noBreak(World::ReadoutWords::kNoBreakSpace);
    for (std::size_t at = text.find(noBreak); at != std::string::npos; at = text.find(noBreak, at))
        text.replace(at, noBreak.size(), " ");
    return text;
}

// Below the throttle or beside it, at every screen shape, each readout reads as its label over its value:
// the label on one line (broken between its words only where one line would need letters too small to
// read), the value right under it (or beside it where the column is wide enough), no blank line between
// them, and the gap between the height and the speed instead.
TEST_F(FlightHudSceneTest, EachReadoutReadsAsItsLabelOverItsValueWithTheGapBetweenTheReadouts) {
    struct Case {
        const char* what;
        double height;  // m over the pad
        double speed;   // m/s along the ground
    };
    const Case cases[] = {{"on the pad", 0, 0}, {"far and fast", 1234.5e3, 12345.6}};
    struct Restore {
        ~Restore() { engine::Time::SetTimeScale(1); }
    } restore;
    Tavo_Translation& texts = TranslationState::current();
    const auto columns = ReadoutColumns();
    // The label of a readout's text: what stands before its value, without the blanks and line ends.
    const auto labelOf = [](const TranslationField& field, std::string_view placeholder) {
        std::string label(field.InjectText("", placeholder).GetText());
        while (!label.empty() && (label.back() == ' ' || label.back() == '\n')) label.pop_back();
        return World::ReadoutWords::KeepWhole(label);
    };
    const Location pad = rocket->location->Value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceOver(pad, c.height, c.speed);
        engine::Time::SetTimeScale(0);
        for (const ScreenSize size : kCommonScreens) {
            SCOPED_TRACE(Name(size));
            engine::Display::SetSize(size.width, size.height);
            driver.StepFrames(3);
            const bool portrait = Base::screenTracker->Portrait();
            const Location now = rocket->location->Value();
            const bool overTerrain =
                World::FlightInfoDrawer::UsesTerrainHeight(now.TerrainHeight(), now.Height());
            const std::string labels[] = {
                labelOf(overTerrain
                            ? (portrait ? texts.Height_Terrain_Vertical() : texts.Height_Terrain_Horizontal())
                            : (portrait ? texts.Height_Vertical() : texts.Height_Horizontal()),
                        "height"),
                labelOf(portrait ? texts.Velocity_Vertical() : texts.Velocity_Horizontal(), "speed")};
            const auto values = ShownValues();
            const float units = hud->transform()->lossyScale().x;
            for (const ReadoutColumn& column : columns) {
                if (!column.place->activeInHierarchy()) continue;
                SCOPED_TRACE(column.where);
                testing::Box drawn[2];
                float line = 0;  // canvas units
                for (int i = 0; i < 2; ++i) {
                    auto* label = column.texts[i]->GetComponent<engine::TextLabel>();
                    ASSERT_NE(label, nullptr);
                    const float width = label->rectTransform()->size().x;
                    const std::vector<std::string> words = Words(label->text());
                    std::vector<std::string> broken;
                    for (const std::string& word : Words(ReplacedNoBreaks(labels[i]))) broken.push_back(word);
                    broken.push_back(values[i]);
                    const bool whole = words == std::vector<std::string>{labels[i], values[i]};
                    EXPECT_TRUE(whole || words == broken)
                        << "the label, then the value: '" << label->text() << "'";
                    engine::TextSettings readable = label->settings();
                    readable.fontSize = World::FlightInfoDrawer::kMinLetterPixels / readable.pixelScale;
                    if (!whole) {
                        EXPECT_GT(engine::TextMeasure::current().Measure(labels[i], readable).x,
                                  World::ColumnFontFit::Room(width))
                            << "the label broken though it fits whole with readable letters";
                    }

                    for (const std::string& word : Words(label->text()))
                        EXPECT_LE(engine::TextMeasure::current().Measure(word, label->settings()).x,
                                  width + 0.5f)
                            << "'" << word << "' breaks inside, the column is " << width << " wide";
                    line = engine::TextMeasure::current().Measure("0", label->settings()).y;
                    EXPECT_LE(label->preferredHeight(),
                              static_cast<float>(whole ? 2 : broken.size()) * line + 0.5f)
                        << "more than the label's lines and the value's: '" << label->text() << "'";
                    drawn[i] = testing::DrawnBox(*label);
                }
                EXPECT_GE(drawn[0].min.y - drawn[1].max.y, line * units / 4)
                    << "the speed right under the height's value";
            }
        }
    }
}

// At every screen shape, with the stage list shut and open: each shown button of the HUD on the screen and
// clear of every other, so a tap meant for one never lands on another (the staging buttons beside the
// arrow keys on tall phones).
TEST_F(FlightHudSceneTest, TheHudsButtonsKeepOffEachOtherAtEveryScreenShape) {
    StagingDrawer& staging = *layout->stagingDrawer;
    for (int i = 0; i < 3; ++i) staging.addStageButton_Attached->onClick.Invoke(InputEndData{});
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "stage list open" : "stage list shut");
        if (editing) staging.ToggleEditMode();
        for (const ScreenSize size : kCommonScreens) {
            SCOPED_TRACE(Name(size));
            engine::Display::SetSize(size.width, size.height);
            driver.StepFrames(2);
            const testing::Box screen{{0, 0}, {float(size.width), float(size.height)}};
            const std::vector<std::pair<std::string, testing::Box>> buttons = testing::TapTargets(*hud);
            ASSERT_FALSE(buttons.empty());
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                EXPECT_TRUE(screen.Contains(buttons[i].second)) << buttons[i].first;
                for (std::size_t j = i + 1; j < buttons.size(); ++j)
                    EXPECT_FALSE(buttons[i].second.Overlaps(buttons[j].second))
                        << buttons[i].first << " over " << buttons[j].first;
            }
            // Shrunk to make room, they stay big enough to tap.
            const float units = hud->transform()->lossyScale().x;
            for (const engine::Ref<engine::SceneObject>& shown :
                 {layout->openStagingBelow, layout->closeStagingBelow})
                if (shown->activeInHierarchy()) {
                    EXPECT_GE(shown->transform()->lossyScale().x / units,
                              World::FlightMenuLayout::kMinStagingButtonScale - 0.001f);
                }
        }
        if (editing) staging.ToggleEditMode();
    }
}

// With every stage fired the use-stage button is gone: the staging buttons keep their full size where
// the row without it clears the arrow keys, and still keep off them.
TEST_F(FlightHudSceneTest, WithoutStagesTheStagingButtonsKeepTheirSizeBesideTheArrowKeys) {
    StagingDrawer& staging = *layout->stagingDrawer;
    engine::Display::SetSize(1080, 2340);
    driver.StepFrames(2);
    for (int fired = 0; fired < 16 && layout->useStageButtonBelow->activeInHierarchy(); ++fired) {
        staging.UseFirstStage();
        driver.StepFrames(2);
    }
    ASSERT_FALSE(layout->useStageButtonBelow->activeInHierarchy()) << "no stages left";
    const float units = hud->transform()->lossyScale().x;
    const testing::Box keys = testing::ScreenBox(layout->bottomLeftControls->sceneObject());
    for (const engine::Ref<engine::SceneObject>& button : {layout->openStagingBelow, layout->closeStagingBelow}) {
        SCOPED_TRACE(button->name());
        ASSERT_TRUE(button->activeInHierarchy());
        EXPECT_NEAR(button->transform()->lossyScale().x / units, 1.0f, 0.001f) << "shrunk with room to spare";
        EXPECT_FALSE(testing::ScreenBox(button.Get()).Overlaps(keys));
    }
}

// Phones upright, a phone-sized window, tall phones, landscape desktop windows (a square-ish and a short one)
// and a phone turned.
struct CornerScreen {
    int width, height;
};
const CornerScreen kCornerScreens[] = {{540, 960},  {405, 720},  {1080, 2340}, {1080, 2520}, {1280, 720},
                                       {1024, 960}, {1280, 480}, {960, 540},   {2340, 1080}};

std::string Named(const CornerScreen& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Phones upright and desktop windows: the recover button, and a toast of each size with the recover button
// shown and hidden, stay on the screen and clear of the throttle window, the readouts, the corner's
// buttons and each other.
TEST_F(FlightHudSceneTest, ToastsAndTheRecoverButtonLeaveTheThrottleWindowAndTheReadoutsFree) {
    const std::string challenge = std::string(
        TranslationState::current().Challenges_Completed().InjectText("Reach 10km", "challenge").GetText());
    MsgDrawer& toast = *MsgDrawer::main;
    // Recover set once, then the window resized: the layout follows the size by itself.
    for (const bool recover : {true, false}) {
        SCOPED_TRACE(recover ? "recover shown" : "recover hidden");
        ShowRecover(recover);
        for (const CornerScreen& size : kCornerScreens) {
            SCOPED_TRACE(Named(size));
            engine::Display::SetSize(size.width, size.height);
            driver.StepFrames(2);
            const testing::Box screen{{0, 0}, {float(size.width), float(size.height)}};
            const auto around = RightSide();
            EXPECT_GE(layout->throttleWindow->transform()->localScale().y,
                      World::FlightMenuLayout::kMinThrottleScale)
                << "the throttle window is left a usable size";
            if (recover) {
                const testing::Box button = testing::ScreenBox(World::RecoverButton::main->button.Get());
                EXPECT_TRUE(screen.Contains(button));
                for (const auto& [name, box] : around) {
                    if (name == "Recover") continue;
                    EXPECT_FALSE(button.Overlaps(box)) << "Recover over " << name;
                }
            }
            for (const auto& [text, big] :
                 {std::pair{std::string("Time acceleration: 5x"), false}, std::pair{challenge, true}}) {
                toast.Log(text, big);
                driver.StepFrames(20);
                ASSERT_TRUE(toast.text->sceneObject()->activeInHierarchy());
                const testing::Box shown = testing::ScreenBox(toast.text->sceneObject());
                EXPECT_TRUE(screen.Contains(shown)) << text;
                for (const auto& [name, box] : around)
                    EXPECT_FALSE(shown.Overlaps(box)) << text << " over " << name;
                toast.Hide();
            }
        }
    }
    ShowRecover(false);
}

// Short and long toasts, plain and big, at every screen shape: each settles at one size, its lines kept the
// label's padding off the edges of its box, and a one-line text gets a box just around it, not a wide band.
TEST_F(FlightHudSceneTest, EveryToastReadsAtOneSizeInABoxAroundItsText) {
    const std::string challenge = std::string(TranslationState::current()
                                                  .Challenges_Completed()
                                                  .InjectText("Reach Low Earth Orbit", "challenge")
                                                  .GetText());
    const std::pair<std::string, bool> toasts[] = {{"No control", false},
                                                   {"Out of Liquid fuel", false},
                                                   {"Reached low Earth orbit", true},
                                                   {challenge, true}};
    MsgDrawer& toast = *MsgDrawer::main;
    auto* label = toast.text->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->padding().x, 0.0f);
    ASSERT_GT(label->padding().y, 0.0f);
    for (const CornerScreen& size : kCornerScreens) {
        SCOPED_TRACE(Named(size));
        engine::Display::SetSize(size.width, size.height);
        driver.StepFrames(2);
        for (const auto& [text, big] : toasts) {
            SCOPED_TRACE(text);
            toast.Log(text, big);
            driver.StepFrames(40);
            ASSERT_TRUE(toast.text->sceneObject()->activeInHierarchy());
            EXPECT_NEAR(toast.text->transform()->localScale().x, 1.0f, 1e-4f) << "settled at one size";
            const float pixels = toast.text->transform()->lossyScale().x;
            const testing::Box box = testing::ScreenBox(toast.text->sceneObject());
            const testing::Box drawn = testing::DrawnBox(*label);
            const engine::Vector2 room = label->padding() * pixels;
            EXPECT_GE(drawn.min.x - box.min.x, room.x - 0.5f) << "the text at the box's left edge";
            EXPECT_GE(box.max.x - drawn.max.x, room.x - 0.5f) << "the text at the box's right edge";
            EXPECT_GE(drawn.min.y - box.min.y, room.y - 0.5f) << "the text at the box's bottom";
            EXPECT_GE(box.max.y - drawn.max.y, room.y - 0.5f) << "the text at the box's top";
            const float line = engine::TextMeasure::current().Measure("0", label->settings()).y * pixels;
            if (drawn.height() < 1.5f * line) {
                EXPECT_LE(box.width() - drawn.width(), 2 * room.x + 2) << "one line in a wide box";
            }
            toast.Hide();
        }
    }
}

// A toast whose clip pops past its final size, at a key above the last or through a steep start between
// two keys, stays on the screen and clear of the corner and the readouts in every frame of the pop.
TEST_F(FlightHudSceneTest, AToastThatPopsPastItsFinalSizeStaysClearAtItsLargest) {
    using Key = engine::FloatCurve::Key;
    struct Case {
        const char* what;
        std::vector<Key> scale;
    };
    const Case cases[] = {{"a key above the last", {{0, 0.8f}, {0.1f, 1.3f}, {0.3f, 1}}},
                          {"a steep start past the last key", {{0, 0.8f, 0, 12}, {0.25f, 1}}}};
    MsgDrawer& toast = *MsgDrawer::main;
    struct Restore {
        MsgDrawer& toast;
        ToastClip clip = toast.msgAnimation;
        ~Restore() { toast.msgAnimation = clip; }
    } restore{toast};
    const std::string challenge = std::string(
        TranslationState::current().Challenges_Completed().InjectText("Reach 10km", "challenge").GetText());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toast.msgAnimation.scale = engine::FloatCurve(c.scale);
        for (const ScreenSize size : kCommonScreens) {
            SCOPED_TRACE(Name(size));
            engine::Display::SetSize(size.width, size.height);
            driver.StepFrames(2);
            const testing::Box screen{{0, 0}, {float(size.width), float(size.height)}};
            const auto around = RightSide();
            float largest = 0;
            toast.Log(challenge);
            for (float t = 0; t < 0.4f; t += kFrameSeconds) {
                const testing::Box shown = testing::ScreenBox(toast.text->sceneObject());
                largest = std::max(largest, toast.text->transform()->localScale().x);
                EXPECT_TRUE(screen.Contains(shown)) << "off the screen at " << t << " s";
                for (const auto& [name, box] : around)
                    EXPECT_FALSE(shown.Overlaps(box)) << "over " << name << " at " << t << " s";
                driver.Step();
            }
            EXPECT_GT(largest, 1.05f) << "the pop shows";
            toast.Hide();
        }
    }
}

// The stage list opened from the HUD grows up from above the height and speed texts, not over them, and a
// toast keeps off the list.
TEST_F(FlightHudSceneTest, TheStagingListStaysClearOfTheReadouts) {
    StagingDrawer& staging = *layout->stagingDrawer;
    for (int i = 0; i < 3; ++i) staging.addStageButton_Attached->onClick.Invoke(InputEndData{});
    staging.ToggleEditMode();
    driver.StepFrames(2);
    ASSERT_TRUE(staging.menuHolder->sceneObject()->activeInHierarchy());
    ASSERT_EQ(staging.rows.size(), rocket->staging->stages.size());
    const std::string challenge = std::string(
        TranslationState::current().Challenges_Completed().InjectText("Reach 10km", "challenge").GetText());
    for (const CornerScreen& size : kCornerScreens) {
        SCOPED_TRACE(Named(size));
        engine::Display::SetSize(size.width, size.height);
        driver.StepFrames(3);
        const testing::Box screen{{0, 0}, {float(size.width), float(size.height)}};
        std::vector<testing::Box> list{testing::ScreenBox(staging.stagesHolder.Get()->sceneObject())};
        for (const engine::Ref<Button>& add : {staging.addStageButton_Attached, staging.addStageButton_Fixed})
            if (add->sceneObject()->activeInHierarchy())
                list.push_back(testing::ScreenBox(add->sceneObject()));
        for (const auto& [name, box] : RightSide()) {
            if (name.front() != '"') continue;
            for (const testing::Box& piece : list)
                EXPECT_FALSE(piece.Overlaps(box)) << "the list over " << name;
        }
        // A toast over the open list keeps off its window as well as its rows.
        list.push_back(testing::ScreenBox(staging.menuHolder->sceneObject()));
        MsgDrawer& toast = *MsgDrawer::main;
        toast.Log(challenge, true);
        driver.StepFrames(20);
        const testing::Box shown = testing::ScreenBox(toast.text->sceneObject());
        EXPECT_TRUE(screen.Contains(shown));
        for (const testing::Box& piece : list)
            EXPECT_FALSE(shown.Overlaps(piece)) << "the toast over the list";
        toast.Hide();
    }
    staging.ToggleEditMode();
}

// Rows of many parts, of a few and of none in the list opened from the HUD, at every screen shape: each
// row's use and remove buttons inside the list's window, where the window would cut them off, and clear of
// the big use-stage button beside the list and of each other.
TEST_F(FlightHudSceneTest, EveryStageRowKeepsItsButtonsInsideTheListAndOffTheUseStageButton) {
    StagingDrawer& staging = *layout->stagingDrawer;
    for (int i = 0; i < 3; ++i) staging.addStageButton_Attached->onClick.Invoke(InputEndData{});
    ASSERT_EQ(rocket->staging->stages.size(), 3u);
    const std::vector<Part*> parts = rocket->partHolder->parts;
    ASSERT_GE(parts.size(), 4u);
    for (Part* part : parts) rocket->staging->stages[0]->AddPart(part, false, false);
    for (std::size_t i = 0; i < 2; ++i) rocket->staging->stages[1]->AddPart(parts[i], false, false);
    staging.ToggleEditMode();
    driver.StepFrames(2);
    ASSERT_TRUE(staging.menuHolder->sceneObject()->activeInHierarchy());
    for (const ScreenSize size : kCommonScreens) {
        SCOPED_TRACE(Name(size));
        engine::Display::SetSize(size.width, size.height);
        driver.StepFrames(3);
        const testing::Box window = testing::ScreenBox(*staging.stagesWindow);
        std::vector<std::pair<std::string, testing::Box>> buttons;
        for (std::size_t r = 0; r < staging.rows.size(); ++r) {
            StageUI* row = staging.rows[r].Get();
            ASSERT_NE(row, nullptr);
            const testing::Box box = testing::ScreenBox(row->sceneObject());
            // Rows scrolled out of the window are cut off by design.
            if (box.max.y <= window.min.y || box.min.y >= window.max.y) continue;
            for (Button* button : row->sceneObject()->GetComponentsInChildren<Button>(false)) {
                if (button == row->button.Get()) continue;
                const std::string name =
                    "row " + std::to_string(r + 1) + "'s " + button->sceneObject()->name();
                const testing::Box shown = testing::ScreenBox(button->sceneObject());
                EXPECT_GE(shown.min.x, window.min.x - 0.5f) << name << " cut off at the list's left";
                EXPECT_LE(shown.max.x, window.max.x + 0.5f) << name << " cut off at the list's right";
                buttons.emplace_back(name, shown);
            }
        }
        ASSERT_FALSE(buttons.empty());
        for (const engine::Ref<Button>& use : staging.useStageButtons)
            if (use && use->sceneObject()->activeInHierarchy())
                buttons.emplace_back(use->sceneObject()->name(), testing::ScreenBox(use->sceneObject()));
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(buttons[i].second.Overlaps(buttons[j].second))
                    << buttons[i].first << " over " << buttons[j].first;
    }
    staging.ToggleEditMode();
}

// A value swinging over a boundary, or the height's label swinging between its two wordings, keeps the
// column's font at one size once both sides were shown: the readouts do not flicker.
TEST_F(FlightHudSceneTest, TheReadoutsKeepOneFontSizeWhileAValueSwingsOverABoundary) {
    struct Case {
        const char* what;
        double heights[2];  // m over the pad
        double speeds[2];   // m/s
    };
    const Case cases[] = {{"a speed crossing 1000 m/s", {30e3, 30e3}, {1000.1, 999.9}},
                          {"a height crossing 100 km", {100.1e3, 99.9e3}, {20, 20}},
                          {"over the terrain and over the radius", {1990, 2010}, {404.4, 404.4}}};
    struct Restore {
        ~Restore() { engine::Time::SetTimeScale(1); }
    } restore;
    World::FlightInfoDrawer& drawer = *World::FlightInfoDrawer::main;
    const Location pad = rocket->location->Value();
    engine::Display::SetSize(1280, 720);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* height = drawer.heightTextSide->GetComponent<engine::TextLabel>();
        auto* speed = drawer.velocityTextSide->GetComponent<engine::TextLabel>();
        ASSERT_TRUE(height && speed);
        auto show = [&](int side) {
            PlaceOver(pad, c.heights[side], c.speeds[side]);
            engine::Time::SetTimeScale(0);
            driver.StepFrames(2);
            EXPECT_EQ(height->fontSize(), speed->fontSize()) << "one size for the column";
            return std::pair{height->text() + " " + speed->text(), height->fontSize()};
        };
        show(0);
        const auto [first, settled] = show(1);
        const auto [second, again] = show(0);
        EXPECT_NE(first, second) << "the texts swing";
        EXPECT_EQ(again, settled) << first << " | " << second;
        for (int i = 0; i < 3; ++i)
            for (const int side : {1, 0}) EXPECT_EQ(show(side).second, settled);
    }
}

}  // namespace
}  // namespace Tavo
