// The shipped picker in a real window at 540 x 960 over the built-in parts: the first category's icons
// show their parts and the list's sub-headings show their text; the build statistics and an expanded
// skin menu show beside them.
#include "src/app/Base.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/PartGrid.h"
#include "src/builds/SkinButton.h"
#include "src/builds/SkinMenu.h"
#include "src/parts/PartHolder.h"
#include "src/parts/rendering/SkinModule.h"
#include "src/translations/TextLines.h"
#include "src/builds/PickGrid.h"
#include "src/builds/PickIcon.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/ui/widgets/ScrollElement.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/game/GamePartTemplates.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Tavo {
namespace {

using engine::Color32;
using testing::Box;

// As decimals this is 20, 26, 42. The three add up to 88, far below the 400 that counts as bright,
// so bare background adds to neither count.
constexpr Color32 kBackground{0x14, 0x1A, 0x2A, 255};

// Pixels inside the box that differ from the list's background, and those brighter than grey.
struct Count {
    // Counts pixels whose red, green and blue differences from the background add up to more than
    // 30.
    int drawn = 0;
    // Counts pixels whose red, green and blue add up to more than 400, which a grey of 133 (399)
    // misses and one of 134 (402) reaches. One pixel can add to both counts.
    int bright = 0;
};
// Leaves out the pixels along each edge so that a neighbour's border is not counted. A box from x
// = 10.6 to 20.4 is read from 11 to 18. A box only a pixel or two wide gives zero counts, which
// fails the callers' checks instead of passing them.
Count CountIn(const engine::Texture& shot, const Box& box) {
    Count count;
    for (int x = static_cast<int>(box.min.x) + 1; x < static_cast<int>(box.max.x) - 1; ++x)
        for (int y = static_cast<int>(box.min.y) + 1; y < static_cast<int>(box.max.y) - 1; ++y) {
            const Color32 c = shot.GetPixel(x, y);
            // The channels are widened to `int` before the subtraction, so a pixel darker than the
            // background gives a negative difference that `abs` handles. White gives 235 + 229 +
            // 213 = 677.
            if (std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) +
                    std::abs(c.b - kBackground.b) >
                30)
                ++count.drawn;
            if (c.r + c.g + c.b > 400) ++count.bright;
        }
    return count;
}

// Opens the window first, then completes the loader that comes from the base fixture and publishes
// it as `Base::partsLoader`. The tests share both and add their own canvas.
class PickerWindow : public testing::GamePartTemplates {
protected:
    PickerWindow() : GamePartTemplates(0.02f) {}
    void SetUp() override {
        screen.Open(driver);
        // A fatal failure inside `Open` returns only from `Open`, so it has to be asked about
        // here. After it GoogleTest skips the test body but still runs `TearDown`.
        if (HasFatalFailure()) return;
        loader->partMaterial = engine::Material::Create(PartShaders::Part());
        Base::partsLoader = loader;
    }
    void TearDown() override {
        // Both pointers are static and outlive the fixture, so they are cleared to keep a later
        // test from finding this one's objects.
        Base::partsLoader = nullptr;
        PartIconRenderer::main = nullptr;
        screen.Close();
    }
    engine::testing::DriverWindow screen;
};

TEST_F(PickerWindow, TheFirstCategorysIconsShowTheirPartsUnderTheirHeadings) {
    const auto* renderer = engine::Resources::Load<PartIconRenderer>("Part Icon Renderer");
    ASSERT_TRUE(renderer);
    engine::CloneObject(*renderer);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* shipped = engine::Resources::FindTemplate("Pick Grid");
    ASSERT_TRUE(shipped);
    PickGrid* pick = engine::CloneObject(*shipped, canvas->transform())->GetComponent<PickGrid>();
    // The picker gets four frames before its icons and headings are read and measured.
    auto shot = screen.Frames(driver, 4, "picker-first-category");
    ASSERT_TRUE(shot);
    ASSERT_GE(pick->pickIcons.size(), 3u);
    // The scroll element's parent is the fixed frame of the list, so its box tells which icons are
    // in view.
    const Box list = testing::ScreenBox(pick->scrollElement->transform()->parent()->sceneObject());
    int checked = 0;
    for (const auto& icon : pick->pickIcons) {
        const Box box = testing::ScreenBox(icon->sceneObject());
        // An icon that is only partly inside is skipped whole, since its cut-off part would lower
        // the count of drawn pixels.
        if (box.max.y > list.max.y || box.min.y < list.min.y) continue;  // scrolled out of the mask
        SCOPED_TRACE(icon->sceneObject()->name());
        EXPECT_GT(box.width(), 100.0f);
        const Count count = CountIn(*shot, box);
        // At least a twentieth of the icon must differ from the background: a box of 120 x 120 has
        // 14400 pixels and needs more than 720. The low share leaves room for slim parts that fill
        // little of their icon.
        EXPECT_GT(count.drawn, static_cast<int>(box.width() * box.height() / 20)) << "the part shows";
        ++checked;
    }
    // The loop skips icons out of view, so without this the test could pass having measured none.
    EXPECT_GE(checked, 3);
    ASSERT_FALSE(pick->headerTexts.empty());
    const Box heading = testing::ScreenBox(pick->headerTexts.front().Get());
    // Text is looked for by brightness, because a heading's own backdrop could also differ from
    // the list's background.
    EXPECT_GT(CountIn(*shot, heading).bright, 20) << "the heading's text shows";
}

// The statistics of an engine under a tank in three lines, and the colour skin menu of two selected tanks,
// expanded, one button per texture.
TEST_F(PickerWindow, TheStatisticsLinesAndAnExpandedSkinMenusButtonsShow) {
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The list's background behind everything, so the counts read against one colour.
    auto* back = engine::SceneObject::Create("Back", canvas->transform());
    auto* backRect = back->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the image over the whole canvas.
    backRect->SetAnchors({0, 0}, {1, 1});
    backRect->SetSizeDelta({0, 0});
    back->AddComponent<engine::Image>()->SetColor(kBackground.ToColor());

    engine::SceneObject* scene = engine::SceneObject::Create("Build");
    auto* manager = scene->AddComponent<BuildSceneManager>();
    auto* grid = scene->AddComponent<BuildGrid>();
    auto* activeGrid = engine::SceneObject::Create("Active")->AddComponent<PartGrid>();
    // This one holder receives the parts below and is also given to the statistics drawer, so the
    // text describes exactly the stack built here.
    activeGrid->partsHolder = activeGrid->sceneObject()->AddComponent<PartHolder>();
    grid->activeGrid = activeGrid;
    auto* selector = scene->AddComponent<BuildSelector>();
    grid->selector = selector;
    manager->buildGrid = grid;
    // Makes a part from its full variant name, places it and adds it to the active grid. `at`
    // throws on a name the loader does not know, which ends the test at once.
    const auto add = [&](const char* variant, engine::Vector2 at) {
        Part* part = loader->CreatePart(loader->partVariants.at(variant), false);
        part->SetPosition(at);
        activeGrid->partsHolder->AddParts({part});
        return part;
    };
    add("Engine Hawk_0_0", {0, 0});
    // The tanks are kept for the selection further down; the engine only has to be present for the
    // statistics.
    Part* lower = add("Fuel Tank_0_1", {0, 1.5f});
    Part* upper = add("Fuel Tank_0_2", {0, 3.5f});

    auto* statsObject = engine::SceneObject::Create("Stats", canvas->transform());
    auto* statsRect = statsObject->AddComponent<engine::RectTransform>();
    // Both anchors sit at the canvas's top left corner, so the position counts right and down from
    // there.
    statsRect->SetAnchors({0, 1}, {0, 1});
    statsRect->SetSizeDelta({500, 130});
    statsRect->SetAnchoredPosition({270, -90});
    auto* label = statsObject->AddComponent<engine::TextLabel>();
    label->SetFontSize(34);
    auto* stats = scene->AddComponent<BuildStatsDrawer>();
    stats->partHolder = activeGrid->partsHolder;
    stats->stats = label;

    auto* button =
        engine::TemplateLoader::LoadFile(engine::Resources::root() / "UI/Build/Skin Button.template.json",
                                         "Skin Button.template.json", "Skin Button")
            ->GetComponent<SkinButton>();
    // The loaded button serves only as the template for the menu's buttons, so it is switched off
    // and does not show up in the shot itself.
    button->sceneObject()->SetActive(false);
    engine::SceneObject* menuObject = engine::SceneObject::Create("Color Skins", canvas->transform());
    auto* menuRect = menuObject->AddComponent<engine::RectTransform>();
    menuRect->SetAnchors({0, 0}, {0, 0});
    // With anchors and pivot all at the lower left, the menu's corner lies on the canvas's corner.
    menuRect->SetPivot({0, 0});
    menuRect->SetSizeDelta({540, 240});
    auto* skins = menuObject->AddComponent<SkinMenu>();
    skins->channel = SkinModule::kColorChannel;
    skins->buttonTemplate = button;
    // The new components get one frame before they are used. The selection then comes before
    // `Open`, because the menu offers the skins of the selected tanks.
    screen.Frames(driver, 1);
    selector->Select({lower, upper});
    skins->Open();
    const std::vector<SkinButton*> buttons = skins->ShownButtons();
    // An empty list would let the loop over the buttons at the end pass without checking anything.
    ASSERT_GE(buttons.size(), 2u);
    // Rows of four from the lower left; the scene's layout does this in the game.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The remainder picks the column and the whole division the row: button 5 is in column 1
        // of row 1, at (200, 200). The columns lie at 80, 200, 320 and 440, inside the menu's
        // width of 540.
        auto* rect = engine::RectTransform::Of(buttons[i]->transform());
        rect->SetAnchoredPosition(
            {80.0f + 120.0f * static_cast<float>(i % 4), 80.0f + 120.0f * static_cast<float>(i / 4)});
    }

    auto shot = screen.Frames(driver, 3, "build-stats-and-skins");
    ASSERT_TRUE(shot);
    // Counts the lines in the text itself; the loop below then checks that each one reaches the
    // screen.
    EXPECT_EQ(TextLines::Split(label->text()).size(), 3u);
    const Box text = testing::ScreenBox(statsObject);
    const float third = text.height() / 3.0f;
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        const Box row{{text.min.x, text.max.y - third * static_cast<float>(line + 1)},
                      {text.max.x, text.max.y - third * static_cast<float>(line)}};
        EXPECT_GT(CountIn(*shot, row).bright, 30) << "a line of text";
    }
    for (SkinButton* shown : buttons) {
        SCOPED_TRACE(shown->sceneObject()->name());
        const Box box = testing::ScreenBox(shown->sceneObject());
        EXPECT_GT(box.width(), 50.0f);
        // A skin button should fill most of its box, so the bar is half the area: more than 5000
        // pixels for one of 100 x 100.
        EXPECT_GT(CountIn(*shot, box).drawn, static_cast<int>(box.width() * box.height() / 2)) << "drawn";
    }
}

}  // namespace
}  // namespace Tavo
